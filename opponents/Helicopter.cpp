/*
 * Moves the helicopter in physics steps and aims and shoots in frame updates. FixedUpdate picks
 * Hover or FlyHome from the GameManager's helicopters flag, while Update does its work only during
 * a sortie. The two share atHome, which Update clears and an arrival sets, and firing, which
 * Update works out from the distance to the player. Damage comes in through GotShot, which either
 * adds a fire or ends the sortie through TeleportHome. Start must run first, as it records the
 * home position and fills the hitpoints.
 */
#include "opponents/Helicopter.h"

#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "game/GameManager.h"
#include "weapons/ExplosionPooler.h"
#include "weapons/GunControl.h"

using namespace eng;

REGISTER_COMPONENT(Helicopter) {
    using H = Helicopter;
    t.field("gunCtrl", &H::gunCtrl).field("target", &H::target).field("startPos", &H::startPos);
    t.field("myMesh", &H::myMesh).field("xOffset", &H::xOffset).field("zOffset", &H::zOffset);
    t.field("followTime", &H::followTime).field("height", &H::height).field("followTimes", &H::followTimes);
    t.field("xzOffsets", &H::xzOffsets).field("missile", &H::missile).field("missileWave", &H::missileWave);
    t.field("aimRate", &H::aimRate).field("fireRate", &H::fireRate).field("firing", &H::firing);
    t.field("shootDist", &H::shootDist).field("unsharpFactor", &H::unsharpFactor);
    t.field("missileCount", &H::missileCount).field("myLightPrefab", &H::myLightPrefab);
    t.field("headLight", &H::headLight).field("bump", &H::bump).field("flightTime", &H::flightTime);
    t.field("atHome", &H::atHome).field("tiltSpeed", &H::tiltSpeed).field("tiltAngle", &H::tiltAngle);
    t.field("initHitpoints", &H::initHitpoints).field("hitpoints", &H::hitpoints);
    t.op("GotShot", &H::GotShot).op("GotHit", &H::GotHit).op("Retreat", &H::Retreat);
    t.op("TeleportHome", &H::TeleportHome).op("HeadLights", &H::HeadLights).op("FindTarget", &H::FindTarget);
    t.op("ChangePos", &H::ChangePos).op("CreateHeadlights", &H::CreateHeadlights);
}

namespace {
constexpr int kLeastHurtingHit = 40;
constexpr float kHomeSpeed = 38;
// Compared with a squared distance, so 16 means that anything closer than 4 m counts as home.
constexpr float kHomeReachSqr = 16;

// A missing GameManager counts as no sortie, so code behind this check can use the manager without
// testing it again.
bool sortie(const GameManager* gm) { return gm && gm->helicopters; }

Vector3 flatTo(Vector3 from, Vector3 to) {
    Vector3 d = to - from;
    d.y = 0;
    return d;
}
}  // namespace

void Helicopter::Start() {
    flightTime = 0;
    hitpoints = initHitpoints;
    // Wherever the object stands when Start runs becomes home, so it must be placed before then.
    startPos = transform()->position();
    if (!rb) rb = Handle<Rigidbody>(GetComponent<Rigidbody>());
    if (!target)
        if (GameObject* p = GameObject::FindWithTag(Name("Player"))) target = Handle<Transform>(p->transform());
    HeadLights(false);
    InvokeRepeating("ChangePos", 2, 2);
}

void Helicopter::HeadLights(bool on) {
    if (Renderer* light = headLight.get()) light->gameObject()->SetActive(on);
}

void Helicopter::CreateHeadlights() {
    const GameObject* original = myLightPrefab.get();
    Renderer* light = headLight.get();
    if (!original || !light) return;
    Transform* at = light->transform();
    // The copy becomes a child of the lamp, 0.8 m in front of it and turned 6 degrees about the
    // lamp's right axis, so it follows the helicopter from then on.
    GameObject* copy = Instantiate(original, at->position() + at->forward() * 0.8f,
                                   Quaternion::AngleAxis(6, at->right()) * at->rotation(), at);
    copy->setName("valo_helikopteri");
}

void Helicopter::FindTarget() {
    GameManager* gm = GameManager::Instance.get();
    Transform* player = gm ? gm->getPlayerTransform() : nullptr;
    if (!player) {
        Debug::Log("--- heli target missing ----");
        return;
    }
    target = Handle<Transform>(player);
}

