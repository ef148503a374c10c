/*
 * Runs the gun from Update: settle the fire interval, then aim and try a shot while licensed and
 * the game is not over, or hide the shooter otherwise. Aim turns the transform, GunShaking derives
 * the scattered fwd from it, and fwd sets the bullet's heading. Heat rises inside Shoot and falls
 * through Update, with coolingDown as the lock between them. A bullet is fully set up while
 * switched off and activated last.
 */
#include "weapons/GunControl.h"

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/register.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "game/GameManager.h"
#include "weapons/BulletCS.h"
#include "weapons/BulletPooler.h"
#include "weapons/IgnoreMaster.h"

using namespace eng;

REGISTER_COMPONENT(GunControl) {
    t.field("gunType", &GunControl::gunType).field("licenseToKill", &GunControl::licenseToKill);
    t.field("helicopter", &GunControl::helicopter).field("helper", &GunControl::helper);
    t.field("manualFireRate", &GunControl::manualFireRate).field("fireRate", &GunControl::fireRate);
    t.field("maxFireRate", &GunControl::maxFireRate).field("shootDistance", &GunControl::shootDistance);
    t.field("mask", &GunControl::mask).field("unsharpUpDown", &GunControl::unsharpUpDown);
    t.field("unsharpLeftRight", &GunControl::unsharpLeftRight).field("shooterMeshes", &GunControl::shooterMeshes);
    t.field("canOverheat", &GunControl::canOverheat).field("minTemperature", &GunControl::minTemperature);
    t.field("maxTemperature", &GunControl::maxTemperature).field("gunTemperature", &GunControl::gunTemperature);
    t.field("coolingDown", &GunControl::coolingDown);
    t.field("overheatingSpeed", &GunControl::overheatingSpeed).field("coolingSpeed", &GunControl::coolingSpeed);
    t.field("relativePos", &GunControl::relativePos).field("aimX", &GunControl::aimX).field("aimY", &GunControl::aimY);
    t.field("lastShot", &GunControl::lastShot);
    t.field("shotAudio", &GunControl::shotAudio).field("shotSFX", &GunControl::shotSFX);
    t.op("LicenseToKill", &GunControl::LicenseToKill).op("Shoot", &GunControl::Shoot);
}

namespace {
constexpr int kMaxTargets = 16;
constexpr int kWaveOfFasterFire = 2;
constexpr float kHelicopterTurn = 5;
// A bullet copied because the pool had none of its kind goes away after this long.
constexpr float kOneOffLife = 6;
}  // namespace

// Sized once, because the overlap query writes its hits straight into this buffer, up to
// kMaxTargets of them.
void GunControl::Awake() { found_.resize(kMaxTargets); }

void GunControl::Start() {
    bulletStartPoint = transform()->position() + Vector3::up();
    cancelShooting = false;
}

void GunControl::Update() {
    NPCSettings();
    GameManager* gm = GameManager::Instance.get();
    const bool over = gm && gm->gameOver;
    if (!over && licenseToKill) {
        ShowMeshes(true);
        Aim();
        if (!coolingDown) {
            Shoot();
            // Skips the cooling below: a gun that is free to shoot gets its heat step in Shoot
            // instead.
            return;
        }
    } else {
        ShowMeshes(false);
    }
    if (canOverheat) GunHeating(false);
}

void GunControl::ShowMeshes(bool on) {
    for (const Handle<Renderer>& r : shooterMeshes)
        if (Renderer* mesh = r.get()) mesh->setEnabled(on);
}

// Before wave 2 a gun without manualFireRate keeps its interval as it is. From then on it takes
// the manager's, but no shorter than maxFireRate: 0.05 against a limit of 0.1 gives 0.1. The
// helicopter's own interval is written last and so replaces either.
void GunControl::NPCSettings() {
    GameManager* gm = GameManager::Instance.get();
    if (!licenseToKill || !gm) return;
    if (!manualFireRate) {
        if (gm->currentWave < kWaveOfFasterFire) return;
        fireRate = std::max(gm->NPCFireRate, maxFireRate);
    }
    if (helicopter) fireRate = gm->helicopterFireRate;
}

void GunControl::Aim() {
    GameManager* gm = GameManager::Instance.get();
    // A helicopter that is not a helper falls through both branches and keeps the relativePos its
    // owner set.
    if (helper) AimClosestEnemy();
    else if (!helicopter && gm) relativePos = gm->getPlayerCurrentPos() - transform()->position();
    // A helper that found nobody has a zero direction here and keeps its last rotation.
    if (relativePos.sqrMagnitude() < 1e-10f) return;
    Transform* t = transform();
    const Quaternion look = Quaternion::LookRotation(relativePos, Vector3::up());
    if (helicopter) {
        // Turns by a share of the remaining angle, 10 percent in a frame of 0.02 seconds, so the
        // helicopter swings round instead of snapping.
        t->setRotation(Quaternion::Slerp(t->rotation(), look, kHelicopterTurn * Time::deltaTime()));
        return;
    }
    t->setRotation(look);
    // The look rotation assumes world up. This tilts the gun so that its up axis matches the
    // parent's, which on a slope matters more here than exact pitch towards the target.
    if (const Transform* parent = t->parent()) t->setRotation(Quaternion::FromToRotation(t->up(), parent->up()) * t->rotation());
}

