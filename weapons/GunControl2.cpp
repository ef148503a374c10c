/*
 * Runs the player's gun once a frame from LateUpdate: find a target, turn to it, then cancel, cool
 * down or shoot. Shoot heats the weapon, waits for warm-up and interval, and sends off a pooled
 * bullet. gunType picks the entry in the per-weapon tables, so it is checked with Inside before it
 * is used as an index. coolingDown blocks firing until the heat is back to zero. Heat runs on
 * unscaled time and the interval is corrected for the time scale, so slow motion does not slow
 * this gun.
 */
#include "weapons/GunControl2.h"

#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/register.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/devices/input.h"
#include "engine/physics/physics.h"
#include "engine/render/line_renderer.h"
#include "engine/render/renderer.h"
#include "game/GameManager.h"
#include "game/MyDebug.h"
#include "garage/UpgradeManager.h"
#include "input/GamepadManager.h"
#include "weapons/BulletCS.h"
#include "weapons/BulletPooler.h"
#include "weapons/ExplosionPooler.h"
#include "weapons/Grenade.h"

using namespace eng;

REGISTER_COMPONENT(GunControl2) {
    t.field("playerIndex", &GunControl2::playerIndex).field("yFix", &GunControl2::yFix);
    t.field("shooterMeshes", &GunControl2::shooterMeshes).field("bulletStartSpot", &GunControl2::bulletStartSpot);
    t.field("shootVisualAid", &GunControl2::shootVisualAid).field("lineRenderer", &GunControl2::lineRenderer);
    t.field("weaponAudio", &GunControl2::weaponAudio);
    t.field("cooldownSFX", &GunControl2::cooldownSFX).field("windupSFX", &GunControl2::windupSFX);
    t.field("shotAudio", &GunControl2::shotAudio).field("shotSFX", &GunControl2::shotSFX);
    t.field("mask", &GunControl2::mask).field("shootDistance", &GunControl2::shootDistance);
    t.field("gunType", &GunControl2::gunType).field("gunTemperature", &GunControl2::gunTemperature);
    t.field("coolingDown", &GunControl2::coolingDown).field("lastShot", &GunControl2::lastShot);
    t.field("enemyFound", &GunControl2::enemyFound).field("fireRate", &GunControl2::fireRate);
    t.op("ResetGunTemperature", &GunControl2::ResetGunTemperature).op("CancelShooting", &GunControl2::CancelShooting);
}

namespace {
constexpr int kMaxTargets = 16;
// The aim point lies up to 3 units from the target, so at a range of 30 the gun strays by up to
// about 5.7 degrees.
constexpr float kAimJitter = 3;
constexpr float kOriginLift = 1;
constexpr float kHeatUpScale = 5;
constexpr int kMinigun = 2, kSniper = 3, kBazooka = 5;

bool Inside(int g) { return g >= 0 && g < GunControl2::kWeapons; }
// A smaller value favours the player: at 0.8 a gun heats at 0.8 of its speed and cools 1.25 times
// as fast, and one that cannot overheat waits 0.8 of its interval. Without a garage, 1 leaves the
// tables as they are.
float rateOfFire() {
    UpgradeManager* garage = UpgradeManager::Instance.get();
    return garage ? garage->rateOfFire : 1.0f;
}
// Acts only on a change, so callers may repeat the same state every frame.
void Show(GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}
}  // namespace

// These weapons hold their fire until minTemp is reached; the others may shoot from cold.
bool GunControl2::WarmUpGated(int weapon) {
    switch (weapon) {
        case 2: case 3: case 5: case 8: case 10: case 11: case 12: return true;
        default: return false;
    }
}

float GunControl2::RealFrame() { return Time::unscaledDeltaTime(); }

void GunControl2::Awake() { found_.resize(kMaxTargets); }

void GunControl2::Start() {
    if (GameManager* gm = GameManager::Instance.get()) {
        // Copies start switched off and are shown later by the visibility methods. A missing
        // template gives null, which those methods accept.
        auto indicator = [](const TemplateRef& ref) -> GameObject* {
            const GameObject* original = ref.get();
            if (!original) return nullptr;
            GameObject* copy = Instantiate(original);
            copy->SetActive(false);
            return copy;
        };
        gunHeatUp = indicator(gm->gunHeatUp);
        gunCoolDown = indicator(gm->gunCoolDown);
    }
    gunTemperature = 0;
    GetGunType();
    if (const GameObject* aid = shootVisualAid.get()) {
        GameObject* copy = Instantiate(aid, transform()->position(), transform()->rotation(), transform());
        // Parented to the gun and set 20 units ahead in its local space, so the aid swings with
        // the aim.
        copy->transform()->setLocalPosition({0, 1.5f, 20});
        copy->SetActive(false);
        // From here on the handle means the scene copy, so showing and hiding never touches the
        // original.
        shootVisualAid = copy;
    }
    previousGunType = gunType;
    HideLaser();
    ShooterVisibility(false);
    if (playerIndex > 0) Destroy(this);
}

