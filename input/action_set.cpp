/*
 * Works out each action's value from its bindings and turns fresh presses into new bindings while
 * an action listens. Step drives both: it updates the actions first, then offers candidates to the
 * first listening action until one is accepted. Each candidate goes through offer, which applies
 * the set's options and callbacks and ends the listening on success. A set registers itself when
 * constructed, so it is stepped without further setup.
 */
#include "input/action_set.h"

#include <algorithm>

#include "engine/devices/input.h"
#include "input/action_set_registry.h"

namespace input {
namespace {

// How far an axis half or trigger must go before it counts as held, and as a new binding.
constexpr float kHeldThreshold = 0.5f;

// The triggers are bound as axes, so their button form is never offered as well.
bool isTriggerButton(eng::GamepadButton b) {
    return b == eng::GamepadButton::LeftTrigger || b == eng::GamepadButton::RightTrigger;
}

}  // namespace

std::string_view RejectionName(BindingRejection reason) {
    switch (reason) {
    case BindingRejection::DuplicateBindingOnAction: return "DuplicateBindingOnAction";
    case BindingRejection::DuplicateBindingOnActionSet: return "DuplicateBindingOnActionSet";
    }
    return "";
}

PlayerAction::PlayerAction(std::string name, PlayerActionSet& owner) : name_(std::move(name)), owner_(owner) {}

void PlayerAction::AddDefaultBinding(const Binding& b) {
    // Defaults and current bindings are checked for duplicates separately, so a control that is
    // already bound still becomes a default for ResetBindings.
    if (std::find(defaults_.begin(), defaults_.end(), b) == defaults_.end()) defaults_.push_back(b);
    AddBinding(b);
}

bool PlayerAction::HasBinding(const Binding& b) const {
    return std::find(bindings_.begin(), bindings_.end(), b) != bindings_.end();
}

bool PlayerAction::AddBinding(const Binding& b) {
    if (HasBinding(b)) return false;
    bindings_.push_back(b);
    return true;
}

void PlayerAction::RemoveBinding(int index) {
    if (index >= 0 && index < bindingCount()) bindings_.erase(bindings_.begin() + index);
}

void PlayerAction::ListenForBindingReplacing(int index) {
    listening_ = true;
    // An index outside the list turns into -1, which makes offer append the new binding instead of
    // replacing one.
    replacing_ = index >= 0 && index < bindingCount() ? index : -1;
}

void PlayerAction::step(const eng::Gamepad* pad) {
    float v = 0;
    // The strongest binding wins: a released key at 0 and a stick half at 0.7 give 0.7, which
    // counts as held. An action without bindings reads 0.
    for (const Binding& b : bindings_) v = std::max(v, b.value(pad));
    value_ = v;
    // The old state must be kept before held_ is overwritten, as wasPressed and wasReleased
    // compare the two.
    wasHeld_ = held_;
    held_ = v >= kHeldThreshold;
}

void PlayerAction::offer(const Binding& candidate) {
    const BindingListenOptions& o = owner_.listenOptions;
    if (o.onBindingFound && !o.onBindingFound(*this, candidate)) return;
    // Checked after the callback, because onBindingFound may itself have stopped the listening.
    if (!listening_) return;
    // Pressing the control that already sits in the slot being replaced is accepted, so the player
    // can confirm the present binding.
    bool sameAsReplaced = replacing_ >= 0 && replacing_ < bindingCount() && bindings_[replacing_] == candidate;
    if (HasBinding(candidate) && !sameAsReplaced) {
        if (o.onBindingRejected) o.onBindingRejected(*this, candidate, BindingRejection::DuplicateBindingOnAction);
        // A rejection leaves listening_ set, so the player can go on to try another control.
        return;
    }
    if (!o.allowDuplicateBindingsPerSet) {
        for (PlayerAction* other : owner_.actions_) {
            if (other != this && other->HasBinding(candidate)) {
                if (o.onBindingRejected)
                    o.onBindingRejected(*this, candidate, BindingRejection::DuplicateBindingOnActionSet);
                return;
            }
        }
    }
    // The index is tested again because the list may have become shorter since the listening
    // began.
    if (replacing_ >= 0 && replacing_ < bindingCount()) {
        bindings_[replacing_] = candidate;
    } else {
        // With a limit of 2 and bindings A and B, adding C drops A and leaves B, C.
        if (o.maxAllowedBindings > 0 && bindingCount() >= o.maxAllowedBindings) bindings_.erase(bindings_.begin());
        bindings_.push_back(candidate);
    }
    // Listening ends before onBindingAdded runs, so a callback that starts listening again is not
    // undone here.
    listening_ = false;
    replacing_ = -1;
    if (o.onBindingAdded) o.onBindingAdded(*this, candidate);
}

PlayerActionSet::PlayerActionSet() { detail::RegisterSet(this); }

PlayerActionSet::~PlayerActionSet() { detail::UnregisterSet(this); }

PlayerAction& PlayerActionSet::CreatePlayerAction(std::string name) {
    owned_.push_back(std::make_unique<PlayerAction>(std::move(name), *this));
    actions_.push_back(owned_.back().get());
    return *owned_.back();
}

PlayerAction* PlayerActionSet::FindAction(std::string_view name) const {
    for (PlayerAction* a : actions_)
        if (a->name() == name) return a;
    return nullptr;
}

void PlayerActionSet::setDevice(const eng::Gamepad* pad) {
    int id = pad ? pad->id() : -1;
    // The same pad keeps its axis history; a different one starts from zero, so values of the old
    // pad are not compared with those of the new.
    if (id == deviceId_) return;
    deviceId_ = id;
    std::fill(std::begin(lastAxes_), std::end(lastAxes_), 0.0f);
}

eng::Gamepad* PlayerActionSet::device() const { return deviceId_ >= 0 ? eng::Gamepads::byId(deviceId_) : nullptr; }

void PlayerActionSet::Reset() {
    for (PlayerAction* a : actions_) a->ResetBindings();
}

void PlayerActionSet::Step() {
    const eng::Gamepad* pad = device();
    // Values come before listening, so a control bound in this step first counts for its action in
    // the next one.
    for (PlayerAction* a : actions_) a->step(pad);

    PlayerAction* listener = nullptr;
    // The listener is chosen once per step. If a callback starts another action listening, that
    // action waits for the next step, and one press cannot fill both.
    for (PlayerAction* a : actions_)
        if (a->IsListeningForBinding()) { listener = a; break; }

    constexpr int kAxes = static_cast<int>(eng::GamepadAxis::Count);
    float axes[kAxes] = {};
    if (pad)
        for (int i = 0; i < kAxes; ++i) axes[i] = pad->axis(static_cast<eng::GamepadAxis>(i));

    if (listener) {
        for (eng::KeyCode k : eng::Input::keysDownThisFrame()) {
            if (!listener->IsListeningForBinding()) break;
            if (IsBindableKey(k)) listener->offer(Binding::Key(k));
        }
        bool padAllowed = pad && (listenOptions.includeUnknownControllers || pad->kind() != eng::GamepadKind::Other);
        if (padAllowed) {
            for (int i = 0; i < static_cast<int>(eng::GamepadButton::Count) && listener->IsListeningForBinding(); ++i) {
                auto b = static_cast<eng::GamepadButton>(i);
                if (!isTriggerButton(b) && pad->pressed(b)) listener->offer(Binding::Pad(b));
            }
            for (int i = 0; i < kAxes && listener->IsListeningForBinding(); ++i) {
                auto axis = static_cast<eng::GamepadAxis>(i);
                for (int sign : {1, -1}) {
                    if (sign < 0 && IsTriggerAxis(axis)) continue;
                    // Only a crossing counts: from 0.3 to 0.7 offers the positive half, from 0.7
                    // to 0.8 offers nothing.
                    bool now = sign * axes[i] > kHeldThreshold, before = sign * lastAxes_[i] > kHeldThreshold;
                    if (now && !before && listener->IsListeningForBinding())
                        listener->offer(Binding::Axis(axis, sign));
                }
            }
        }
    }
    // Stored even when nothing listens, so a stick already pushed when listening begins is not
    // taken as a new press.
    std::copy(std::begin(axes), std::end(axes), std::begin(lastAxes_));
}

}  // namespace input
