/*
 * Registers a set of test components and implements what they do at start, per frame and per
 * physics step. Registration ties string names to fields and, through `t.op`, to the methods that
 * Invoke and InvokeRepeating later start by the same text, so renaming such a method means
 * changing both strings. Two pairs cooperate: a waypoint writes the target a navigator steers by,
 * and the spawner samples the nav mesh that another script builds. Object handles are looked up
 * when used, and a step is skipped or cut short when one is empty.
 */
#include "devtools/PhysicsTestScripts.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/register.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/devices/gamepad.h"
#include "engine/nav/navmesh.h"
#include "engine/core/random.h"
#include "engine/render/mesh.h"
#include "engine/render/model_part.h"
#include "engine/tween/tween.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

REGISTER_COMPONENT(DebugNavigator) {
    t.field("rb", &DebugNavigator::rb);
    t.field("target", &DebugNavigator::target);
    t.field("speed", &DebugNavigator::speed);
    t.field("turnSpeed", &DebugNavigator::turnSpeed);
    t.field("amplifiedTurnSpeed", &DebugNavigator::amplifiedTurnSpeed);
    t.field("followDistance", &DebugNavigator::followDistance);
    t.field("grounded", &DebugNavigator::grounded);
}
REGISTER_COMPONENT(DebugWaypoint) { t.field("nextTarget", &DebugWaypoint::nextTarget); }
REGISTER_COMPONENT(DebugCircleSpawn) {
    t.field("dist", &DebugCircleSpawn::dist);
    t.field("maxHitDistance", &DebugCircleSpawn::maxHitDistance);
    t.field("yOffset", &DebugCircleSpawn::yOffset);
    t.field("checkedPos", &DebugCircleSpawn::checkedPos);
    t.field("spawned", &DebugCircleSpawn::spawned);
    t.op("Spawn", &DebugCircleSpawn::Spawn);
}
REGISTER_COMPONENT(DebugWheelCollider) {
    t.field("wheel", &DebugWheelCollider::wheel);
    t.field("mass", &DebugWheelCollider::mass);
    t.field("gravity", &DebugWheelCollider::gravity);
    t.field("friction", &DebugWheelCollider::friction);
    t.field("tops", &DebugWheelCollider::tops);
    t.field("lowest", &DebugWheelCollider::lowest);
    t.field("delta", &DebugWheelCollider::delta);
    t.field("vauhti", &DebugWheelCollider::vauhti);
    t.field("rpm", &DebugWheelCollider::rpm);
}
REGISTER_COMPONENT(PathTweenTest) {
    t.field("pathName", &PathTweenTest::pathName);
    t.field("duration", &PathTweenTest::duration);
}
REGISTER_COMPONENT(DevNavMesh) {}
REGISTER_COMPONENT(DebugRBDelay) { t.op("Release", &DebugRBDelay::Release); }
REGISTER_COMPONENT(slideMan) {
    t.field("rb", &slideMan::rb);
    t.field("wheels", &slideMan::wheels);
    t.field("angleLimit", &slideMan::angleLimit);
    t.field("speedLimit", &slideMan::speedLimit);
    t.field("lowAngle", &slideMan::lowAngle);
    t.field("lowSpeed", &slideMan::lowSpeed);
    t.field("sladissa", &slideMan::sladissa);
}
REGISTER_COMPONENT(CurvTest) {
    t.field("pallo", &CurvTest::pallo);
    t.field("acceleration", &CurvTest::acceleration);
    t.field("topSpeedKMH", &CurvTest::topSpeedKMH);
    t.field("nollastaSataanAika", &CurvTest::nollastaSataanAika);
    t.field("currentSpeedKMH", &CurvTest::currentSpeedKMH);
}
REGISTER_COMPONENT(LerpOnSpacebarScript) {
    t.field("duration", &LerpOnSpacebarScript::duration);
    t.field("maxSpeed", &LerpOnSpacebarScript::maxSpeed);
}
REGISTER_COMPONENT(DebugKompassi) {
    t.field("pelaaja", &DebugKompassi::pelaaja);
    t.field("kohde", &DebugKompassi::kohde);
}
REGISTER_COMPONENT(DebugDrawMe) {
    t.field("drawable", &DebugDrawMe::drawable);
    t.field("frequency", &DebugDrawMe::frequency);
    t.field("maxCopies", &DebugDrawMe::maxCopies);
    t.op("MakeCopy", &DebugDrawMe::MakeCopy);
}