void GunControl2::GetGunType() {
    UpgradeManager* garage = UpgradeManager::Instance.get();
    if (!garage) return;
    gunType = playerIndex > 0 ? garage->getCurrentWeapon(playerIndex) : garage->getCurrentWeapon();
}

Vector3 GunControl2::Muzzle() const {
    const Transform* spot = bulletStartSpot.get();
    return spot ? spot->position() : transform()->position();
}

// The order of the checks matters. A pause returns before any heat step, so the temperature holds,
// while a finished game still goes through CancelShooting, which hides the shooter and lets the
// gun cool.
void GunControl2::LateUpdate() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm || !GamepadManager::Instance) return;
#ifndef GETAWAY_RELEASE
    DebugTestGuns();
#endif
    if (!gm->cops) return;
    if (gunType != previousGunType) {
        HideLaser();
        previousGunType = gunType;
    }
    if (gm->getPauseStatus()) return;
    // Hidden afresh each frame and shown again by Shoot while the weapon warms up, so no other
    // path has to clear it.
    GunHeatUpVisibility(false);
    if (playerIndex == 0) {
        aimX = gm->playerAimX;
        aimY = gm->playerAimY;
    }
    if (gm->gameOver) {
        CancelShooting();
        return;
    }
    ShooterVisibility(true);
    AutoAim();
    const bool overheats = Inside(gunType) && canOverheat[static_cast<size_t>(gunType)];
    if (coolingDown && overheats) {
        GunCoolDownVisibility(true);
        GunHeatUpVisibility(false);
        GunHeating(false);
    }
    if (!enemyFound) {
        CancelShooting();
        return;
    }
    if (coolingDown) {
        if (overheats) {
            GunCoolDownVisibility(true);
            GunHeatUpVisibility(false);
            GunHeating(false);
        }
        return;
    }
    GunCoolDownVisibility(false);
    Shoot();
}

// Renews enemyFound and relativePos on each call. With nobody in range the gun keeps its last
// rotation, because Turn is not reached.
void GunControl2::AutoAim() {
    enemyFound = false;
    const Vector3 at = transform()->position();
    const int n = Physics::OverlapSphereNonAlloc(at, shootDistance, found_.data(), kMaxTargets, mask,
                                                 QueryTriggerInteraction::Collide);
    if (n <= 0) {
        relativePos = Vector3::zero();
        return;
    }
    // The first one found, not the nearest; the aim point wanders a little every frame.
    const Vector3 aimPoint = found_[0]->transform()->position() + Random::insideUnitSphere() * kAimJitter;
    enemyFound = true;
    relativePos = aimPoint - at;
    Turn();
}

// A zero, infinite or undefined direction has no valid look rotation, so the gun stays as it was.
void GunControl2::Turn() {
    const Vector3 r = relativePos;
    if (r.sqrMagnitude() < 1e-10f || !std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.z)) return;
    Transform* t = transform();
    t->setRotation(Quaternion::LookRotation(r, Vector3::up()));
    // Heads for the target but keeps the car's up axis.
    if (const Transform* car = t->parent()) t->setRotation(Quaternion::FromToRotation(t->up(), car->up()) * t->rotation());
}

// Takes one heat step: true warms the gun, false cools it. Passing maxTemp clamps the value and
// sets coolingDown, after which warming has no effect until the heat is back at zero. With a
// maxTemp of 3, a step to 3.1 is stored as 3 and locks the gun.
void GunControl2::GunHeating(bool raiseTemperature) {
    const int g = gunType;
    if (!Inside(g)) return;
    const size_t i = static_cast<size_t>(g);
    AudioSource* audio = weaponAudio.get();
    // Starts the sound only on an idle source; otherwise each cooling frame would restart it.
    if (g == kMinigun && coolingDown && !raiseTemperature && audio && cooldownSFX && !audio->isPlaying()) {
        audio->clip = cooldownSFX;
        audio->Play();
    }
    // With the game stopped (the continue's wait) the temperature holds.
    const bool running = Time::timeScale() > 0;
    overheatingSpeed = overheatingSpeeds[i] * rateOfFire();
    if (raiseTemperature && !coolingDown && running) gunTemperature += RealFrame() * overheatingSpeed;
    coolingSpeed = coolingSpeeds[i] / rateOfFire();
    if (gunTemperature > maxTemp[i]) {
        gunTemperature = maxTemp[i];
        coolingDown = true;
    }
    if (gunTemperature > 0) {
        if (!raiseTemperature && running) gunTemperature -= RealFrame() * coolingSpeed;
    }
    // Tested after the step and not as its else branch, so the call that reaches zero also unlocks
    // the gun.
    if (gunTemperature <= 0) {
        gunTemperature = 0;
        coolingDown = false;
    }
}

