/*
 * Drives one traffic car in two rhythms that meet in a few shared fields. The repeating SamplePos
 * call looks ahead, steps pathPosition along the path and leaves a ground point in floorPosition,
 * with obstacleAhead telling whether to brake. Update reads both every frame, steers, sets
 * throttle and handbrake, then runs the timers that switch the car off. OnEnable restarts the
 * sampling at each activation, and Reset must follow a re-activation because it clears the timers
 * that led to the removal.
 */
#include "opponents/PathAgent1.h"

#include "engine/core/mathf.h"
#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "engine/tween/path.h"
#include "game/GameManager.h"
#include "opponents/traffic_spots.h"
#include "vehicles/CarControl.h"
#include "vehicles/Hitpoints.h"

using namespace eng;

REGISTER_COMPONENT(PathAgent1) {
    t.field("carCtrl", &PathAgent1::carCtrl).field("hp", &PathAgent1::hp).field("rb", &PathAgent1::rb);
    t.field("carMesh", &PathAgent1::carMesh).field("myRenderer", &PathAgent1::myRenderer);
    t.field("groundLayer", &PathAgent1::groundLayer).field("acceleration", &PathAgent1::acceleration);
    t.field("deceleration", &PathAgent1::deceleration).field("seekFrequency", &PathAgent1::seekFrequency);
    t.field("changeSpeed", &PathAgent1::changeSpeed).field("controlPath", &PathAgent1::controlPath);
    t.field("pathLength", &PathAgent1::pathLength).field("pathPosition", &PathAgent1::pathPosition);
    t.field("pathPercent", &PathAgent1::pathPercent).field("speed", &PathAgent1::speed);
    t.field("initSpeed", &PathAgent1::initSpeed).field("rayLength", &PathAgent1::rayLength);
    t.field("coordinateOnPath", &PathAgent1::coordinateOnPath).field("floorPosition", &PathAgent1::floorPosition);
    t.field("dirToTarget", &PathAgent1::dirToTarget).field("turnSpeed", &PathAgent1::turnSpeed);
    t.field("kaasutus", &PathAgent1::kaasutus).field("slowDown", &PathAgent1::slowDown);
    t.field("obstacleAhead", &PathAgent1::obstacleAhead).field("obstacleLeft", &PathAgent1::obstacleLeft);
    t.field("obstacleRight", &PathAgent1::obstacleRight).field("obstacleFrontName", &PathAgent1::obstacleFrontName);
    t.field("obstacleLeftName", &PathAgent1::obstacleLeftName).field("obstacleRightName", &PathAgent1::obstacleRightName);
    t.field("sampleDone", &PathAgent1::sampleDone).field("nowVisible", &PathAgent1::nowVisible);
    t.field("firstTimeSeen", &PathAgent1::firstTimeSeen).field("unseenTime", &PathAgent1::unseenTime);
    t.field("stoppedTime", &PathAgent1::stoppedTime).field("lifetimeAfterSpawn", &PathAgent1::lifetimeAfterSpawn);
    t.op("Reset", &PathAgent1::Reset);
    t.op("Unground", &PathAgent1::Unground);
    t.op("SamplePos", &PathAgent1::SamplePos);
}

namespace {
constexpr float kRayLift = 0.75f;
constexpr float kFrontRay = 25;
constexpr float kNearSideRay = 10;
constexpr float kFarSideRay = 3.3333333f;
// From 0.95 of the path SamplePos hands out no new target and calls RemoveEnemy; past 0.997 Update
// switches the car off.
constexpr float kQuietRemoval = 0.95f;
constexpr float kEndRemoval = 0.997f;
constexpr float kUnseenRemoval = 4;
constexpr float kStoppedRemoval = 4;
constexpr float kThrottleSmoothing = 0.3f;
}  // namespace

void PathAgent1::Awake() {
    // Remembered so that OnEnable can put a re-used car back on its own layer.
    homeLayer_ = gameObject()->layer();
    if (!rb) rb = Handle<Rigidbody>(GetComponent<Rigidbody>());
    if (!hp) hp = Handle<Hitpoints>(GetComponent<Hitpoints>());
}

void PathAgent1::Start() { initSpeed = speed; }

// A car's timed calls end when it is switched off, so each placement starts its samples anew.
void PathAgent1::OnEnable() {
    gameObject()->setLayer(homeLayer_);  // a wreck was moved to the debris layer
    CancelInvoke(Name("SamplePos"));
    InvokeRepeating("SamplePos", seekFrequency, seekFrequency);
}