// Takes the first hit the query reports and compares no distances. Each call renews
// cancelShooting, so the gun is free again as soon as something is in range.
void GunControl::AimClosestEnemy() {
    const int n = Physics::OverlapSphereNonAlloc(transform()->position(), shootDistance, found_.data(), kMaxTargets,
                                                 mask, QueryTriggerInteraction::Collide);
    cancelShooting = n <= 0;
    relativePos = n > 0 ? found_[0]->transform()->position() - transform()->position() : Vector3::zero();
}

// Heat has two thresholds. Reaching maxTemperature sets coolingDown, and only a fall to zero
// clears it: from 2 at a cooling speed of 0.8 that takes about 2.5 seconds. The step that passes
// zero does not clear the flag; the next call does.
void GunControl::GunHeating(bool raiseTemperature) {
    const float dt = Time::deltaTime();
    if (raiseTemperature && !coolingDown) gunTemperature += dt * overheatingSpeed;
    if (gunTemperature > maxTemperature) {
        gunTemperature = maxTemperature;
        coolingDown = true;
    }
    if (gunTemperature > 0) {
        if (!raiseTemperature) gunTemperature -= dt * coolingSpeed;
    } else {
        gunTemperature = 0;
        coolingDown = false;
    }
}

void GunControl::GunShaking() {
    const Transform* t = transform();
    leftRightRecoil = Random::Range(-unsharpLeftRight, unsharpLeftRight);
    // The scatter only ever lifts the shot.
    fwd = t->forward() + Vector3::up() * Random::Range(0.0f, unsharpUpDown) + t->right() * leftRightRecoil;
}

// May return null, and Shoot then fires nothing. A helper gets no fallback copy when the pool has
// none.
GameObject* GunControl::TakeBullet() {
    BulletPooler* pool = BulletPooler::current.get();
    if (helper) return pool ? pool->getBullet(gunType) : nullptr;
    // Enemy bullets come from the pool's vehicle kinds; a copy of the round's template is
    // made only when the pool has none of that kind free, and goes away after its flight.
    if (GameObject* pooled = pool ? pool->getCarBullet(gunType) : nullptr) return pooled;
    GameManager* gm = GameManager::Instance.get();
    const GameObject* original = gm ? gm->getEnemyBullet(gunType) : nullptr;
    if (!original) return nullptr;
    // Made switched off, like a pooled bullet, so that Shoot can place it before its scripts
    // start.
    GameObject* copy = InstantiateInactive(original, bulletStartPoint, Quaternion::identity());
    copy->setName(helicopter ? "heliBulletProjectile" : "enemyBulletProjectile");
    Destroy(copy, kOneOffLife);
    return copy;
}

void GunControl::Shoot() {
    if (cancelShooting) return;
    if (canOverheat) {
        if (coolingDown) return;
        // Heat is added before the warm-up test, so trying to shoot is what warms the gun. From
        // cold, a speed of 1.9 reaches the minimum of 0.72 in about 0.38 seconds. If this step
        // sets coolingDown, the current shot can still go out and the next is refused.
        GunHeating(true);
        if (gunTemperature < minTemperature) return;
    }
    if (Time::time() <= fireRate + lastShot) return;
    GunShaking();
    // Fires from one unit below the helicopter, or one unit above other shooters.
    bulletStartPoint = transform()->position() + Vector3::up() * (helicopter ? -1.0f : 1.0f);
    if (GameObject* bullet = TakeBullet()) {
        bullet->transform()->SetPositionAndRotation(bulletStartPoint, Quaternion::LookRotation(fwd));
        if (BulletCS* hitscan = bullet->GetComponent<BulletCS>()) hitscan->SetOrigin(bulletStartPoint);
        if (!helper)
            if (IgnoreMaster* relay = bullet->GetComponent<IgnoreMaster>()) relay->SetMaster(transform()->root());
        bullet->SetActive(true);
        if (AudioSource* audio = shotAudio.get(); audio && shotSFX) {
            audio->clip = shotSFX;
            audio->Play();
        }
    }
    // Moves on even when no bullet was found, so an empty pool is asked again only after a full
    // interval.
    lastShot = Time::time();
}

// Casts along the scattered fwd of the last shot. With no hit it returns the point at
// shootDistance straight ahead, without the scatter.
Vector3 GunControl::getRaycastPoint() const {
    RaycastHit hit;
    if (Physics::Raycast(transform()->position(), fwd, hit, shootDistance, mask)) return hit.point;
    return transform()->position() + transform()->forward() * shootDistance;
}