// An idle source starts the clip. A playing one is not restarted: its clip is replaced without a
// call to Play if switchWhilePlaying is set, and left alone if not.
void GunControl2::PlayClip(AudioClip* clip, bool switchWhilePlaying) {
    AudioSource* audio = weaponAudio.get();
    if (!audio || !clip) return;
    if (audio->isPlaying()) {
        if (switchWhilePlaying && audio->clip != clip) audio->clip = clip;
        return;
    }
    audio->clip = clip;
    audio->Play();
}

void GunControl2::Shoot() {
    // The garage has the last word on the weapon, so a change of equipment counts from the next
    // shot.
    GetGunType();
    if (coolingDown || !Inside(gunType)) return;
    const size_t i = static_cast<size_t>(gunType);
    // Comes before the warm-up test, because this step is what brings a cold weapon up to minTemp.
    // If it sets coolingDown, the current shot may still go out.
    if (canOverheat[i]) GunHeating(true);
    if (gunType == kMinigun && gunTemperature < minTemp[i]) PlayClip(windupSFX, true);
    if (WarmUpGated(gunType) && gunTemperature < minTemp[i] && gunHeatUp) {
        GunHeatUpVisibility(true);
        // Grows with the heat from 0 towards 5: at half of minTemp the scale is 2.5. The test for
        // zero avoids a division by zero.
        const float grown = minTemp[i] > 0 ? kHeatUpScale * (gunTemperature / minTemp[i]) : 0;
        gunHeatUp->transform()->setLocalScale(Vector3::one() * grown);
        return;
    }
    // For a weapon that can overheat the upgrade already acts through the heating and cooling
    // speeds, so its interval stays as the table gives it.
    fireRate = fireRates[i] * (canOverheat[i] ? 1.0f : rateOfFire());
    // The interval is real time: in bullet time the game clock runs slower by the scale. A
    // stopped game fires nothing.
    const float scale = Time::timeScale();
    // An interval of 0.2 at a time scale of 0.5 becomes 0.1 on the game clock, which is again 0.2
    // real seconds.
    if (scale <= 0 || Time::time() <= fireRate * scale + lastShot) return;

    if (GameManager* gm = GameManager::Instance.get()) gm->PlayerShots();
    BulletPooler* pool = BulletPooler::current.get();
    // Kept apart from gunType, so falling back to kind 0 changes the bullet, its sound and its
    // spread but not the equipped weapon or its heat.
    int kind = gunType;
    if (pool) {
        if (pool->weaponKinds() == 0) {
            // Nothing to fire: wait out the interval as with an exhausted kind.
            lastShot = Time::time();
            return;
        }
        if (kind >= pool->weaponKinds()) {
            MyDebug::Log("error in weapon count");
            kind = 0;
        }
    }
    const Vector3 muzzle = Muzzle();
    if (ExplosionPooler* effects = ExplosionPooler::current.get())
        if (GameObject* flash = effects->getFlash(0)) {
            flash->transform()->setPosition(muzzle);
            flash->SetActive(true);
        }
    if (AudioSource* audio = shotAudio.get(); audio && static_cast<size_t>(kind) < shotSFX.size() && shotSFX[kind]) {
        audio->clip = shotSFX[static_cast<size_t>(kind)];
        audio->Play();
    }
    if (GameObject* bullet = pool ? pool->getBullet(kind) : nullptr) {
        const float u = unsharpFactors[static_cast<size_t>(kind)];
        unsharpFactor = u;
        bullet->transform()->setPosition(muzzle + Vector3::up() * yFix);
        static constexpr float kSpread[] = {-1, -0.5f, 0, 0.5f, 1};
        // Picks one of five fixed steps: a factor of 2 gives -2, -1, 0, 1 or 2 degrees about x,
        // and half of that about z.
        const float s = u * kSpread[Random::Range(0, 5)];
        // Level with the ground but for the spread: the turret's pitch is not passed on.
        bullet->transform()->setRotation(Quaternion::Euler(s, transform()->eulerAngles().y, s / 2));
        // The origin is taken above the gun itself, not at the muzzle, and is set before the
        // bullet is switched on.
        if (BulletCS* hitscan = bullet->GetComponent<BulletCS>())
            hitscan->SetOrigin(transform()->position() + Vector3::up() * kOriginLift);
        bullet->SetActive(true);
        GameManager* gm = GameManager::Instance.get();
        // Has to follow SetActive, because Grenade::OnEnable clears homing and would wipe the aim
        // point. The grenade component is looked for on the bullet's first child.
        if (kind == kBazooka && gm && gm->mouseHit && bullet->transform()->childCount() > 0)
            if (Grenade* rocket = bullet->transform()->GetChild(0)->GetComponent<Grenade>())
                rocket->setHoming(gm->mouseHitPoint);
    }
    // Also reached when the pool had no bullet, so the next try waits a full interval.
    lastShot = Time::time();
}

