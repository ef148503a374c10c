/*
 * Runs the turret as a fixed sequence in Update: find the target, aim, measure the range, then
 * load, trace and shoot. The steps talk through shared members, so their order matters:
 * CheckDistance sets shootingRange, LoadBullet sets bulletLoaded, and TraceTarget stores the start
 * point that Shoot and the tracer use. Stop is the common reset that drops the charge and hides
 * the aids. Apart from the frame updates, a repeating MyUpdate watches the generator and cuts the
 * power through LowPower.
 */
#include "weapons/TowerDefense.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/GameManager.h"
#include "weapons/Alert.h"
#include "game/MyDebug.h"
#include "weapons/BulletCS.h"
#include "weapons/BulletPooler.h"

using namespace eng;

REGISTER_COMPONENT(TowerDefense) {
    using T = TowerDefense;
    t.field("alertMode", &T::alertMode).field("powered", &T::powered).field("myPowerGenerator", &T::myPowerGenerator);
    t.field("powerDownPrefab", &T::powerDownPrefab).field("myBullet", &T::myBullet).field("gunTip", &T::gunTip);
    t.field("loadingLight", &T::loadingLight).field("lightSize", &T::lightSize).field("myLamp", &T::myLamp);
    t.field("cog", &T::cog).field("crosshair", &T::crosshair).field("lineRenderer", &T::lineRenderer);
    t.field("mask", &T::mask).field("shootingDistance", &T::shootingDistance).field("fireRate", &T::fireRate);
    t.field("magazine", &T::magazine).field("rotSpeed", &T::rotSpeed).field("rotLimit", &T::rotLimit);
    t.field("bulletLoaded", &T::bulletLoaded).field("reloading", &T::reloading).field("laskuri", &T::laskuri);
    t.field("shootingRange", &T::shootingRange).field("tracerHold", &T::tracerHold);
    t.op("MyUpdate", &T::MyUpdate).op("LowPower", &T::LowPower).op("Stop", &T::Stop);
}

namespace {
// Has to match the op name registered above, since the repeating call is made by name.
const Name kMyUpdate("MyUpdate");
constexpr float kFirstCheck = 2;
constexpr float kDroop = 65;
constexpr float kReload = 3;
// One-off bullet copies (the pool had none free) go away after this long.
constexpr float kOneOffLife = 6;

// Maps an angle of 0 to 360 onto -180 to 180, so that 350 becomes -10 and can be compared with a
// limit.
float Signed(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }
}  // namespace

void TowerDefense::Start() {
    if (const GameObject* aid = crosshair.get()) {
        // Each turret moves a copy of its own, so turrets given the same crosshair do not pull it
        // about between them.
        GameObject* copy = Instantiate(aid);
        copy->SetActive(false);
        crosshair = copy;
    }
    // The configured magazine size is remembered here, before any shot, as the amount Reload
    // restores.
    initMagazine = magazine;
    SetTarget();
    HideBulletLine();
    LampColour({0, 1, 0, 1});
    // The random interval keeps several turrets from checking their generators in step.
    InvokeRepeating(kMyUpdate, kFirstCheck, Random::Range(0.87f, 1.18f));
}

void TowerDefense::LampColour(Color c) {
    if (Renderer* lamp = myLamp.get())
        if (MaterialPtr m = lamp->material()) m->setColor(c);
}

void TowerDefense::Update() {
    GameManager* gm = GameManager::Instance.get();
    if (gm && gm->gameOver) {
        powered = false;
        Stop();
    }
    if (!powered) {
        GoToSleep();
        return;
    }
    SetTarget();
    if (!target) return;
    if (magazine > 0) {
        // The tracer of the last shot is held for a moment before the turret aims again.
        if (Time::time() < lineDuration) {
            DrawBulletLine();
            return;
        }
        LookAtTarget();
        CheckDistance();
        Cogs();
        if (!shootingRange) {
            // Leaving the range also loses the charge, so the light has to grow from nothing when
            // the target returns.
            Stop();
            return;
        }
        if (isAlerted()) {
            LoadBullet();
            TraceTarget();
            Shoot();
            // A shot fired just now has moved lineDuration ahead, and its line must stay for the
            // coming frames to draw.
            if (Time::time() >= lineDuration) HideBulletLine();
        }
    } else if (!reloading) {
        StartCoroutine(Reload());
    }
}

