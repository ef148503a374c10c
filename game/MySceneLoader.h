// Every scene change the game asks for: through the blank scene, which resets the sound and
// then loads the target, so no scene change starts from a half-torn level.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/scene.h"

class MySceneLoader {
public:
    // Stores the target under "NextLevel", starts the transition and blackout, loads "blankLoader".
    static void LoadLevel(std::string_view skene);
    // The active scene again, through the blank scene; no transition glitch.
    static void Reload();
    static void Blacken();
    static void LoadLevelDirectly(std::string_view skene);
    static std::shared_ptr<eng::AsyncOperation> LoadLevelAsync(std::string_view skene);
    static std::string loadedLevelName();

    // A scene name kept in the settings store, when it names a known scene of more than one
    // character; otherwise `fallback` (an unknown name logs one line).
    static std::string StoredScene(std::string_view key, std::string_view fallback);
};