// One step along the path. While obstacleAhead is set the position stands still, so the target
// does not run away from a braking car. With seekFrequency 0.6 and speed 10 a step is 6 m; on a
// 600 m path that adds 0.01 to pathPercent.
void PathAgent1::SamplePos() {
    CarControl* car = carCtrl.get();
    if (!car || car->underAttack) return;
    LookAhead();
    GameManager* gm = GameManager::Instance.get();
    // LookAhead has to run before this test, since it is what clears obstacleAhead; the other way
    // round a braked car would stay braked until a Reset.
    if (obstacleAhead || (gm && gm->gameOver)) return;
    if (pathLength <= 0) return;
    pathPosition += seekFrequency * speed;
    if (pathPosition > pathLength) pathPosition = 0;
    pathPercent = pathPosition / pathLength;
    if (pathPercent >= kQuietRemoval) {
        if (Hitpoints* h = hp.get()) h->RemoveEnemy();
    } else {
        coordinateOnPath = Paths::PointOnPath(controlPath, pathPercent);
        Vector3 ground;
        if (traffic::GroundBelow(coordinateOnPath, rayLength, groundLayer, ground)) floorPosition = ground;
    }
    sampleDone = true;
}

// What a look-ahead ray found: nothing, ground or this car, or an obstacle. Triggers are
// not looked at: the goal's sphere and the robbery spots would stop every car inside them.
PathAgent1::RayHit PathAgent1::Cast(Vector3 direction, float length, std::string& name) const {
    RaycastHit hit;
    const Vector3 from = transform()->position() + Vector3::up() * kRayLift;
    if (!Physics::Raycast(from, direction, hit, length, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore))
        return RayHit::None;
    const GameObject* other = hit.collider->gameObject();
    if (other->layer() == traffic::kGroundLayer || other->transform()->root() == transform()->root())
        return RayHit::Harmless;
    // Written only for an obstacle, so the name fields keep the last one met after the way is
    // free.
    name = other->name();
    return RayHit::Obstacle;
}

void PathAgent1::LookAhead() {
    CarControl* car = carCtrl.get();
    if (!car || !car->grounded) return;
    const Vector3 fwd = transform()->forward(), right = transform()->right();
    // A front ray that finds only ground or the car itself counts as a miss, so the side
    // rays still run and can clear an old slow-down: otherwise a car that once braked on a
    // slope could stand in view for good.
    if (Cast(fwd, kFrontRay, obstacleFrontName) == RayHit::Obstacle) {
        slowDown = true;
    } else {
        // The near ray of a side first, the wide one when it misses; a side that finds
        // something harmless leaves the decision as it was.
        auto side = [&](float sign, std::string& name) {
            // The sideways part sets the angle: 0.1 is about 6 degrees off straight ahead, 0.3
            // about 17.
            RayHit h = Cast(fwd + right * (0.1f * sign), kNearSideRay, name);
            return h != RayHit::None ? h : Cast(fwd + right * (0.3f * sign), kFarSideRay, name);
        };
        const RayHit left = side(-1, obstacleLeftName);
        if (left == RayHit::Obstacle) {
            obstacleLeft = slowDown = true;
        } else if (left == RayHit::None) {
            // The right side is cast only when both left rays hit nothing, so this branch clears
            // the flags only when all four side rays are free.
            const RayHit r = side(1, obstacleRightName);
            if (r == RayHit::Obstacle) obstacleRight = slowDown = true;
            else if (r == RayHit::None) slowDown = obstacleLeft = obstacleRight = false;
        }
    }
    if (slowDown) SlowDown();
    else CarryOn();
}

// Runs once per sample, not per frame, and closes a fraction of the gap to 0: at a deltaTime of
// 0.02 and deceleration 6 it takes off 12 percent, so 10 becomes 8.8. From 0.05 down it drops to
// 0, which easing alone would only creep toward.
void PathAgent1::SlowDown() {
    obstacleAhead = true;
    if (speed > 0.05f) speed += (0 - speed) * Mathf::Clamp01(Time::deltaTime() * deceleration);
    else speed = 0;
}