void TowerDefense::SetTarget() {
    if (target) return;
    if (GameManager* gm = GameManager::Instance.get()) target = gm->playerTransform;
}

void TowerDefense::Stop() {
    if (GameObject* aid = crosshair.get()) aid->SetActive(false);
    if (Transform* light = loadingLight.get()) light->setLocalScale(Vector3::zero());
    bulletLoaded = false;
    HideBulletLine();
}

void TowerDefense::GoToSleep() {
    Transform* t = transform();
    const Vector3 e = t->eulerAngles();
    // The easing below slows as it nears the droop angle, so being within one degree counts as
    // done.
    if (std::fabs(Signed(e.x) - kDroop) <= 1) return;
    t->setRotation(Quaternion::Lerp(t->rotation(), Quaternion::Euler(kDroop, e.y, e.z), 2 * Time::deltaTime()));
}

void TowerDefense::LookAtTarget() {
    Transform* t = transform();
    const Vector3 to = target->position() - t->position();
    // With the target at the turret's own position there is no direction to look along.
    if (to.sqrMagnitude() < 1e-10f) return;
    t->setRotation(Quaternion::Lerp(t->rotation(), Quaternion::LookRotation(to), Time::deltaTime() * rotSpeed));
    // The pitch is limited both ways: a target above the turret is aimed at, up to the limit.
    const Vector3 e = t->eulerAngles();
    const float pitch = Signed(e.x);
    const float limit = static_cast<float>(rotLimit);
    // With the default limit of 50, a pitch read as 300 becomes -60 and is set back to -50; the
    // yaw and roll are kept.
    if (std::fabs(pitch) > limit) t->setEulerAngles({std::clamp(pitch, -limit, limit), e.y, e.z});
}

void TowerDefense::CheckDistance() {
    const Transform* tip = gunTip ? gunTip.get() : transform();
    const float range = static_cast<float>(shootingDistance);
    // Compares squares to avoid a root: the default 34 gives 1156, and a target at exactly that
    // distance is out of range.
    shootingRange = (tip->position() - target->position()).sqrMagnitude() < range * range;
}

void TowerDefense::Cogs() {
    Transform* c = cog.get();
    if (!c) return;
    const Vector3 own = c->eulerAngles();
    const Quaternion to = Quaternion::Euler(own.x, transform()->eulerAngles().y, own.z);
    // The cog takes over only the turret's yaw, and at 0.4 against the default rotSpeed of 4 it
    // trails well behind the head.
    c->setRotation(Quaternion::Lerp(c->rotation(), to, 0.4f * Time::deltaTime()));
}

bool TowerDefense::isAlerted() const { return weapons::AlertHolds(static_cast<int>(alertMode)); }

// The light's scale is itself the charge, with no separate timer. Each frame closes a deltaTime
// share of the remaining gap, so from zero it passes 90 percent after about 2.3 seconds. The
// threshold lies below the full size because the scale only creeps towards it. Without a light,
// bulletLoaded is left unchanged.
void TowerDefense::LoadBullet() {
    Transform* light = loadingLight.get();
    if (!light) return;
    const float f = std::clamp(Time::deltaTime(), 0.0f, 1.0f);
    light->setLocalScale(Vector3::Lerp(light->localScale(), Vector3::one() * lightSize, f));
    bulletLoaded = light->localScale().x > 0.9f * lightSize;
}

