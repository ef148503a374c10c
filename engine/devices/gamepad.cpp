/*
 * Keeps the state of every pad and answers the game's questions about it. One growing list owns
 * the pad objects, while a table of four slots points at the connected ones. Connecting and
 * disconnecting act at once, but virtual button and axis changes go into the shared event queue
 * and come back through ApplyPadButton and ApplyPadAxis at the next frame's start. Presses and
 * releases are stored as frame numbers and compared with the shared frame counter, so nothing
 * needs clearing between frames.
 */
#include "engine/devices/gamepad.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/devices/device_state.h"

namespace eng {

struct GamepadAccess {
    static Gamepad& make(int id) {
        auto& all = pads();
        // Each pad is allocated on its own, so when the vector grows only the owning pointers
        // move, and a Gamepad* held by the game or the slot table stays valid.
        all.push_back(std::make_unique<Gamepad>());
        all.back()->id_ = id;
        return *all.back();
    }
    static std::vector<std::unique_ptr<Gamepad>>& pads() {
        static std::vector<std::unique_ptr<Gamepad>> all;   // every pad seen this run, by id order
        return all;
    }
    static Gamepad*& slot(int i) {
        static Gamepad* slots[Gamepads::kSlots] = {};
        return slots[i];
    }
    static void setButton(Gamepad& p, int b, bool down) {
        // A repeated state must not renew the stamp, or a second down for a held button would read
        // as a new press.
        if (p.down_[b] == down) return;
        p.down_[b] = down;
        (down ? p.downFrame_[b] : p.upFrame_[b]) = devices::state().frame;
    }
    // Clears the stamps too, so these buttons report no release. After ResetState the frame
    // counter starts again from 0, and a stamp of 5 left from before would read as a press when
    // the new count reached 5.
    static void clearControls(Gamepad& p) {
        std::fill(std::begin(p.down_), std::end(p.down_), false);
        std::fill(std::begin(p.axes_), std::end(p.axes_), 0.0f);
        std::fill(std::begin(p.downFrame_), std::end(p.downFrame_), 0);
        std::fill(std::begin(p.upFrame_), std::end(p.upFrame_), 0);
    }
    static void connect(Gamepad& p, int slot, std::string_view name, GamepadKind kind, bool isVirtual, int instance,
                        void* controller) {
        p.slot_ = slot;
        p.name_ = std::string(name);
        p.kind_ = kind;
        p.virtual_ = isVirtual;
        p.sdlInstance_ = instance;
        p.sdlController_ = controller;
        p.connected_ = true;
        clearControls(p);
    }
    static void disconnect(Gamepad& p) {
        // A disconnected pad keeps its old slot number, so without this check a second call would
        // empty that slot even if a newer pad now holds it.
        if (!p.connected_) return;
        slot(p.slot_) = nullptr;
        p.connected_ = false;
        p.sdlController_ = nullptr;
        clearControls(p);
    }
    static float& axis(Gamepad& p, int a) { return p.axes_[a]; }
    static int sdlInstance(const Gamepad& p) { return p.sdlInstance_; }
};

namespace {

using A = GamepadAccess;

// Indexed by the enum's value, so the order must follow GamepadButton. The size checks below catch
// a missing name but not two swapped ones.
constexpr std::string_view kButtonNames[] = {
    "action1", "action2", "action3", "action4", "leftbumper", "rightbumper", "lefttrigger", "righttrigger",
    "dpadup", "dpaddown", "dpadleft", "dpadright", "menu", "leftstick", "rightstick",
};
constexpr std::string_view kAxisNames[] = {"leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};
static_assert(std::size(kButtonNames) == static_cast<size_t>(GamepadButton::Count));
static_assert(std::size(kAxisNames) == static_cast<size_t>(GamepadAxis::Count));

// The spellings the game's glyph choice looks for in a pad's name.
constexpr std::string_view kPlayStationWords[] = {"PlayStation", "PLAYSTATION", "Playstation", "playstation"};
constexpr std::string_view kXboxWords[] = {"XBox", "XBOX", "Xbox", "xbox"};

// Case-sensitive substring search, which is why the word lists hold several spellings of one name.
template <size_t N>
bool hasWord(std::string_view name, const std::string_view (&words)[N]) {
    for (std::string_view w : words)
        if (name.find(w) != std::string_view::npos) return true;
    return false;
}

// A trigger counts as a button beyond half of its travel.
constexpr float kTriggerPress = 0.5f;

// Ids start at 1 and ResetPads leaves the counter alone, so an old id never names a new pad.
int nextId = 1;

bool validSlot(int slot) { return slot >= 0 && slot < Gamepads::kSlots; }

}  // namespace

// Stamps start at 0, so the frame > 0 test stops buttons reading as pressed before the first
// BeginFrame. A button that goes down and up within one frame gets both stamps: pressed and
// released are true while held is false.
bool Gamepad::pressed(GamepadButton b) const {
    int i = static_cast<int>(b);
    return i >= 0 && i < kButtons && devices::state().frame > 0 && downFrame_[i] == devices::state().frame;
}
bool Gamepad::held(GamepadButton b) const {
    int i = static_cast<int>(b);
    return i >= 0 && i < kButtons && down_[i];
}
bool Gamepad::released(GamepadButton b) const {
    int i = static_cast<int>(b);
    return i >= 0 && i < kButtons && devices::state().frame > 0 && upFrame_[i] == devices::state().frame;
}
float Gamepad::value(GamepadButton b) const {
    if (b == GamepadButton::LeftTrigger) return axis(GamepadAxis::LeftTrigger);
    if (b == GamepadButton::RightTrigger) return axis(GamepadAxis::RightTrigger);
    return held(b) ? 1.0f : 0.0f;
}
float Gamepad::axis(GamepadAxis a) const {
    int i = static_cast<int>(a);
    return i >= 0 && i < kAxes ? axes_[i] : 0.0f;
}
bool Gamepad::anyButtonPressed() const {
    for (int i = 0; i < kButtons; ++i)
        if (pressed(static_cast<GamepadButton>(i))) return true;
    return false;
}

int Gamepads::count() {
    int n = 0;
    for (int i = 0; i < kSlots; ++i) n += A::slot(i) != nullptr;
    return n;
}

Gamepad* Gamepads::at(int index) {
    if (index < 0) return nullptr;
    // Only occupied slots count the index down. With pads in slots 0 and 2, at(1) passes slot 0,
    // skips the empty slot 1 and returns the pad in slot 2.
    for (int i = 0; i < kSlots; ++i)
        if (Gamepad* p = A::slot(i); p && index-- == 0) return p;
    return nullptr;
}

Gamepad* Gamepads::inSlot(int slot) { return validSlot(slot) ? A::slot(slot) : nullptr; }

Gamepad* Gamepads::byId(int id) {
    for (auto& p : A::pads())
        if (p->id() == id) return p.get();
    return nullptr;
}

Gamepad* Gamepads::ConnectVirtual(int slot, std::string_view name, GamepadKind kind) {
    if (!validSlot(slot)) {
        Debug::LogWarning("Gamepads: no controller slot ", slot, " (slots are 0 to ", kSlots - 1, ")");
        return nullptr;
    }
    if (A::slot(slot)) {
        Debug::LogWarning("Gamepads: controller slot ", slot, " already holds \"", A::slot(slot)->name(), "\"");
        return nullptr;
    }
    return devices::ConnectPad(slot, name, kind, true, -1, nullptr);
}

bool Gamepads::DisconnectVirtual(int slot) {
    Gamepad* p = inSlot(slot);
    if (!p || !p->isVirtual()) return false;
    devices::DisconnectPad(p);
    return true;
}

bool Gamepads::SetVirtualButton(int slot, GamepadButton button, bool down) {
    Gamepad* p = inSlot(slot);
    if (!p || !p->isVirtual() || button == GamepadButton::Count) return false;
    // Queued under the pad's id, not its slot: if this pad is disconnected before the next frame,
    // the change is dropped instead of reaching a new pad in the same slot.
    devices::Queue({devices::Event::PadButton, static_cast<int>(button), p->id(), down});
    return true;
}

bool Gamepads::SetVirtualAxis(int slot, GamepadAxis axis, float value) {
    Gamepad* p = inSlot(slot);
    // A NaN has to stop here because std::clamp would let it through. Finite values beyond the
    // range are accepted and clamped when applied, so 3 on a stick becomes 1.
    if (!p || !p->isVirtual() || axis == GamepadAxis::Count || !std::isfinite(value)) return false;
    devices::Event e{devices::Event::PadAxis, static_cast<int>(axis), p->id()};
    e.x = value;
    devices::Queue(e);
    return true;
}

std::optional<GamepadButton> Gamepads::ButtonFromName(std::string_view name) {
    for (size_t i = 0; i < std::size(kButtonNames); ++i)
        if (devices::SameName(name, kButtonNames[i])) return static_cast<GamepadButton>(i);
    return std::nullopt;
}

std::optional<GamepadAxis> Gamepads::AxisFromName(std::string_view name) {
    for (size_t i = 0; i < std::size(kAxisNames); ++i)
        if (devices::SameName(name, kAxisNames[i])) return static_cast<GamepadAxis>(i);
    return std::nullopt;
}

std::string_view Gamepads::ButtonName(GamepadButton button) {
    size_t i = static_cast<size_t>(button);
    return i < std::size(kButtonNames) ? kButtonNames[i] : std::string_view{};
}

std::string_view Gamepads::AxisName(GamepadAxis axis) {
    size_t i = static_cast<size_t>(axis);
    return i < std::size(kAxisNames) ? kAxisNames[i] : std::string_view{};
}

GamepadKind Gamepads::KindFromName(std::string_view name) {
    // These decide the kind but are not among the PlayStation words, so ConnectPad still adds one:
    // "PS4 Pad" becomes "PlayStation PS4 Pad".
    constexpr std::string_view kSonyModels[] = {"PS3", "PS4", "PS5"};
    if (hasWord(name, kPlayStationWords) || hasWord(name, kSonyModels)) return GamepadKind::PlayStation;
    if (hasWord(name, kXboxWords)) return GamepadKind::Xbox;
    return GamepadKind::Other;
}

namespace devices {

// Makes a new object on every call, even for a device seen before. The slot must be in range and
// free, since its entry is overwritten without a check.
Gamepad* ConnectPad(int slot, std::string_view name, GamepadKind kind, bool isVirtual, int sdlInstance,
                    void* controller) {
    Gamepad& p = A::make(nextId++);
    // The game tells pads apart by words in their names; make sure the kind's word is there.
    std::string shown(name);
    if (kind == GamepadKind::PlayStation && !hasWord(shown, kPlayStationWords)) shown = "PlayStation " + shown;
    if (kind == GamepadKind::Xbox && !hasWord(shown, kXboxWords)) shown = "Xbox " + shown;
    A::connect(p, slot, shown, kind, isVirtual, sdlInstance, controller);
    A::slot(slot) = &p;
    return &p;
}

void DisconnectPad(Gamepad* pad) {
    if (pad) A::disconnect(*pad);
}

// Searches the slots, not the full list, because a disconnected pad keeps its old instance number
// and could be found by mistake.
Gamepad* PadBySdlInstance(int instance) {
    for (int i = 0; i < Gamepads::kSlots; ++i)
        if (Gamepad* p = A::slot(i); p && !p->isVirtual() && A::sdlInstance(*p) == instance) return p;
    return nullptr;
}

int PadSdlInstance(const Gamepad* pad) { return pad ? A::sdlInstance(*pad) : -1; }

void ApplyPadButton(Gamepad* pad, GamepadButton b, bool down) {
    int i = static_cast<int>(b);
    if (i < 0 || i >= static_cast<int>(GamepadButton::Count)) return;
    // Going through the axis keeps travel and button in step: 1 is past the press threshold and
    // sets the button, 0 clears it.
    if (b == GamepadButton::LeftTrigger || b == GamepadButton::RightTrigger) {
        // A trigger set as a button moves its axis to the end of its travel.
        ApplyPadAxis(pad, b == GamepadButton::LeftTrigger ? GamepadAxis::LeftTrigger : GamepadAxis::RightTrigger,
                     down ? 1.0f : 0.0f);
        return;
    }
    A::setButton(*pad, i, down);
}

void ApplyPadAxis(Gamepad* pad, GamepadAxis a, float value) {
    int i = static_cast<int>(a);
    if (i < 0 || i >= static_cast<int>(GamepadAxis::Count)) return;
    bool trigger = a == GamepadAxis::LeftTrigger || a == GamepadAxis::RightTrigger;
    value = trigger ? std::clamp(value, 0.0f, 1.0f) : std::clamp(value, -1.0f, 1.0f);
    A::axis(*pad, i) = value;
    if (trigger) {
        int b = static_cast<int>(a == GamepadAxis::LeftTrigger ? GamepadButton::LeftTrigger : GamepadButton::RightTrigger);
        // Exactly 0.5 is not a press. Sliding from 0.6 to 0.9 gives no second press, because
        // setButton ignores an unchanged state.
        A::setButton(*pad, b, value > kTriggerPress);
    }
}

// Uses setButton rather than clearControls, so each button that was held reports released in this
// frame. The pads stay connected.
void ReleasePads() {
    for (int s = 0; s < Gamepads::kSlots; ++s)
        if (Gamepad* p = A::slot(s)) {
            for (int b = 0; b < static_cast<int>(GamepadButton::Count); ++b) A::setButton(*p, b, false);
            for (int a = 0; a < static_cast<int>(GamepadAxis::Count); ++a) A::axis(*p, a) = 0;
        }
}

// Virtual pads go with the run that made them; plugged-in pads stay, with nothing held.
void ResetPads() {
    for (int s = 0; s < Gamepads::kSlots; ++s)
        if (Gamepad* p = A::slot(s)) {
            if (p->isVirtual()) A::disconnect(*p);
            else A::clearControls(*p);
        }
}

}  // namespace devices
}  // namespace eng