namespace {
// The right trigger of the pad in use (the first connected one), 0 without a pad.
float rightTrigger() {
    const eng::Gamepad* pad = eng::Gamepads::at(0);
    return pad ? pad->axis(eng::GamepadAxis::RightTrigger) : 0.0f;
}

// Vectors of length 1e-5 or less become zero instead of being divided by a tiny length, so callers
// get a dot product of 0 and no steering.
eng::Vector3 normalizedOrZero(eng::Vector3 v) { return v.magnitude() > 1e-5f ? v.normalized() : eng::Vector3{}; }
}  // namespace

// Drives the body along its own forward axis and turns it toward the target in proportion to how
// far sideways the target lies. Without a target, `dirToTarget` keeps its last value, so the turn
// still refers to that old direction.
void DebugNavigator::FixedUpdate() {
    eng::Rigidbody* body = rb.get();
    if (!body) return;
    eng::Transform* self = transform();
    if (grounded) body->setVelocity(self->forward() * speed);
    localVelocity = self->InverseTransformDirection(body->velocity());
    if (eng::Transform* t = target.get()) {
        dirToTarget = t->position() - self->position();
        // Height is dropped here and from `right` below, so a target on a ledge steers exactly
        // like one on the ground.
        dirToTarget.y = 0;
    }
    eng::Vector3 right = self->right();
    right.y = 0;
    // Both vectors are flat and of unit length, so the dot product is the sine of the angle to the
    // target: 1 directly to the right, -1 to the left, 0 straight ahead.
    tmpSteer = steerDot = eng::Vector3::Dot(normalizedOrZero(right), normalizedOrZero(dirToTarget));
    targetRot = eng::Vector3::up() * tmpSteer * (turnSpeed + amplifiedTurnSpeed);
    // The factor 60 turns a per-frame turn at 60 frames a second into a rate: with `turnSpeed` 3
    // and a target directly to the right, that is 3 * 60 = 180 per second.
    self->Rotate(targetRot * eng::Time::deltaTime() * 60.0f);
    // Squared lengths are compared, which saves a square root; the default distance 3 means a
    // limit of 9.
    close = dirToTarget.sqrMagnitude() <= followDistance * followDistance;
}

void DebugWaypoint::OnTriggerEnter(eng::Collider* other) {
    // The search goes up through the parents because the collider may sit on a child of the
    // navigator. Other objects that enter are ignored.
    if (auto* nav = other->gameObject()->GetComponentInParent<DebugNavigator>()) nav->ChangeTarget(nextTarget.get());
}

void DebugCircleSpawn::Start() { InvokeRepeating("Spawn", 0.3f, 0.3f); }

// Leaves the spawn point in `checkedPos`: the nearest hit raised by `yOffset`, or zero on failure.
// Spawn reads the field only after a true result.
bool DebugCircleSpawn::CheckNavmesh(eng::Vector3 at) {
    eng::NavMeshHit hit;
    if (!eng::NavMesh::SamplePosition(at, hit, maxHitDistance, eng::NavMesh::AllAreas)) {
        checkedPos = {};
        return false;
    }
    checkedPos = hit.position + eng::Vector3{0, yOffset, 0};
    return true;
}

void DebugCircleSpawn::Spawn() {
    eng::Vector2 r = eng::Random::insideUnitCircle();
    // Normalizing moves the random point from inside the circle onto its rim, so the distance is
    // exactly `dist`; a point practically at the centre stays zero and spawns at the script's own
    // position.
    r = r.magnitude() > 1e-5f ? r.normalized() : eng::Vector2{};
    randomPos = {r.x * dist, r.y * dist, 0};
    const eng::Vector3 own = transform()->position();
    // The second circle coordinate is kept in `randomPos.y` but used along z. With `dist` 5 and
    // direction (0.6, 0.8), the point is 3 along x and 4 along z from here, at the fixed world
    // height 2.
    spawnPos = {own.x + randomPos.x, 2, own.z + randomPos.y};
    if (!CheckNavmesh(spawnPos)) return;
    eng::GameObject* ball = eng::GameObject::Create("CircleSpawnBall");
    ball->transform()->setPosition(checkedPos);
    eng::GameObject* shown = eng::ModelPart(ball, "model", {}, eng::Meshes::Get("sphere"), {0.9f, 0.5f, 0.2f, 1});
    shown->transform()->setLocalScale({0.5f, 0.5f, 0.5f});
    ball->AddComponent<eng::SphereCollider>()->setRadius(0.25f);
    ball->AddComponent<eng::Rigidbody>();
    ++spawned;
}

