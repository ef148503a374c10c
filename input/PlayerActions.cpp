/*
 * Builds the set of driving actions and, on request, gives it default bindings and the rules for
 * listening for new ones. The constructor itself binds nothing; CreateWithDefaultBindings does
 * that and installs the callbacks for a control that is found, added or rejected. The caller owns
 * the returned set.
 */
#include "input/PlayerActions.h"

#include "engine/core/log.h"
#include "game/MyDebug.h"
#include "game/MyTimer.h"

namespace Kontrollit {

using eng::GamepadAxis;
using eng::GamepadButton;
using eng::KeyCode;
using input::Binding;

// The remapping screen's notice runs while the shared count-down has time left.
constexpr float kRejectedNoticeSeconds = 0.85f;

// Members are initialised in the order the header declares them, not the order written here.
// Moving a field there would therefore change the action indexes, and Move has to stay below the
// two actions it is made from.
PlayerActions::PlayerActions()
    : SteerLeft(CreatePlayerAction("Steer Left")),
      SteerRight(CreatePlayerAction("Steer Right")),
      BrakeReverse(CreatePlayerAction("Brake/Reverse")),
      Turbo(CreatePlayerAction("Turbo")),
      Handbrake(CreatePlayerAction("Power Steer")),
      Move(SteerLeft, SteerRight) {}

std::unique_ptr<PlayerActions> PlayerActions::CreateWithDefaultBindings() {
    auto set = std::make_unique<PlayerActions>();
    set->SteerLeft.AddDefaultBinding(Binding::Key(KeyCode::A));
    // The last argument picks the half of the axis: -1 is the stick's left side, 1 its right. The
    // key is added first and the pad control second, and the remapping screen relies on these
    // positions, 0 and 1.
    set->SteerLeft.AddDefaultBinding(Binding::Axis(GamepadAxis::LeftStickX, -1));
    set->SteerRight.AddDefaultBinding(Binding::Key(KeyCode::D));
    set->SteerRight.AddDefaultBinding(Binding::Axis(GamepadAxis::LeftStickX, 1));
    set->BrakeReverse.AddDefaultBinding(Binding::Key(KeyCode::S));
    set->BrakeReverse.AddDefaultBinding(Binding::Axis(GamepadAxis::LeftTrigger, 1));
    set->Turbo.AddDefaultBinding(Binding::Mod(input::Modifier::Shift));
    set->Turbo.AddDefaultBinding(Binding::Pad(GamepadButton::Action1));
    set->Handbrake.AddDefaultBinding(Binding::Key(KeyCode::Space));
    set->Handbrake.AddDefaultBinding(Binding::Pad(GamepadButton::Action3));

    input::BindingListenOptions& o = set->listenOptions;
    o.includeUnknownControllers = true;
    o.maxAllowedBindings = 2;
    o.allowDuplicateBindingsPerSet = true;
    // Escape leaves the remapping of an action, so it can never become a binding.
    o.onBindingFound = [](input::PlayerAction& action, const Binding& b) {
        if (b == Binding::Key(KeyCode::Escape)) {
            // RemapControl::Update moves on from an action that has stopped listening.
            action.StopListeningForBinding();
            return false;
        }
        return true;
    };
    o.onBindingAdded = [](input::PlayerAction&, const Binding& b) {
        eng::Debug::Log("Binding added... ", b.deviceName(), ": ", b.displayName());
    };
    o.onBindingRejected = [](input::PlayerAction&, const Binding&, input::BindingRejection reason) {
        if (MyTimer::Instance) MyTimer::Instance->addTime(kRejectedNoticeSeconds);
        MyDebug::Log("Bindingss rejected... ", input::RejectionName(reason));
    };
    return set;
}

}  // namespace Kontrollit