// Flips only the signs, each independently: x in about 60% of calls and z in about half. Hover
// sets the sizes and keeps these signs.
void Helicopter::ChangePos() {
    if (!sortie(GameManager::Instance.get()) || bump) return;
    if (Random::value() > 0.4f) xOffset = -xOffset;
    if (Random::value() > 0.5f) zOffset = -zOffset;
}

// Hits under the threshold are dropped whole and do not add up: from 80 hitpoints, two hits of 40
// bring it down, while any number of 39s leaves it at 80.
void Helicopter::GotShot(int damage) {
    if (damage < kLeastHurtingHit) return;
    hitpoints -= damage;
    ExplosionPooler* fx = ExplosionPooler::current.get();
    if (hitpoints <= 0) {
        bump = true;
        if (GameObject* debris = fx ? fx->getPoliceDebris(0) : nullptr) {
            debris->transform()->setPosition(transform()->position());
            debris->SetActive(true);
        }
        TeleportHome();
        return;
    }
    if (GameObject* fire = fx ? fx->getFire(1) : nullptr) {
        fire->transform()->setPosition(transform()->position());
        fire->transform()->SetParent(transform(), true);
        fire->SetActive(true);
        // Remembered so that PutOutFires can hand the fire back; otherwise it would stay attached
        // after the helicopter is restored.
        fires_.emplace_back(fire);
    }
}

// The fires it caught go back to their pool: detached and switched off.
void Helicopter::PutOutFires() {
    for (const Handle<GameObject>& h : fires_)
        if (GameObject* fire = h.get(); fire && fire->transform()->parent() == transform()) {
            fire->transform()->SetParent(nullptr, true);
            fire->SetActive(false);
        }
    fires_.clear();
}

// Leaves the position and atHome untouched, so the way back is flown by FlyHome once the sortie
// flag is down. Zeroing flightTime gives the next sortie its full duration.
void Helicopter::Retreat() {
    flightTime = 0;
    hitpoints = initHitpoints;
    if (GameManager* gm = GameManager::Instance.get()) gm->RetreatHelicopters();
}

void Helicopter::TeleportHome() {
    // A helicopter downed while at home must not stay frozen in its downed state.
    bump = false;
    if (atHome) return;
    GameManager* gm = GameManager::Instance.get();
    if (gm) gm->helicopterNearPlayer = false;
    transform()->setPosition(startPos);
    // SmoothDamp carries this speed from step to step; left over, it would fling the next sortie
    // off in the old direction.
    velocity = {};
    if (gm) gm->RetreatHelicopters();
    firing = false;
    flightTime = 0;
    hitpoints = initHitpoints;
    if (GunControl* gun = gunCtrl.get()) gun->licenseToKill = false;
    PutOutFires();
    atHome = true;
}

void Helicopter::FixedUpdate() {
    if (bump) return;
    const float dt = Time::fixedDeltaTime();
    if (sortie(GameManager::Instance.get())) Hover(dt);
    else FlyHome(dt);
}

void Helicopter::Hover(float dt) {
    GameManager* gm = GameManager::Instance.get();
    if (!target)
        if (GameObject* p = GameObject::FindWithTag(Name("Player"))) target = Handle<Transform>(p->transform());
    Transform* t = target.get();
    if (!t) return;
    // Waves below 10 use entry 0, waves 10 to 19 entry 1 and later ones entry 2; wave 12 gives a
    // follow time of 0.8 and offsets of 3.5. A list too short for the band leaves the current
    // value in place.
    const size_t band = gm->currentWave >= 20 ? 2 : gm->currentWave >= 10 ? 1 : 0;
    if (band < followTimes.size()) followTime = followTimes[band];
    if (band < xzOffsets.size()) {
        // Takes the new size but keeps the side ChangePos chose: -5.5 becomes -3.5 on reaching
        // wave 10.
        xOffset = xOffset < 0 ? -xzOffsets[band] : xzOffsets[band];
        zOffset = zOffset < 0 ? -xzOffsets[band] : xzOffsets[band];
    }
    // A positive xOffset lies to the player's left, a positive zOffset ahead.
    wantedPos = t->position() + Vector3::up() * height - t->right() * xOffset + t->forward() * zOffset;
    RaycastHit hit;
    // Something solid closer below than the hover height lifts the goal by 1 m. The goal is
    // rebuilt each step, so the lift does not pile up.
    if (Physics::Raycast(transform()->position(), Vector3::down(), hit, 100, Physics::DefaultRaycastLayers,
                         QueryTriggerInteraction::Ignore) &&
        hit.distance < height)
        wantedPos += Vector3::up();
    transform()->setPosition(SmoothDamp(transform()->position(), wantedPos, velocity, followTime,
                                        std::numeric_limits<float>::infinity(), dt));
    const Vector3 look = flatTo(transform()->position(), t->position());
    // Directly above the player the flat direction has almost no length and gives no heading, so
    // the old rotation stays.
    if (look.sqrMagnitude() > 1e-6f)
        transform()->setRotation(Quaternion::Slerp(transform()->rotation(), Quaternion::LookRotation(look), 3.4f * dt));
}

