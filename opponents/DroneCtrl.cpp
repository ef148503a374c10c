#include "opponents/DroneCtrl.h"

#include <algorithm>

#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "game/GameManager.h"
#include "weapons/BulletCS.h"
#include "weapons/BulletPooler.h"
#include "weapons/ExplosionPooler.h"

using namespace eng;

REGISTER_COMPONENT(DroneCtrl) {
    using D = DroneCtrl;
    t.field("mask", &D::mask).field("collisionMask", &D::collisionMask).field("myMaster", &D::myMaster);
    t.field("target", &D::target).field("curVel", &D::curVel).field("targetDir", &D::targetDir);
    t.field("friction", &D::friction).field("speed", &D::speed).field("offsetRight", &D::offsetRight);
    t.field("offsetForward", &D::offsetForward).field("height", &D::height).field("aimRate", &D::aimRate);
    t.field("fireRate", &D::fireRate).field("lastAim", &D::lastAim).field("lastShot", &D::lastShot);
    t.field("firing", &D::firing).field("dist", &D::dist).field("shootDist", &D::shootDist);
    t.field("unsharpFactor", &D::unsharpFactor).field("aim", &D::aim).field("aimDir", &D::aimDir);
    t.field("home", &D::home).field("droneValo", &D::droneValo).field("minimumLifespan", &D::minimumLifespan);
    t.field("wantedRot", &D::wantedRot);
    t.op("Remove", &D::Remove).op("Explosion", &D::Explosion).op("DestroyDrone", &D::DestroyDrone);
    t.op("ChangePosRight", &D::ChangePosRight).op("ChangePosForward", &D::ChangePosForward);
    t.op("TarkistaMaster", &D::TarkistaMaster);
}

namespace {
constexpr int kMaxColliders = 64;
constexpr float kContactRadius = 1;
constexpr float kRoofSearch = 40;    // m above the hover spot that a roof is looked for
constexpr float kRoofClearance = 4;  // m the drone keeps over a roof
constexpr float kLookAhead = 2;      // s of its way that the drone looks along for walls
const Vector3 kHomeStart{0, 50, 90};

Transform* playerCar() {
    GameManager* gm = GameManager::Instance.get();
    return gm ? gm->getPlayerTransform() : nullptr;
}
}  // namespace

void DroneCtrl::Awake() {
    minimumLifespan = Time::time() + 3;
    GameObject* point = GameObject::Create("drone_home");
    point->transform()->setPosition(kHomeStart);
    home = point;
    SetTarget(nullptr);
    found_.resize(kMaxColliders);
    choices_.reserve(kMaxColliders);
}

void DroneCtrl::Start() {
    if (!myMaster && GameManager::Instance) myMaster = Handle<Transform>(playerCar());
    fireRate *= Random::Range(0.8f, 1.2f);
    unsharpFactor *= Random::Range(0.8f, 1.2f);
    height += Random::Range(0.0f, 3.0f);
    InvokeRepeating("ChangePosRight", 1, 1);
    InvokeRepeating("ChangePosForward", 0.5f, 1);
    InvokeRepeating("TarkistaMaster", 2, 1);
}

// The home point goes with the drone, whichever way the drone ends.
void DroneCtrl::OnDestroy() {
    if (GameObject* point = home.get()) Destroy(point);
}

void DroneCtrl::SetTarget(Transform* next) {
    target = Handle<Transform>(next);
    if (Renderer* light = droneValo.get()) light->setEnabled(next != nullptr);
}

void DroneCtrl::ChangePosRight() { offsetRight = static_cast<float>(Random::Range(-8, 8)); }
void DroneCtrl::ChangePosForward() { offsetForward = static_cast<float>(Random::Range(-8, 8)); }

void DroneCtrl::FixedUpdate() {
    const Transform* m = myMaster.get();
    if (!m) return;
    const float dt = Time::fixedDeltaTime();
    Vector3 hover = m->position() - m->right() * offsetRight - m->forward() * offsetForward + Vector3::up() * height;
    ClearRoofs(hover);
    targetDir = hover - transform()->position();
    curVel += (targetDir - curVel) * Mathf::Clamp01(friction * friction * dt);
    transform()->setPosition(transform()->position() + curVel * speed * dt);
}

void DroneCtrl::Update() {
    if (removed_) return;
    if (!myMaster && GameManager::Instance) myMaster = Handle<Transform>(playerCar());
    transform()->setRotation(Quaternion::Lerp(transform()->rotation(), wantedRot, Mathf::Clamp01(Time::deltaTime())));
    FindTarget();
    if (target) Fire();
    if (Time::time() > minimumLifespan && Touching()) DestroyDrone();
}