// The counterpart of SlowDown, easing toward initSpeed. With an initSpeed of 0.018 a stopped car
// gets its speed back at once, since 0 is not below 0.018 - 0.05 = -0.032.
void PathAgent1::CarryOn() {
    obstacleAhead = false;
    if (speed < initSpeed - 0.05f) speed += (initSpeed - speed) * Mathf::Clamp01(Time::deltaTime() * acceleration);
    else speed = initSpeed;
}

void PathAgent1::Update() {
    CarControl* car = carCtrl.get();
    if (!car) return;
    if (const Renderer* r = myRenderer.get()) {
        if (r->isVisible() && !nowVisible) BecameVisible();
        else if (!r->isVisible() && nowVisible) BecameInvisible();
    }
    turnSpeed = car->turnSpeed;
    if (const Hitpoints* h = hp.get(); h && h->hp <= 0) return;
    // These returns also hold the removal timers below still, so a car under attack or in the air
    // is not switched off here.
    if (car->underAttack || !car->grounded || !sampleDone) return;
    const float dt = Time::deltaTime();
    dirToTarget = floorPosition - transform()->position();
    if (dirToTarget.magnitude() < 1) dirToTarget = transform()->forward();
    // The distance doubles as the speed limit: a target 30 m away allows 30 km/h, so a lagging car
    // speeds up and a close one eases off.
    if (changeSpeed) car->topSpeedKMH = dirToTarget.magnitude();
    const Quaternion wanted = Quaternion::LookRotation(dirToTarget, transform()->up());
    transform()->setRotation(Quaternion::Slerp(transform()->rotation(), wanted, turnSpeed * dt));
    if (!obstacleAhead) {
        kaasutus = 1;
        car->handbrake = false;
    } else {
        kaasutus = Mathf::SmoothDamp(kaasutus, 0.0f, yVelocity, kThrottleSmoothing, Mathf::Infinity, dt);
        car->handbrake = true;
    }
    car->accel = kaasutus;

    lifetimeAfterSpawn += dt;
    if (firstTimeSeen && !nowVisible) unseenTime += dt;
    stoppedTime = car->velMag < 1 ? stoppedTime + dt : 0;
    // The path end removes the car whether it is in view or not. unseenTime grows only after a
    // first sighting, so a car still waiting to be seen is not taken away by it; one that stands
    // still must also be out of view.
    if (pathPercent > kEndRemoval || unseenTime > kUnseenRemoval || (stoppedTime > kStoppedRemoval && !nowVisible)) {
        firstTimeSeen = false;
        lifetimeAfterSpawn = 0;
        gameObject()->SetActive(false);
    }
}

void PathAgent1::BecameVisible() {
    firstTimeSeen = true;
    unseenTime = stoppedTime = 0;
    nowVisible = true;
    if (GameObject* mesh = carMesh.get()) mesh->SetActive(true);
}

void PathAgent1::BecameInvisible() { nowVisible = false; }

// Expects the car already placed, as the heading comes from its new rotation and the speed from
// initSpeed. CarryOn clears obstacleAhead but may only ease the speed, hence the direct assignment
// before SamplePos takes its first step.
void PathAgent1::Reset() {
    firstTimeSeen = false;
    lifetimeAfterSpawn = unseenTime = stoppedTime = 0;
    if (Hitpoints* h = hp.get()) h->Reset();
    if (CarControl* car = carCtrl.get()) car->Reset();
    dirToTarget = transform()->forward();
    CarryOn();
    speed = initSpeed;
    SamplePos();
    if (GameObject* mesh = carMesh.get()) mesh->SetActive(true);
}

void PathAgent1::Unground() {
    speed = 0;
    if (CarControl* car = carCtrl.get()) car->Unground();
    if (Rigidbody* body = rb.get()) {
        body->setIsKinematic(false);
        body->setUseGravity(true);
    }
}

namespace opponents {

void FitPathCar(GameObject* root) {
    auto* agent = root->AddComponent<PathAgent1>();
    agent->carCtrl = Handle<CarControl>(root->GetComponent<CarControl>());
    // The ground ray takes a mask of layers, while Cast compares plain layer numbers.
    agent->groundLayer = LayerMask::Bit(traffic::kGroundLayer);
    if (Transform* body = root->transform()->Find("body")) agent->carMesh = body->gameObject();
    if (Transform* paint = root->transform()->Find("body/paint"))
        agent->myRenderer = Handle<Renderer>(paint->gameObject()->GetComponent<Renderer>());
}

}  // namespace opponents
