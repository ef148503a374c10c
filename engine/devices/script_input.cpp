// The scripted source: tests and the headless runner drive the devices through the same
// queue as SDL's events, so scripted input behaves exactly like a player's.
#include "engine/app/script_input.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/devices/device_state.h"

namespace eng {
namespace {

using devices::Event;

ScriptInputSink*& installed() {
    static ScriptInputSink* sink = nullptr;
    return sink;
}

class DeviceScriptSink final : public ScriptInputSink {
public:
    bool key(std::string_view name, bool down) override {
        KeyCode k = KeyFromName(name);
        if (k == KeyCode::None) return false;
        devices::Queue({Event::Key, static_cast<int>(k), 0, down});
        return true;
    }

    bool padButton(int pad, std::string_view button, bool down) override {
        auto b = Gamepads::ButtonFromName(button);
        return b && padFor(pad) && Gamepads::SetVirtualButton(pad, *b, down);
    }

    bool padAxis(int pad, std::string_view axis, float value) override {
        auto a = Gamepads::AxisFromName(axis);
        return a && std::isfinite(value) && padFor(pad) && Gamepads::SetVirtualAxis(pad, *a, value);
    }

    void mouseMove(float x, float y) override {
        Event e{Event::MouseMove};
        e.x = x;
        e.y = y;
        devices::Queue(e);
    }

    bool mouseButton(int button, bool down) override {
        if (button < 0 || button > 4) return false;
        devices::Queue({Event::MouseButton, button, 0, down});
        return true;
    }

    bool touch(int id, std::string_view phase, float x, float y) override {
        if (!std::isfinite(x) || !std::isfinite(y) || id < 0) return false;
        Event::Kind kind;
        if (phase == "down") kind = Event::TouchDown;
        else if (phase == "move") kind = Event::TouchMove;
        else if (phase == "up") kind = Event::TouchUp;
        else if (phase == "cancel") kind = Event::TouchCancel;
        else return false;
        // Checked against where the fingers will be once the queued lines apply.
        bool isDown = fingerDown(id);
        if (kind == Event::TouchDown ? isDown : !isDown) return false;
        if (kind == Event::TouchDown) fingers_.push_back(id);
        if (kind == Event::TouchUp || kind == Event::TouchCancel) std::erase(fingers_, id);
        Event e{kind, id};
        e.x = x;
        e.y = y;
        devices::Queue(e);
        return true;
    }

    void reset() { fingers_.clear(); }

private:
    // A scripted pad number is a slot; the first line for it plugs in a virtual pad there.
    static bool padFor(int slot) {
        if (slot < 0 || slot >= Gamepads::kSlots) return false;
        Gamepad* p = Gamepads::inSlot(slot);
        if (!p) p = Gamepads::ConnectVirtual(slot);
        return p && p->isVirtual();
    }

    bool fingerDown(int id) const { return std::find(fingers_.begin(), fingers_.end(), id) != fingers_.end(); }

    std::vector<int> fingers_;
};

DeviceScriptSink sink;
[[maybe_unused]] const bool sinkInstalled = (SetScriptInput(&sink), true);

}  // namespace

ScriptInputSink* GetScriptInput() { return installed(); }
void SetScriptInput(ScriptInputSink* s) { installed() = s; }

namespace devices {
void ResetScript() { sink.reset(); }
}  // namespace devices

}  // namespace eng
