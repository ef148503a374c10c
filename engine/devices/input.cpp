/*
 * Collects device changes in a queue and applies them together at each frame's start, so key,
 * mouse and touch queries give steady answers for the whole frame. BeginFrame bumps the frame
 * counter, drops the last frame's short-lived data, then applies the events in order, handing pad
 * events to the gamepad code. Key changes are stamped with the counter, and the down and up
 * queries compare those stamps with the current frame. An engine module registered here drives
 * BeginFrame and ResetState.
 */
#include "engine/devices/input.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/devices/device_state.h"

namespace eng {
namespace devices {

State& state() {
    static State s;
    return s;
}

// Changes nothing the queries can see until the next BeginFrame.
void Queue(const Event& e) { state().queue.push_back(e); }

bool SameName(std::string_view name, std::string_view lower) {
    if (name.size() != lower.size()) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lower[i]) return false;
    }
    return true;
}

namespace {

bool validKey(int code) { return code > 0 && code < kKeyCodeCount; }

void setKey(State& s, int code, bool down) {
    // A repeated down stops here, so it neither renews the stamp nor adds to keysDown.
    if (!validKey(code) || s.keyHeld[code] == down) return;
    s.keyHeld[code] = down;
    if (down) {
        s.keyDownFrame[code] = s.frame;
        s.keysDown.push_back(static_cast<KeyCode>(code));
    } else {
        s.keyUpFrame[code] = s.frame;
    }
}

// Finished touches stay listed until the next frame. Skipping them gives a reused finger id a new
// touch instead of changing the old one.
Touch* findTouch(State& s, int finger) {
    for (Touch& t : s.touches)
        if (t.fingerId == finger && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
    return nullptr;
}

// The range test needs the four touch kinds to stay together in Event::Kind, with TouchDown first
// and TouchCancel last.
bool fingerDeferred(const State& s, int finger) {
    for (const Event& e : s.deferred)
        if (e.code == finger && e.kind >= Event::TouchDown && e.kind <= Event::TouchCancel) return true;
    return false;
}

// Take down, up, down by finger 7 in one frame. The first down adds a Began touch, the up is held
// back and the second down waits behind it. Next frame the up ends that touch and the down adds
// another, so two touches with id 7 are listed, one Ended and one Began.
void applyTouch(State& s, const Event& e) {
    // A finger that went down this frame keeps Began for the frame; its later changes wait.
    if (fingerDeferred(s, e.code)) {
        s.deferred.push_back(e);
        return;
    }
    Touch* t = findTouch(s, e.code);
    Vector2 p{e.x, e.y};
    switch (e.kind) {
        case Event::TouchDown:
            if (t) {  // a second down for a finger already down: a move
                t->deltaPosition += p - t->position;
                t->position = p;
                if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
                return;
            }
            s.touches.push_back(Touch{e.code, p, {}, TouchPhase::Began, 1});
            return;
        case Event::TouchMove:
            if (!t) return;
            if (t->phase == TouchPhase::Began && t->position == p) return;
            // Deltas add up over a frame: moves from 10 to 12 to 17 give 7.
            t->deltaPosition += p - t->position;
            t->position = p;
            if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
            return;
        default:
            if (!t) return;
            if (t->phase == TouchPhase::Began) {
                s.deferred.push_back(e);
                return;
            }
            // A lift's position counts as a last movement; a cancel's position is ignored.
            if (e.kind == Event::TouchUp) {
                t->deltaPosition += p - t->position;
                t->position = p;
            }
            t->phase = e.kind == Event::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
            return;
    }
}

void apply(State& s, const Event& e) {
    switch (e.kind) {
        case Event::Key:
            setKey(s, e.code, e.down);
            break;
        case Event::MouseButton:
            // Mouse buttons share the key tables, so they also show up in anyKey and
            // keysDownThisFrame.
            if (e.code >= 0 && e.code < 5) setKey(s, static_cast<int>(KeyCode::Mouse0) + e.code, e.down);
            break;
        case Event::MouseMove:
            s.mouse = {e.x, e.y};
            break;
        case Event::Wheel:
            s.wheel += Vector2{e.x, e.y};
            break;
        case Event::TouchDown:
        case Event::TouchMove:
        case Event::TouchUp:
        case Event::TouchCancel:
            applyTouch(s, e);
            break;
        case Event::PadButton:
            if (Gamepad* pad = Gamepads::byId(e.pad); pad && pad->connected())
                ApplyPadButton(pad, static_cast<GamepadButton>(e.code), e.down);
            break;
        case Event::PadAxis:
            if (Gamepad* pad = Gamepads::byId(e.pad); pad && pad->connected())
                ApplyPadAxis(pad, static_cast<GamepadAxis>(e.code), e.x);
            break;
        case Event::ReleaseAll:
            // Going through setKey stamps each held key, so GetKeyUp reports it this frame.
            // Touches and the mouse position are left alone.
            for (int k = 1; k < kKeyCodeCount; ++k) setKey(s, k, false);
            ReleasePads();
            break;
    }
}

}  // namespace

void BeginFrame() {
    State& s = state();
    // Must come before the events are applied, so that their stamps match the frame the queries
    // compare with.
    ++s.frame;
    s.keysDown.clear();
    s.wheel = {};
    // Must run before the loop below, which would turn finished touches back into Stationary ones
    // that never leave the list.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // Lifts held back last frame go first, then this frame's events in arrival order.
    s.work.clear();
    // The swap also empties deferred before anything is applied. If the held lifts were still in
    // it, fingerDeferred would find them and hold them back again every frame. New lifts can then
    // be added to deferred while work is being read.
    s.work.swap(s.deferred);
    s.work.insert(s.work.end(), s.queue.begin(), s.queue.end());
    s.queue.clear();
    for (const Event& e : s.work) apply(s, e);
}

void ResetState() {
    State& s = state();
    int w = s.screenWidth, h = s.screenHeight;
    // Drops queued and deferred events and puts the frame counter back to 0. Pad state lives
    // outside State, so ResetPads has to follow and clear the pads' stamps from the old count.
    s = State();
    s.screenWidth = w;
    s.screenHeight = h;
    ResetPads();
    ResetScript();
}

namespace {

class DevicesModule : public EngineModule {
public:
    // Runs when the global below is constructed, so no other code has to name this module.
    DevicesModule() { Engine::AddModule(this); }
    int moduleOrder() const override { return -1000; }   // devices come first in a frame
    void beginFrame() override { BeginFrame(); }
    void reset() override { ResetState(); }
};

DevicesModule module;

}  // namespace
}  // namespace devices

