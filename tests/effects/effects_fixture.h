// Effect tests run through the engine loop at 60 frames a second of game time.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/gameobject.h"
#include "engine/data/settings.h"
#include "game/GameManager.h"

namespace effects_test {

inline void frames(int n) { eng::Engine::HeadlessFrames(n); }
inline void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

// An object switched off while its components are added and set up, as scene data does it.
template <class T>
T* AddInactive(eng::GameObject*& go, const char* name) {
    go = eng::GameObject::Create(name);
    go->SetActive(false);
    return go->AddComponent<T>();
}

// A round object with the settings store in a folder of the test's own.
inline GameManager* MakeRound() {
    auto dir = std::filesystem::temp_directory_path() / ("getaway-effects-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    eng::PlayerPrefs::SetFolder(dir.string());
    eng::PlayerPrefs::DeleteAll();
    return eng::GameObject::Create("GameManager")->AddComponent<GameManager>();
}

}  // namespace effects_test
