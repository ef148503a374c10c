// Driving the devices from tests: the scripted source and one headless frame.
#pragma once

#include "engine/app/script_input.h"
#include "engine/core/engine.h"

namespace test {

inline void frame() { eng::Engine::HeadlessFrames(1); }
inline eng::ScriptInputSink& script() { return *eng::GetScriptInput(); }

}  // namespace test