void DebugWheelCollider::Start() {
    lastPos = transform()->position();
    normalForce = gravity * mass;
}

void DebugWheelCollider::FixedUpdate() {
    eng::WheelCollider* w = wheel.get();
    if (!w) return;
    rpm = w->rpm();
    // Clamped before `vauhti` is worked out, so that speed is limited along with the revolutions.
    if (rpm > tops)
        rpm = tops;
    else if (rpm < lowest)
        rpm = lowest;
    const eng::Vector3 now = transform()->position();
    // Speed from the distance actually covered since the last step, for comparison with `vauhti`.
    // It has no sign, whereas `vauhti` is negative when the wheel turns backwards.
    delta = eng::Vector3::Distance(lastPos, now) / eng::Time::fixedDeltaTime();
    lastPos = now;
    // Circumference times revolutions per second: a radius of 0.35 at 600 rpm gives about 2.2 * 10
    // = 22 units per second.
    vauhti = w->radius() * 2 * 3.14159265f * rpm / 60;
}

void DebugWheelCollider::CalculateFriction() {
    const eng::Vector3 now = transform()->position();
    normalForce = eng::Vector3::Distance(lastPos, now) / eng::Time::deltaTime() * mass;
    frictionForce = friction * normalForce;
    eng::Debug::Log(frictionForce);
    lastPos = now;
}

void DebugRBDelay::Awake() {
    auto* body = GetComponent<eng::Rigidbody>();
    if (!body) return;
    // Saved before gravity is switched off, so that Release can restore the body's own setting and
    // not simply turn gravity on.
    origGravitySet = body->useGravity();
    body->setUseGravity(false);
    body->setIsKinematic(true);
    Invoke("Release", 1.0f);
}

void DebugRBDelay::Release() {
    auto* body = GetComponent<eng::Rigidbody>();
    if (!body) return;
    // The lift comes while the body is still kinematic, so it is moved by its transform before the
    // simulation takes over.
    transform()->Translate({0, 3, 0}, true);
    body->setIsKinematic(false);
    body->setUseGravity(origGravitySet);
}

// Starting with grip makes the wheels and `sladissa` agree before the first judgement.
void slideMan::Start() { Pito(); }

// Measures the angle between where the object points and where its body travels, then lets Judge
// pick the grip. A standing body has speed 0, which is under the low mark, so with the default
// limits it grips.
void slideMan::Update() {
    eng::Rigidbody* body = rb.get();
    if (!body) return;
    eng::Vector3 v = body->velocity();
    float angle = eng::Vector3::Angle(transform()->forward(), v);
    float speed = v.magnitude();
    eng::Debug::Log("angle: ", angle, " speed: ", speed);
    Judge(angle, speed);
}

// The gap between the two pairs of limits stops the grip from flickering. With the defaults, angle
// 40 at speed 20 starts a slide, angle 20 at the same speed keeps it, and angle 8 ends it.
void slideMan::Judge(float angle, float speed) {
    if (angle > angleLimit && speed > speedLimit)
        Luisu();
    else if (angle <= lowAngle || speed <= lowSpeed)
        Pito();
}

namespace {
void setSideStiffness(const std::vector<eng::Handle<eng::WheelCollider>>& wheels, float stiffness) {
    for (const auto& w : wheels) {
        if (!w) continue;
        // The curve is read, changed and written back, so only the stiffness differs and the
        // wheel's other friction settings survive.
        eng::WheelFrictionCurve c = w->sidewaysFriction();
        c.stiffness = stiffness;
        w->setSidewaysFriction(c);
    }
}
}  // namespace

void slideMan::Pito() {
    setSideStiffness(wheels, 0.99f);
    sladissa = false;
}

void slideMan::Luisu() {
    sladissa = true;
    setSideStiffness(wheels, 0.2f);
}

void CurvTest::Start() {
    nollastaSataanAika /= 3.21f;
    // Rescales the value in place, 180 becoming 50, and the clamp in FixedUpdate uses the rescaled
    // one. Running this twice would divide twice.
    topSpeedKMH /= 3.6f;
}