// Runs every frame without a target or after the game has ended, so each step must bear repeating.
// A weapon that can overheat cools by one step per call.
void GunControl2::CancelShooting() {
    ShooterVisibility(false);
    if (Inside(gunType) && canOverheat[static_cast<size_t>(gunType)]) GunHeating(false);
    Show(shootVisualAid.get(), false);
    if (laserSight) HideLaser();
    GunCoolDownVisibility(false);
    // A sniper rifle that loses its target warms up from cold.
    if (gunType == kSniper && gunTemperature > 0) {
        gunTemperature = 0;
        coolingDown = false;
    }
}

void GunControl2::ShooterVisibility(bool status) {
    for (const Handle<Renderer>& r : shooterMeshes)
        if (Renderer* mesh = r.get()) mesh->setEnabled(status);
}

void GunControl2::GunHeatUpVisibility(bool status) {
    GameObject* go = gunHeatUp.get();
    if (!go) return;
    // Moved before it is shown, so it does not appear for a moment at its old place.
    go->transform()->setPosition(Muzzle());
    Show(go, status);
}

void GunControl2::GunCoolDownVisibility(bool status) {
    GameObject* go = gunCoolDown.get();
    if (!go) return;
    go->transform()->setPosition(Muzzle());
    Show(go, status);
}

// Draws both ends together at the gun, so that no old beam is left in the line when it is next
// enabled. A line that is already off is left untouched.
void GunControl2::HideLaser() {
    LineRenderer* line = lineRenderer.get();
    if (!line || !line->enabled()) return;
    line->setEnabled(false);
    line->SetPosition(0, transform()->position());
    line->SetPosition(1, transform()->position());
}

// Player 0 aims with the mouse only while its button is held and the device count is not 1;
// otherwise the stick decides. Player 1 may use the mouse when there is one device. Where no case
// fits, relativePos stays and Turn repeats the last direction.
void GunControl2::Aim() {
    if (!Inside(gunType)) return;
    laserSight = laserSights[static_cast<size_t>(gunType)];
    Show(shootVisualAid.get(), true);
    GameManager* gm = GameManager::Instance.get();
    GamepadManager* pads = GamepadManager::Instance.get();
    const int devices = pads ? pads->getDeviceCount() : 0;
    // Lays the stick flat on the ground plane: aimX 1 with aimY 0 gives (0, 0, -1).
    const Vector3 stick{aimY, 0, -aimX};
    if (playerIndex == 0)
        relativePos = (devices == 1 || !Input::GetMouseButton(0) || !gm) ? stick : gm->playerMouseAim;
    else if (devices == 1 && playerIndex == 1 && Input::GetMouseButton(0) && gm)
        relativePos = gm->playerMouseAim;
    else if (devices >= 2)
        relativePos = stick;
    Turn();
}

// The ray is cast one unit below the drawn start. With no hit the beam ends at dir times 200 from
// the start, which is 200 units only if dir has length 1.
void GunControl2::DrawLaser(Vector3 start, Vector3 dir) {
    LineRenderer* line = lineRenderer.get();
    if (!line) return;
    const Vector3 from = start - Vector3::up();
    RaycastHit hit;
    const Vector3 end = Physics::Raycast(from, dir, hit, 200) ? hit.point : start + dir * 200;
    line->SetWidth(0.1f, 0.35f);
    line->SetPosition(0, start);
    line->SetPosition(1, end);
    line->setEnabled(true);
}

// Clears both together, as the lock would otherwise stay until a later GunHeating call.
void GunControl2::ResetGunTemperature() {
    gunTemperature = 0;
    coolingDown = false;
}

// Steps to the next weapon and wraps to 0 after the last. The garage is told as well, because
// Shoot reads the weapon back from it and would undo the change.
void GunControl2::DebugTestGuns() {
    if (!Input::GetKeyDown(KeyCode::G)) return;
    HideLaser();
    UpgradeManager* garage = UpgradeManager::Instance.get();
    const int count = garage ? garage->getWeaponCount() : kWeapons;
    if (++gunType >= count) gunType = 0;
    if (garage) garage->EquipWeapon(0, gunType);
}