// Its hover spot wanders 8 m off the car, so over a town it can lie inside a building, and
// the drone trails its spot, so it can meet a wall on its way there; the first roof it
// touched would blow it up. It rises over the roof under its spot, and over the roof of a
// wall it would meet within two seconds, early enough to climb.
void DroneCtrl::ClearRoofs(Vector3& hover) const {
    auto clear = [&](Vector3 spot) {
        RaycastHit roof;
        if (Physics::Raycast({spot.x, hover.y + kRoofSearch, spot.z}, Vector3::down(), roof, kRoofSearch + kRoofClearance,
                             collisionMask, QueryTriggerInteraction::Ignore) &&
            roof.collider && !OwnOrMasters(roof.collider))
            hover.y = std::max(hover.y, roof.point.y + kRoofClearance);
    };
    clear(hover);
    const Vector3 here = const_cast<DroneCtrl*>(this)->transform()->position(), way = curVel * speed;
    if (way.sqrMagnitude() < 0.01f) return;
    RaycastHit wall;
    if (Physics::SphereCast(here, kContactRadius * 1.5f, way.normalized(), wall, way.magnitude() * kLookAhead + 2,
                            collisionMask, QueryTriggerInteraction::Ignore) &&
        wall.collider && !OwnOrMasters(wall.collider))
        clear(wall.point + way.normalized() * 0.5f);
}

bool DroneCtrl::OwnOrMasters(const Collider* c) const {
    Transform* root = c->transform()->root();
    if (root == const_cast<DroneCtrl*>(this)->transform()->root()) return true;
    const Transform* m = myMaster.get();
    return m && root == const_cast<Transform*>(m)->root();
}

// A random pick among what lies within range, never the drone itself or its master's car.
void DroneCtrl::FindTarget() {
    const int n = Physics::OverlapSphereNonAlloc(transform()->position(), shootDist, found_.data(), kMaxColliders, mask,
                                                 QueryTriggerInteraction::Collide);
    choices_.clear();
    for (int i = 0; i < n; ++i)
        if (!OwnOrMasters(found_[static_cast<size_t>(i)])) choices_.push_back(found_[static_cast<size_t>(i)]);
    if (choices_.empty()) {
        SetTarget(nullptr);
        return;
    }
    SetTarget(choices_[static_cast<size_t>(Random::Range(0, static_cast<int>(choices_.size())))]->transform());
}

void DroneCtrl::Fire() {
    const Vector3 here = transform()->position();
    const Vector3 there = target->position();
    dist = (there - here).sqrMagnitude();
    firing = dist < shootDist * shootDist;
    const float now = Time::time();
    if (now > lastAim + aimRate) {
        aim = there + Vector3{Random::Range(-unsharpFactor, unsharpFactor), 0, Random::Range(-unsharpFactor, unsharpFactor)};
        aimDir = aim - here;
        Vector3 heading = aimDir;
        heading.y = 0;
        if (heading.sqrMagnitude() > 1e-10f) wantedRot = Quaternion::LookRotation(heading);
        lastAim = now;
    }
    if (!firing || now <= lastShot + fireRate) return;
    BulletPooler* pool = BulletPooler::current.get();
    if (GameObject* bullet = pool ? pool->getBullet(0) : nullptr) {
        bullet->transform()->SetPositionAndRotation(here, aimDir.sqrMagnitude() > 1e-10f ? Quaternion::LookRotation(aimDir)
                                                                                         : transform()->rotation());
        // The shot is resolved as the bullet is switched on, so it must know where it
        // starts before that, or it would fly from wherever its last shooter stood.
        if (BulletCS* shot = bullet->GetComponent<BulletCS>()) shot->SetOrigin(here);
        bullet->SetActive(true);
    }
    lastShot = now;
    SetTarget(nullptr);
}

// Anything solid within a metre, other than the drone and its master's car.
bool DroneCtrl::Touching() {
    const int n = Physics::OverlapSphereNonAlloc(transform()->position(), kContactRadius, found_.data(), kMaxColliders,
                                                 collisionMask, QueryTriggerInteraction::Ignore);
    for (int i = 0; i < n; ++i)
        if (!OwnOrMasters(found_[static_cast<size_t>(i)])) return true;
    return false;
}

void DroneCtrl::Explosion(int size) {
    ExplosionPooler* fx = ExplosionPooler::current.get();
    if (GameObject* blast = fx ? fx->getFiery(size) : nullptr) {
        blast->transform()->setPosition(transform()->position());
        blast->SetActive(true);
    }
}

void DroneCtrl::DestroyDrone() {
    if (removed_) return;
    Explosion(1);
    Remove();
}

// Once only: a drone blown up on its way out is not blown up again by its timed removal.
void DroneCtrl::Remove() {
    if (removed_) return;
    removed_ = true;
    SetTarget(nullptr);
    Explosion(0);
    if (GameObject* point = home.get()) Destroy(point);
    gameObject()->SetActive(false);
}

void DroneCtrl::TarkistaMaster() {
    GameObject* point = home.get();
    const Transform* m = myMaster.get();
    if (point && m == point->transform()) return;
    GameManager* gm = GameManager::Instance.get();
    if (m && !(gm && gm->gameOver)) return;
    if (!point) return;
    point->transform()->setPosition(transform()->position() + Vector3::up() * 50 + Vector3::forward() * 50);
    myMaster = Handle<Transform>(point->transform());
    Invoke("Remove", 2);
}