void TowerDefense::TraceTarget() {
    bulletStartPoint = gunTip ? gunTip->position() : transform()->position();
    bulletEndPoint = target->position();
    if (GameObject* aid = crosshair.get()) {
        aid->SetActive(true);
        const float f = std::min(10 * Time::deltaTime(), 1.0f);
        // The crosshair follows the point the barrel really points at, not the target, so it shows
        // how far the aim still lags.
        aid->transform()->setPosition(Vector3::Lerp(aid->transform()->position(), getRaycastPoint(), f));
    }
}

void TowerDefense::Shoot() {
    // The charge is not used up by a shot, so while the target stays in range later shots wait
    // only for the fire timer.
    if (!bulletLoaded || Time::time() <= lastFire) return;
    // Turret bullets come from the pool's vehicle kinds, the template only when none is free.
    BulletPooler* pool = BulletPooler::current.get();
    GameObject* bullet = pool ? pool->getCarBullet(0) : nullptr;
    if (!bullet)
        if (const GameObject* original = myBullet.get()) {
            bullet = InstantiateInactive(original, bulletStartPoint, Quaternion::identity());
            // Only the one-off copy is given an end; a bullet from the pool must not be destroyed
            // here.
            Destroy(bullet, kOneOffLife);
        }
    if (bullet) {
        MyDebug::Log("shooting TOWERBULLET, ", laskuri++);
        bullet->setName("TOWERBULLET");
        const Vector3 aim = getRaycastPoint() - bulletStartPoint;
        bullet->transform()->SetPositionAndRotation(bulletStartPoint, Quaternion::LookRotation(aim));
        if (BulletCS* hitscan = bullet->GetComponent<BulletCS>())
            hitscan->SetOrigin(transform()->position() + Vector3::up());
        // Switched on last, so that anything the bullet does on being enabled starts from its
        // final position, direction and origin.
        bullet->SetActive(true);
        lineDuration = Time::time() + tracerHold;
    }
    --magazine;
    // Holds the earliest time for the next shot, not the time of this one: firing at 10 with a
    // fireRate of 1 stores 11.
    lastFire = Time::time() + fireRate;
}

Vector3 TowerDefense::getRaycastPoint() const {
    const Transform* t = transform();
    RaycastHit hit;
    const float range = static_cast<float>(shootingDistance);
    if (Physics::Raycast(t->position(), t->forward(), hit, range, mask)) return hit.point;
    // When nothing is hit the end of the range is returned, so callers can use the result without
    // checking for a miss.
    return t->position() + t->forward() * range;
}

void TowerDefense::DrawBulletLine() {
    LineRenderer* line = lineRenderer.get();
    if (!line) return;
    line->SetWidth(0.6f, 0.4f);
    line->SetPosition(0, bulletStartPoint);
    line->SetPosition(1, getRaycastPoint());
    line->setEnabled(true);
}

void TowerDefense::HideBulletLine() {
    LineRenderer* line = lineRenderer.get();
    if (!line || !loadingLight) return;
    line->SetPosition(0, bulletStartPoint);
    line->SetPosition(1, bulletStartPoint);
    line->setEnabled(false);
}

void TowerDefense::MyUpdate() {
    if (!powered) return;
    const GameObject* generator = myPowerGenerator.get();
    // A generator that is gone, switched off or was never assigned all count as lost power.
    if (!generator || !generator->activeInHierarchy()) LowPower();
}

void TowerDefense::LowPower() {
    if (!powered) return;
    powered = false;
    LampColour({1, 0, 0, 1});
    Stop();
    // The effect goes where the lamp is, or at the turret when it has none.
    if (const GameObject* effect = powerDownPrefab.get()) {
        const Vector3 at = myLamp ? myLamp->transform()->position() : transform()->position();
        Destroy(Instantiate(effect, at, Quaternion::identity()), kOneOffLife);
    }
}

Routine TowerDefense::Reload() {
    reloading = true;
    // Dropping the charge means that the light must grow again after the three-second wait before
    // the first new shot.
    Stop();
    co_await WaitForSeconds(kReload);
    magazine = initMagazine;
    reloading = false;
}
