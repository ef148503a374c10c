/*
 * Drives a bench where a car body is picked and a four-wheeled physics car is assembled and tuned
 * by keyboard. Start shows a body and makes the parent for the wheels; CreateWheels then builds
 * colliders, visuals and the rigid body once, and UpdateWheels lays them out again whenever the
 * wheelbase, axle width or wheel model changes. Each frame Update reads the keys first, then
 * copies the collider poses to the visuals, steers, brakes, draws the suspension lines and turns
 * the camera. The wheel arrays share one order: front left, front right, rear left, rear right.
 */
#include "devtools/Autotehdas.h"

#include <algorithm>

#include "devtools/BenchModels.h"
#include "engine/core/random.h"
#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/devices/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/codecs.h"
#include "engine/render/line_renderer.h"
#include "engine/render/renderer.h"
#include "vehicles/SkidmarkSpawner.h"

REGISTER_COMPONENT(Autotehdas) {
    t.field("carObjects", &Autotehdas::carObjects);
    t.field("carAxisWidth", &Autotehdas::carAxisWidth);
    t.field("carWheelbaseLength", &Autotehdas::carWheelbaseLength);
    t.field("currentCarObject", &Autotehdas::currentCarObject);
    t.field("car", &Autotehdas::car);
    t.field("wheelMesh", &Autotehdas::wheelMesh);
    t.field("wheelMaterial", &Autotehdas::wheelMaterial);
    t.field("chosenWheelMesh", &Autotehdas::chosenWheelMesh);
    t.field("carPos", &Autotehdas::carPos);
    t.field("wheelbase", &Autotehdas::wheelbase);
    t.field("wheelAxis", &Autotehdas::wheelAxis);
    t.field("wheelHeight", &Autotehdas::wheelHeight);
    t.field("suspensionSpring", &Autotehdas::suspensionSpring);
    t.field("suspensionDamper", &Autotehdas::suspensionDamper);
    t.field("jumpForce", &Autotehdas::jumpForce);
    t.field("rollForce", &Autotehdas::rollForce);
    t.field("colLength", &Autotehdas::colLength);
    t.field("colRadius", &Autotehdas::colRadius);
    t.field("maxSteeringAngle", &Autotehdas::maxSteeringAngle);
    t.field("steering", &Autotehdas::steering);
    t.field("adjustSpeed", &Autotehdas::adjustSpeed);
    t.field("wheelsCreated", &Autotehdas::wheelsCreated);
    t.field("upperAxisPoints", &Autotehdas::upperAxisPoints);
    t.field("lowerAxisPoints", &Autotehdas::lowerAxisPoints);
    t.field("lineRenderer", &Autotehdas::lineRenderer);
    t.field("cameraRoot", &Autotehdas::cameraRoot);
    t.op("NextCar", &Autotehdas::NextCar);
    t.op("PreviousCar", &Autotehdas::PreviousCar);
    t.op("Drive", &Autotehdas::Drive);
}

namespace {
// Brakes that hold whatever the engine or a slope asks of them.
constexpr float kFullBrake = 1e9f;

// Looks for the child by name before making one, so a wheel object already under the parent is
// reused and not doubled. A new child keeps its local pose when parented, which puts it at the
// parent's origin.
eng::GameObject* childOf(eng::Transform* parent, const std::string& name) {
    if (eng::Transform* found = parent->Find(name)) return found->gameObject();
    eng::GameObject* go = eng::GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    return go;
}

// Adds the component only where it is missing, so settings on one that already exists survive.
template <class T>
T* ensure(eng::GameObject* go) {
    T* c = go->GetComponent<T>();
    return c ? c : go->AddComponent<T>();
}
}  // namespace

void Autotehdas::Awake() { devtools::FillBenchBodies(); }

// The wheels' parent is placed at the car before it is attached with its world pose kept, so it
// starts exactly on the car. With no car set there is no such parent, and CreateWheels then does
// nothing.
void Autotehdas::Start() {
    ShowCarVisual(currentCarObject);
    eng::Transform* root = car.get();
    if (!root) return;
    eng::GameObject* wheels = eng::GameObject::Create("wheels");
    wheels->transform()->setPosition(root->position());
    wheels->transform()->SetParent(root, true);
    carWheelsParent = wheels->transform();
}

// Steps past either end wrap round: with 3 bodies, 3 shows body 0 and -1 shows body 2. This is no
// modulo, as 7 also gives 0.
void Autotehdas::ShowCarVisual(int model) {
    const int count = static_cast<int>(carObjects.size());
    if (model >= count) model = 0;
    if (model < 0) model = count - 1;
    // With an empty list the wrap can leave -1; the index is held at 0 so that it never goes
    // negative.
    currentCarObject = std::max(model, 0);
    for (int i = 0; i < count; ++i)
        if (eng::GameObject* body = carObjects[static_cast<size_t>(i)].get()) body->SetActive(i == currentCarObject);
    // The axis markers move only when both measurements exist for this body; otherwise they stay
    // where the last body put them.
    const size_t m = static_cast<size_t>(currentCarObject);
    if (m < carAxisWidth.size() && m < carWheelbaseLength.size())
        UpdateCarMeasurements(carAxisWidth[m], carWheelbaseLength[m]);
}