using devices::state;

namespace {

bool keyHeld(int code) { return code > 0 && code < kKeyCodeCount && state().keyHeld[code]; }
bool keyDown(int code) {
    auto& s = state();
    return code > 0 && code < kKeyCodeCount && s.frame > 0 && s.keyDownFrame[code] == s.frame;
}
bool keyUp(int code) {
    auto& s = state();
    return code > 0 && code < kKeyCodeCount && s.frame > 0 && s.keyUpFrame[code] == s.frame;
}

// An unknown name is a fault in the caller's data: say so once, not every frame.
void warnOnce(std::string_view what, std::string_view name) {
    static std::unordered_set<std::string> warned;
    // The same spelling can be reported once as a key and once as a button.
    std::string key = str(what, ":", name);
    if (warned.insert(key).second) Debug::LogWarning("Input: unknown ", what, " \"", name, "\"");
}

int named(std::string_view name) {
    KeyCode k = KeyFromName(name);
    if (k == KeyCode::None) warnOnce("key", name);
    return static_cast<int>(k);
}

enum class VirtualButton { None, Submit, Cancel };

VirtualButton virtualButton(std::string_view name) {
    if (name == "Submit") return VirtualButton::Submit;
    if (name == "Cancel") return VirtualButton::Cancel;
    warnOnce("button", name);
    return VirtualButton::None;
}

// Both tests ask the same question, held, went down or went up, as chosen by the caller. One
// matching source is enough and the others are not consulted: letting go of Return while Space is
// held makes GetButtonUp and GetButton both true.
template <class KeyTest, class PadTest>
bool buttonTest(std::string_view name, KeyTest keyTest, PadTest padTest) {
    switch (virtualButton(name)) {
        case VirtualButton::Submit:
            if (keyTest(static_cast<int>(KeyCode::Return)) || keyTest(static_cast<int>(KeyCode::KeypadEnter)) ||
                keyTest(static_cast<int>(KeyCode::Space)))
                return true;
            for (int i = 0; i < Gamepads::count(); ++i)
                if (padTest(*Gamepads::at(i), GamepadButton::Action1)) return true;
            return false;
        case VirtualButton::Cancel:
            if (keyTest(static_cast<int>(KeyCode::Escape))) return true;
            for (int i = 0; i < Gamepads::count(); ++i)
                if (padTest(*Gamepads::at(i), GamepadButton::Action2)) return true;
            return false;
        case VirtualButton::None:
            break;
    }
    return false;
}

// A button out of range becomes 0, which the key tests refuse, so it reads as not pressed.
int mouseCode(int button) { return button >= 0 && button < 5 ? static_cast<int>(KeyCode::Mouse0) + button : 0; }

}  // namespace

bool Input::GetKey(KeyCode key) { return keyHeld(static_cast<int>(key)); }
bool Input::GetKeyDown(KeyCode key) { return keyDown(static_cast<int>(key)); }
bool Input::GetKeyUp(KeyCode key) { return keyUp(static_cast<int>(key)); }
bool Input::GetKey(std::string_view name) { return keyHeld(named(name)); }
bool Input::GetKeyDown(std::string_view name) { return keyDown(named(name)); }
bool Input::GetKeyUp(std::string_view name) { return keyUp(named(name)); }

bool Input::anyKey() {
    const auto& s = state();
    return std::any_of(std::begin(s.keyHeld), std::end(s.keyHeld), [](bool b) { return b; });
}
bool Input::anyKeyDown() { return !state().keysDown.empty(); }
// A view of the live list, not a copy: the next BeginFrame clears and refills it.
std::span<const KeyCode> Input::keysDownThisFrame() { return state().keysDown; }

bool Input::GetMouseButton(int button) { return keyHeld(mouseCode(button)); }
bool Input::GetMouseButtonDown(int button) { return keyDown(mouseCode(button)); }
bool Input::GetMouseButtonUp(int button) { return keyUp(mouseCode(button)); }
Vector3 Input::mousePosition() { return Vector3(state().mouse); }
Vector2 Input::mouseScrollDelta() { return state().wheel; }

int Input::touchCount() { return static_cast<int>(state().touches.size()); }
Touch Input::GetTouch(int index) {
    const auto& t = state().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) return Touch{};
    return t[index];
}
std::span<const Touch> Input::touches() { return state().touches; }

bool Input::GetButton(std::string_view name) {
    return buttonTest(name, keyHeld, [](const Gamepad& p, GamepadButton b) { return p.held(b); });
}
bool Input::GetButtonDown(std::string_view name) {
    return buttonTest(name, keyDown, [](const Gamepad& p, GamepadButton b) { return p.pressed(b); });
}
bool Input::GetButtonUp(std::string_view name) {
    return buttonTest(name, keyUp, [](const Gamepad& p, GamepadButton b) { return p.released(b); });
}

}  // namespace eng
