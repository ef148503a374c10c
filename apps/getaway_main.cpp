// The game. Until the window and renderer land it runs the start scene headless.
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/data/scene_files.h"

int main(int argc, char** argv) {
    using namespace eng;
    data::RegisterDataFolder(Application::dataPath());
    Debug::Log("getaway: no window yet; running headless for 120 frames");
    Engine::HeadlessFrames(120);
    Engine::Reset();
    return 0;
}