// Here a is the width across x and b the length along z, both centred on the markers' parent. For
// a = 1.6 and b = 2.6 marker 0 lands at (-0.8, 0, 1.3), the front left, matching the wheel order
// that drawSuspension relies on.
void Autotehdas::UpdateCarMeasurements(float a, float b) {
    const eng::Vector3 corners[4] = {{-a / 2, 0, b / 2}, {a / 2, 0, b / 2}, {-a / 2, 0, -b / 2}, {a / 2, 0, -b / 2}};
    for (size_t i = 0; i < 4; ++i) {
        if (i < upperAxisPoints.size())
            if (eng::Transform* p = upperAxisPoints[i].get()) p->setLocalPosition(corners[i] + eng::Vector3{0, 0.362f, 0});
        if (i < lowerAxisPoints.size())
            if (eng::Transform* p = lowerAxisPoints[i].get()) p->setLocalPosition(corners[i]);
    }
}

void Autotehdas::SelectCar(int model) {
    // Only a body with its measurements: the marker arrays are as long as the bench's bodies.
    const size_t m = static_cast<size_t>(model);
    // An index out of range is ignored here, where ShowCarVisual would wrap it to another body.
    if (model < 0 || m >= carObjects.size() || m >= carAxisWidth.size() || m >= carWheelbaseLength.size()) return;
    ShowCarVisual(model);
}

// Half the mesh's height serves as the wheel's radius. An empty mesh slot or an index out of range
// keeps the present wheelHeight; a negative index becomes a huge size_t and fails the same bound
// test.
float Autotehdas::modelHalfHeight() const {
    const size_t m = static_cast<size_t>(chosenWheelMesh);
    return m < wheelMesh.size() && wheelMesh[m] ? wheelMesh[m]->bounds().extents.y : wheelHeight;
}

// Offsets run along the world axes, so they fit the car only while it is unrotated, which
// UpdateWheels sees to. With wheelAxis 2 and wheelbase 3, wheel 0 sits at carPos + (-1, up, 1.5).
void Autotehdas::fillWheelPos(float up) {
    const eng::Vector3 right = eng::Vector3::right(), forward = eng::Vector3::forward(), upAxis = eng::Vector3::up();
    const float side[4] = {-1, 1, -1, 1}, ahead[4] = {1, 1, -1, -1};
    for (size_t i = 0; i < 4; ++i)
        wheelPos[i] = carPos + right * (side[i] * wheelAxis / 2) + forward * (ahead[i] * wheelbase / 2) + upAxis * up;
}

void Autotehdas::CreateWheels() {
    eng::Transform* root = car.get();
    eng::Transform* parent = carWheelsParent.get();
    if (wheelsCreated || !root || !parent) return;
    // Set before the closing UpdateWheels call, which returns at once while this is false.
    wheelsCreated = true;
    wheelHeight = modelHalfHeight();
    fillWheelPos(wheelHeight);
    for (size_t i = 0; i < 4; ++i) {
        eng::GameObject* holder = childOf(parent, wheelNames[i] + "collider");
        eng::GameObject* visual = childOf(holder->transform(), wheelNames[i] + "visual");
        ensure<eng::MeshRenderer>(visual);
        ensure<eng::MeshFilter>(visual);
        myWheel[i] = holder;
        myWheelCollider[i] = ensure<eng::WheelCollider>(holder);
        // The bench's car has no car model, so its wheels carry the older marker.
        ensure<SkidmarkSpawner>(holder)->CorrespondingCollider = myWheelCollider[i];
        myWheelVisual[i] = visual->transform();
    }
    for (size_t i = 0; i < 4; ++i) {
        eng::Transform* visual = myWheelVisual[i].get();
        if (const size_t m = static_cast<size_t>(chosenWheelMesh); m < wheelMesh.size())
            visual->GetComponent<eng::MeshFilter>()->setMesh(wheelMesh[m]);
        if (wheelMaterial) visual->GetComponent<eng::MeshRenderer>()->setSharedMaterial(wheelMaterial);
        eng::WheelCollider* w = myWheelCollider[i].get();
        w->setRadius(wheelHeight);
        // The spring is read, changed and written back so that its other settings stay as the
        // collider had them.
        eng::JointSpring spring = w->suspensionSpring();
        spring.spring = suspensionSpring;
        spring.damper = suspensionDamper;
        w->setSuspensionSpring(spring);
    }
    auto* body = ensure<eng::Rigidbody>(root->gameObject());
    body->setMass(999);
    // A centre of mass below the car's origin makes it harder to tip over.
    body->setCenterOfMass({0, -1, 0});
    // Jump works through this handle and does nothing until it is set.
    rb = body;
    UpdateCarCollider();
    UpdateWheels();
}

