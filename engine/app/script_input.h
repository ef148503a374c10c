// Scripted device input for headless runs: the headless runner and tests feed key, pad,
// mouse and touch events through this sink, which the device layer installs.
#pragma once

#include <string_view>

namespace eng {

class ScriptInputSink {
public:
    virtual ~ScriptInputSink() = default;
    // Key names as the device layer names keys ("space", "left", "a", "escape", ...).
    // Each returns false when the name is not known (the runner then reports the line).
    virtual bool key(std::string_view name, bool down) = 0;
    virtual bool padButton(int pad, std::string_view button, bool down) = 0;
    virtual bool padAxis(int pad, std::string_view axis, float value) = 0;
    virtual void mouseMove(float x, float y) = 0;
    virtual bool mouseButton(int button, bool down) = 0;
    // phase: "down", "move" or "up"; x, y in pixels from the bottom-left corner.
    virtual bool touch(int id, std::string_view phase, float x, float y) = 0;
};

// The installed sink, or null when no device layer is linked.
ScriptInputSink* GetScriptInput();
void SetScriptInput(ScriptInputSink* sink);

}  // namespace eng