// Home is flown to straight, height and all, so the flight ends wherever home is.
void Helicopter::FlyHome(float dt) {
    if (atHome) return;
    GameManager* gm = GameManager::Instance.get();
    if (gm) gm->helicopterNearPlayer = false;
    firing = false;
    hitpoints = initHitpoints;
    if (GunControl* gun = gunCtrl.get()) gun->licenseToKill = false;
    const Vector3 here = transform()->position();
    const Vector3 toHome = startPos - here;
    const float step = kHomeSpeed * dt;
    // The last step lands exactly on home instead of passing it; at 38 m/s a 0.02 s step covers
    // 0.76 m.
    transform()->setPosition(toHome.magnitude() <= step ? startPos : here + toHome.normalized() * step);
    const Vector3 look = flatTo(here, startPos);
    if (look.sqrMagnitude() > 1e-6f)
        transform()->setRotation(Quaternion::Slerp(transform()->rotation(), Quaternion::LookRotation(look), 2 * dt));
    atHome = (startPos - transform()->position()).sqrMagnitude() < kHomeReachSqr;
    if (atHome) PutOutFires();
}

void Helicopter::Update() {
    GameManager* gm = GameManager::Instance.get();
    if (bump || !sortie(gm)) return;
    // Cleared on every sortie frame, because FlyHome does nothing while atHome is set.
    atHome = false;
    flightTime += Time::deltaTime();
    if (flightTime > gm->helicopterDuration) Retreat();
    Transform* t = target.get();
    if (!t) {
        FindTarget();
        return;
    }
    // Between the fresh aims taken below, the aim point drifts towards the player's position.
    aim += (t->position() - aim) * Mathf::Clamp01(0.82f * Time::deltaTime());
    // Uses the previous frame's firing, as this frame's is worked out further down; the body leans
    // by tiltAngle while it fires and levels out otherwise.
    tilttaus = firing ? 1.0f : 0.0f;
    if (Transform* body = myMesh.get())
        body->setLocalRotation(Quaternion::Slerp(body->localRotation(), Quaternion::Euler(tilttaus * tiltAngle, 0, 0),
                                                 Time::fixedDeltaTime() * tiltSpeed));
    if (gm->gameOver) {
        gm->helicopterNearPlayer = false;
        return;
    }
    const Vector3 here = transform()->position();
    // dist holds the squared distance, so it is compared with shootDist squared: 10 m becomes 100.
    dist = (t->position() - here).sqrMagnitude();
    firing = dist < shootDist * shootDist;
    gm->helicopterNearPlayer = firing;
    const float now = Time::time();
    if (now > lastAim + aimRate) {
        // Aims 5 m ahead of the car to lead it, with a random error of up to unsharpFactor on x
        // and z but none in height.
        aim = t->position() + t->forward() * 5 +
              Vector3{Random::Range(-unsharpFactor, unsharpFactor), 0, Random::Range(-unsharpFactor, unsharpFactor)};
        lastAim = now;
    }
    if (firing && gm->currentWave >= missileWave && now > lastShot + fireRate) {
        if (const GameObject* original = missile.get())
            Instantiate(original, here + Vector3::down() * 2.5f, transform()->rotation());
        missileCount = std::max(0, missileCount - 1);
        lastShot = now;
    }
    if (GunControl* gun = gunCtrl.get()) {
        gun->licenseToKill = firing;
        // The gun is given a unit direction, not a point, refreshed only while the player is in
        // range.
        if (firing) gun->relativePos = (aim - here).normalized();
    }
}
