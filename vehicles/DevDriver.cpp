/*
 * Turns player input into CarControl values in Update and moves the optional camera in LateUpdate.
 * The car is looked up once in Start; without one the controls and the R key do nothing, but the
 * camera still follows the object. Upright and the camera both use the car's heading flattened
 * onto the ground, so pitch and roll do not reach them.
 */
#include "vehicles/DevDriver.h"

#include "engine/core/mathf.h"
#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/devices/gamepad.h"
#include "engine/devices/input.h"
#include "engine/physics/physics.h"
#include "input/GamepadManager.h"
#include "vehicles/CarControl.h"

using namespace eng;

REGISTER_COMPONENT(DevDriver) {
    t.field("followCamera", &DevDriver::followCamera);
    t.field("cameraDistance", &DevDriver::cameraDistance);
    t.field("cameraHeight", &DevDriver::cameraHeight);
    t.order(-10);  // the driver writes the controls before anything reads them
}

namespace {
float Key(KeyCode a, KeyCode b) { return Input::GetKey(a) || Input::GetKey(b) ? 1.0f : 0.0f; }
}  // namespace

void DevDriver::Start() { car_ = Handle<CarControl>(GetComponent<CarControl>()); }

void DevDriver::Update() {
    CarControl* car = car_.get();
    if (!car) return;
    ReadControls(*car);
    if (Input::GetKeyDown(KeyCode::R)) Upright();
}

// With an input manager present its values are taken as they are; keys and pad are read directly
// only without one.
void DevDriver::ReadControls(CarControl& car) {
    bool turbo;
    if (GamepadManager* pads = GamepadManager::Instance.get()) {
        car.tmpSteer = pads->Steering();
        car.accel = pads->Accelerate();
        car.brake = pads->BrakeReverse();
        car.handbrake = pads->Handbrake();
        turbo = pads->Boost();
    } else {
        // Opposite keys held together cancel out to 0.
        float steer = Key(KeyCode::RightArrow, KeyCode::D) - Key(KeyCode::LeftArrow, KeyCode::A);
        float accel = Key(KeyCode::UpArrow, KeyCode::W), brake = Key(KeyCode::DownArrow, KeyCode::S);
        bool handbrake = Input::GetKey(KeyCode::Space);
        turbo = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
        if (Gamepad* pad = Gamepads::inSlot(0)) {
            // The stick takes over only when it is pushed further than the keys: with no key down,
            // -0.6 steers at -0.6, but a held key counts as a full 1 and wins over it.
            if (Mathf::Abs(pad->axis(GamepadAxis::LeftStickX)) > Mathf::Abs(steer)) steer = pad->axis(GamepadAxis::LeftStickX);
            accel = Mathf::Max(accel, pad->axis(GamepadAxis::RightTrigger));
            brake = Mathf::Max(brake, pad->axis(GamepadAxis::LeftTrigger));
            handbrake = handbrake || pad->held(GamepadButton::Action1);
            turbo = turbo || pad->held(GamepadButton::Action3);
        }
        car.tmpSteer = Mathf::Clamp(steer, -1.0f, 1.0f);
        car.accel = accel;
        car.brake = brake;
        car.handbrake = handbrake;
    }
    // Turbo needs throttle above 0.1, so holding its button while coasting or only braking does
    // nothing.
    car.setTurbo(turbo && car.accel > 0.1f);
}

void DevDriver::Upright() {
    Transform* t = transform();
    Vector3 flat{t->forward().x, 0, t->forward().z};
    // A car standing on its nose or tail has almost no flat heading (length under 0.01), which
    // would give LookRotation no direction to face.
    if (flat.sqrMagnitude() < 1e-4f) flat = Vector3::forward();
    if (Rigidbody* body = GetComponent<Rigidbody>()) {
        // Both velocities are cleared first, or the car would carry its old tumble into the new
        // pose.
        body->setVelocity({});
        body->setAngularVelocity({});
        body->MovePosition(t->position() + Vector3::up() * 1.5f);
        body->MoveRotation(Quaternion::LookRotation(flat));
    }
}

void DevDriver::LateUpdate() {
    GameObject* cam = followCamera.get();
    if (!cam) return;
    Transform* t = transform();
    Vector3 flat{t->forward().x, 0, t->forward().z};
    flat = flat.sqrMagnitude() > 1e-4f ? flat.normalized() : Vector3::forward();
    Vector3 want = t->position() - flat * cameraDistance + Vector3::up() * cameraHeight;
    Transform* ct = cam->transform();
    // The camera closes a share of the gap each frame, about 1/15 at 60 frames a second. The clamp
    // stops it overshooting when a frame lasts longer than 0.25 s.
    ct->setPosition(Vector3::Lerp(ct->position(), want, Mathf::Clamp01(Time::deltaTime() * 4)));
    ct->LookAt(t->position() + Vector3::up() * 1.0f);
}