void Autotehdas::UpdateCarCollider() {
    eng::Transform* root = car.get();
    if (!root) return;
    auto* capsule = ensure<eng::CapsuleCollider>(root->gameObject());
    // Raised by its own radius, a capsule lying flat has its underside level with the car's
    // origin.
    capsule->setCenter({0, colRadius, 0});
    capsule->setDirection(2);
    capsule->setHeight(colLength);
    capsule->setRadius(colRadius);
    carCollider = capsule;
}

// Puts the car back at the middle of the bench, upright, before placing the wheels, so a car that
// has rolled away returns on any change. With a wheel height of 0.35 and carPos at zero, the car
// stands at 0.35, the colliders at 0.7 and the suspension travel is 0.595, more than the 0.35 drop
// at which such a wheel meets ground at height 0.
void Autotehdas::UpdateWheels() {
    eng::Transform* root = car.get();
    if (!wheelsCreated || !root) return;
    wheelHeight = modelHalfHeight();
    root->setPosition({0, wheelHeight, 0});
    root->setRotation(eng::Quaternion::identity());
    fillWheelPos(2 * wheelHeight);
    for (size_t i = 0; i < 4; ++i) {
        if (eng::GameObject* w = myWheel[i].get()) w->transform()->setPosition(wheelPos[i]);
        if (eng::Transform* visual = myWheelVisual[i].get())
            if (const size_t m = static_cast<size_t>(chosenWheelMesh); m < wheelMesh.size())
                visual->GetComponent<eng::MeshFilter>()->setMesh(wheelMesh[m]);
        if (eng::WheelCollider* c = myWheelCollider[i].get()) {
            c->setRadius(wheelHeight);
            c->setSuspensionDistance(1.7f * wheelHeight);
        }
    }
    followColliders();
}

void Autotehdas::followColliders() {
    if (!wheelsCreated) return;
    for (size_t i = 0; i < 4; ++i) {
        eng::WheelCollider* c = myWheelCollider[i].get();
        eng::Transform* visual = myWheelVisual[i].get();
        if (!c || !visual) continue;
        eng::Vector3 at;
        eng::Quaternion turn;
        c->GetWorldPose(at, turn);
        // While the measurements change the suspension has not settled: the wheel is drawn
        // at its rest height instead.
        if (isMoving) at.y = wheelHeight;
        visual->setPosition(at);
        visual->setRotation(turn);
    }
}

void Autotehdas::Update() {
    using eng::Input;
    using eng::KeyCode;
    const float dt = eng::Time::deltaTime();
    if (Input::GetKeyDown(KeyCode::Return)) CreateWheels();

    // Cleared each frame and set again before UpdateWheels is called, because followColliders, at
    // the end of that call, already reads it.
    isMoving = false;
    if (Input::GetKey(KeyCode::RightArrow) || Input::GetKey(KeyCode::LeftArrow)) {
        // Right wins if both arrows are held. Before the wheels exist the value still changes, and
        // CreateWheels picks it up.
        wheelbase += (Input::GetKey(KeyCode::RightArrow) ? 1 : -1) * adjustSpeed * dt;
        wheelbase = std::clamp(wheelbase, 1.0f, 5.0f);
        isMoving = true;
        UpdateWheels();
    }
    if (Input::GetKey(KeyCode::UpArrow) || Input::GetKey(KeyCode::DownArrow)) {
        const size_t m = static_cast<size_t>(currentCarObject);
        // The wheels may not come closer together than the shown body's axle width. That width
        // must not exceed 4, since std::clamp needs its lower bound to be no greater than its
        // upper.
        const float narrowest = m < carAxisWidth.size() ? carAxisWidth[m] : 1.0f;
        wheelAxis += (Input::GetKey(KeyCode::UpArrow) ? -1 : 1) * adjustSpeed * dt;
        wheelAxis = std::clamp(wheelAxis, narrowest, 4.0f);
        isMoving = true;
        UpdateWheels();
    }
    const int models = static_cast<int>(wheelMesh.size());
    if (Input::GetKeyDown(KeyCode::Q)) {
        chosenWheelMesh = devtools::Wrap(chosenWheelMesh - 1, models);
        // A different model can have a different radius, so the colliders and the heights are
        // worked out again too.
        UpdateWheels();
    }
    if (Input::GetKeyDown(KeyCode::E)) {
        chosenWheelMesh = devtools::Wrap(chosenWheelMesh + 1, models);
        UpdateWheels();
    }
    // The index in this table is the body's index: key 1 picks body 0 and key 0, coming last,
    // picks body 9.
    static const KeyCode digits[10] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4,
                                       KeyCode::Alpha5, KeyCode::Alpha6, KeyCode::Alpha7, KeyCode::Alpha8,
                                       KeyCode::Alpha9, KeyCode::Alpha0};
    for (int i = 0; i < 10; ++i)
        if (Input::GetKeyDown(digits[i])) SelectCar(i);
    if (Input::GetKeyDown(KeyCode::Space)) Jump();

    // Comes before drawSuspension, which reads the visuals' positions and would otherwise draw to
    // last frame's wheels.
    followColliders();
    steer();
    brake();
    drawSuspension();
    turnCamera();
}

