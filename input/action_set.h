// The game's small action layer: named actions with lists of bindings, read through the
// pad a set is tied to, with listening for a new binding and a save text.
//
// A live set is stepped once per frame by the input module, after the devices have taken
// this frame's events: each action's value, held and went-down state are worked out there,
// so every component of a frame sees the same answer. Listening also runs in that step.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "input/binding.h"

namespace input {

class PlayerActionSet;

enum class BindingRejection { DuplicateBindingOnAction, DuplicateBindingOnActionSet };
std::string_view RejectionName(BindingRejection reason);

class PlayerAction {
public:
    PlayerAction(std::string name, PlayerActionSet& owner);

    const std::string& name() const { return name_; }
    const std::vector<Binding>& bindings() const { return bindings_; }
    int bindingCount() const { return static_cast<int>(bindings_.size()); }

    float value() const { return value_; }
    bool isPressed() const { return held_; }               // held now
    bool wasPressed() const { return held_ && !wasHeld_; } // went down in this frame
    bool wasReleased() const { return !held_ && wasHeld_; }

    // Defaults are what Reset() brings back; a default is also bound at once.
    void AddDefaultBinding(const Binding& b);
    bool HasBinding(const Binding& b) const;
    // False for a duplicate.
    bool AddBinding(const Binding& b);
    void RemoveBinding(int index);
    void ClearBindings() { bindings_.clear(); }
    void ResetBindings() { bindings_ = defaults_; }
    void SetBindings(std::vector<Binding> b) { bindings_ = std::move(b); }

    // Listening: the next control that goes down on the keyboard or the set's pad becomes a
    // binding (added, or put in place of binding `replacing`), subject to the set's options.
    void ListenForBinding() { listening_ = true; replacing_ = -1; }
    void ListenForBindingReplacing(int index);
    void StopListeningForBinding() { listening_ = false; }
    bool IsListeningForBinding() const { return listening_; }

private:
    friend class PlayerActionSet;
    void step(const eng::Gamepad* pad);
    // Offers one candidate to the listening rules.
    void offer(const Binding& candidate);

    std::string name_;
    PlayerActionSet& owner_;
    std::vector<Binding> bindings_;
    std::vector<Binding> defaults_;
    float value_ = 0;
    bool held_ = false;
    bool wasHeld_ = false;
    bool listening_ = false;
    int replacing_ = -1;
};

// An axis made of two actions: the positive side's value less the negative side's.
class PlayerOneAxisAction {
public:
    PlayerOneAxisAction(const PlayerAction& negative, const PlayerAction& positive)
        : negative_(negative), positive_(positive) {}
    float value() const { return positive_.value() - negative_.value(); }

private:
    const PlayerAction& negative_;
    const PlayerAction& positive_;
};

struct BindingListenOptions {
    // Pads whose kind is not known (neither Xbox nor PlayStation) may be bound.
    bool includeUnknownControllers = false;
    // 0: no limit. A new binding on a full action takes the place of its first one.
    int maxAllowedBindings = 0;
    // The same control may sit on several actions of the set.
    bool allowDuplicateBindingsPerSet = false;
    // Asked first with every candidate; false drops it without a rejection.
    std::function<bool(PlayerAction&, const Binding&)> onBindingFound;
    std::function<void(PlayerAction&, const Binding&)> onBindingAdded;
    std::function<void(PlayerAction&, const Binding&, BindingRejection)> onBindingRejected;
};

class PlayerActionSet {
public:
    PlayerActionSet();
    virtual ~PlayerActionSet();
    PlayerActionSet(const PlayerActionSet&) = delete;
    PlayerActionSet& operator=(const PlayerActionSet&) = delete;

    const std::vector<PlayerAction*>& actions() const { return actions_; }
    int actionCount() const { return static_cast<int>(actions_.size()); }
    // Null for an unknown name.
    PlayerAction* FindAction(std::string_view name) const;

    // The pad this set reads, kept by the device layer's pad id; null for none.
    void setDevice(const eng::Gamepad* pad);
    eng::Gamepad* device() const;

    BindingListenOptions listenOptions;

    // Every action back to its default bindings.
    void Reset();
    // The whole set's bindings as one text, and back. Load applies all or nothing: on any
    // fault the set is left as it was, false is returned and `error` says why.
    std::string Save() const;
    bool Load(std::string_view text, std::string* error = nullptr);

    // Called once per frame by the input module for every live set.
    void Step();

protected:
    PlayerAction& CreatePlayerAction(std::string name);

private:
    friend class PlayerAction;
    std::vector<std::unique_ptr<PlayerAction>> owned_;
    std::vector<PlayerAction*> actions_;
    int deviceId_ = -1;
    float lastAxes_[static_cast<int>(eng::GamepadAxis::Count)] = {};
};

}  // namespace input