// Plots speed against time by moving `pallo`: x grows with the time step and y is the current
// speed. The trigger counts as a switch, pressed above 0.5.
void CurvTest::FixedUpdate() {
    float dt = eng::Time::fixedDeltaTime();
    tmpAccel = rightTrigger();
    if (tmpAccel > 0.5f && currentSpeedKMH < topSpeedKMH)
        currentSpeedKMH += currentSpeedKMH * acceleration * dt;
    else
        currentSpeedKMH -= currentSpeedKMH * acceleration * dt;
    currentSpeedKMH = std::clamp(currentSpeedKMH, 0.0f, topSpeedKMH);
    nextPos.x += dt;
    if (eng::Transform* p = pallo.get()) p->setPosition({nextPos.x + dt, currentSpeedKMH, 0});
}

// Reacts to changes in the trigger, not its level. A steady trigger leaves the running ease alone,
// while each further rise restarts it; `prevAccel` must be updated last or no change would ever be
// seen.
void LerpOnSpacebarScript::Update() {
    accel = rightTrigger();
    if (accel > prevAccel) StartLerping();
    if (accel < prevAccel) EndLerping();
    prevAccel = accel;
}

void LerpOnSpacebarScript::StartLerping() {
    isLerping = true;
    timeStartedLerping = eng::Time::time();
    // The ease starts from the speed reached so far, so reversing halfway causes no jump.
    startSpeed = currSpeed;
}

void LerpOnSpacebarScript::EndLerping() {
    isLerping = false;
    timeEndedLerping = eng::Time::time();
    startSpeed = currSpeed;
}

void LerpOnSpacebarScript::FixedUpdate() {
    float since = eng::Time::time() - (isLerping ? timeStartedLerping : timeEndedLerping);
    float t = std::clamp(since / duration, 0.0f, 1.0f);
    // Letting go aims at `-maxSpeed`, so the motion passes through zero and turns downward. From
    // 10 with a duration of 1 s, the speed after 0.5 s is 10 + (-20) * 0.5 = 0.
    float goal = isLerping ? maxSpeed : -maxSpeed;
    currSpeed = startSpeed + (goal - startSpeed) * t;
    transform()->Translate(eng::Vector3::up() * currSpeed * eng::Time::deltaTime());
}

void DebugKompassi::Update() {
    eng::Transform* p = pelaaja.get();
    eng::Transform* k = kohde.get();
    if (!p || !k) return;
    eng::Vector3 d = k->position() - p->position();
    eng::Vector3 f = p->forward();
    d.y = f.y = 0;
    float angle = eng::Vector3::Angle(d, f);
    // Angle has no sign, so the side comes from the flat cross product. Facing +z with the target
    // at +x gives 1 * 1 - 0 * 0 > 0, and the arrow is set to -90.
    if (d.x * f.z - d.z * f.x > 0) angle = -angle;
    transform()->setEulerAngles({0, 0, angle});
}

// Despite its name, `frequency` is the interval in seconds: 0.5 makes two copies a second.
void DebugDrawMe::Start() { InvokeRepeating("MakeCopy", 0.0f, frequency); }

void DebugDrawMe::MakeCopy() {
    eng::GameObject* original = drawable.get();
    if (!original || maxCopies <= 0) return;
    eng::Instantiate(original, original->transform()->position(), original->transform()->rotation());
    // `maxCopies` counts down as the copies left, so its starting value is lost; the repeating
    // call goes on but does nothing once it reaches 0.
    --maxCopies;
}

void PathTweenTest::Start() {
    eng::GameObject* path = eng::GameObject::Find(pathName);
    if (!path) {
        eng::Debug::LogWarning("PathTweenTest on \"", gameObject()->name(), "\": no path named \"", pathName, "\"");
        return;
    }
    std::vector<eng::Vector3> nodes;
    // The nodes' world positions are taken once, in child order, so that order is the route and
    // moving a node later does not change the ride.
    for (const eng::Transform* node : path->transform()->children()) nodes.push_back(node->position());
    if (nodes.size() < 2) return;
    eng::Tweens::Path(transform(), std::move(nodes), duration);
}

void DevNavMesh::Start() {
    if (!eng::NavMesh::BuildFromScene()) eng::Debug::LogWarning("DevNavMesh: the scene gives no ground to walk on");
}

// The nav mesh is reached through static calls, not held by this component, so it has to be
// cleared explicitly when the component goes.
void DevNavMesh::OnDestroy() { eng::NavMesh::Clear(); }