void Autotehdas::steer() {
    if (!wheelsCreated) return;
    using eng::Input;
    const float target = Input::GetKey(eng::KeyCode::A)   ? -static_cast<float>(maxSteeringAngle)
                         : Input::GetKey(eng::KeyCode::D) ? static_cast<float>(maxSteeringAngle)
                                                          : 0.0f;
    // Closes a share of the remaining gap each frame: at 0.016 s that is 16%, so from 0 towards 30
    // the angle goes 4.8, then about 8.8. The cap at 1 stops a frame longer than 0.1 s from
    // overshooting.
    steering += (target - steering) * std::min(1.0f, 10 * eng::Time::deltaTime());
    // Only the first two wheels, the front pair, steer.
    for (size_t i = 0; i < 2; ++i)
        if (eng::WheelCollider* w = myWheelCollider[i].get()) w->setSteerAngle(steering);
}

// The brake torque is written each frame, so a value set elsewhere lasts only until the next
// Update. The motor torque is left alone, and a car set going by Drive pulls away again
// afterwards.
void Autotehdas::brake() {
    if (!wheelsCreated) return;
    // Releasing F lets the wheels roll again.
    const float torque = eng::Input::GetKey(eng::KeyCode::F) ? kFullBrake : 0.0f;
    for (const auto& h : myWheelCollider)
        if (eng::WheelCollider* w = h.get()) w->setBrakeTorque(torque);
}

void Autotehdas::Jump() {
    eng::Rigidbody* body = rb.get();
    if (!wheelsCreated || !body) return;
    // A velocity change ignores mass, so jumpForce acts as a speed and the body's 999 does not
    // weaken it.
    body->AddForce(eng::Vector3::up() * static_cast<float>(jumpForce), eng::ForceMode::VelocityChange);
    const float r = eng::Random::Range(-rollForce, rollForce);
    const eng::Transform* t = body->transform();
    // Spins mostly about the car's length, with up to half as much about its right axis; the sign
    // of r picks the side.
    body->AddTorque((t->forward() + t->right() * eng::Random::value() * 0.5f) * r, eng::ForceMode::VelocityChange);
}

// Each line runs from just above the wheel's centre to the upper marker, down to the lower one and
// back to just below the centre. For a centre at height 0.35 the ends are at 0.425 and 0.275.
void Autotehdas::drawSuspension() {
    if (!wheelsCreated) return;
    for (size_t i = 0; i < 4 && i < lineRenderer.size(); ++i) {
        eng::LineRenderer* line = lineRenderer[i].get();
        eng::Transform* visual = myWheelVisual[i].get();
        if (!line || !visual || i >= upperAxisPoints.size() || i >= lowerAxisPoints.size()) continue;
        eng::Transform* upper = upperAxisPoints[i].get();
        eng::Transform* lower = lowerAxisPoints[i].get();
        if (!upper || !lower) continue;
        const eng::Vector3 hub = visual->position() + eng::Vector3{0, 0.075f, 0};
        line->setPositionCount(4);
        line->SetPosition(0, hub);
        line->SetPosition(1, upper->position());
        line->SetPosition(2, lower->position());
        line->SetPosition(3, hub - eng::Vector3{0, 0.15f, 0});
    }
}

void Autotehdas::turnCamera() {
    eng::Transform* pivot = cameraRoot.get();
    if (!pivot) return;
    float turn = 0;
    if (eng::Input::GetMouseButton(0))
        turn = 120;
    else if (eng::Input::GetMouseButton(1))
        turn = -120;
    // Scaled by the frame time, so a full turn takes 3 seconds at any frame rate.
    if (turn != 0) pivot->Rotate({0, turn * eng::Time::deltaTime(), 0});
}

// One call is enough, as nothing else here resets the motor torque. Before CreateWheels has run
// the handles are empty and the call has no effect.
void Autotehdas::Drive() {
    for (const auto& h : myWheelCollider)
        if (eng::WheelCollider* w = h.get()) w->setMotorTorque(50);
}
