// The round object and the garage manager as "preload" makes them, with the settings store
// in the test binary's own folder; a restart makes both anew from what the disk holds.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/gameobject.h"
#include "engine/data/settings.h"
#include "game/GameManager.h"
#include "garage/UpgradeManager.h"

namespace garage_test {

class GarageTest : public ::testing::Test {
public:
    GameManager* gm = nullptr;
    UpgradeManager* um = nullptr;

    void SetUp() override {
        eng::PlayerPrefs::Save();  // the disk holds nothing of an earlier test
        makeManagers();
    }

    void makeManagers() {
        gm = eng::GameObject::Create("GameManager")->AddComponent<GameManager>();
        um = eng::GameObject::Create("UpgradeManager")->AddComponent<UpgradeManager>();
        frames(1);
    }
    // The app ends without saving and starts again: only what reached the disk is kept.
    void restart() {
        eng::Engine::Reset();
        const std::string folder = eng::PlayerPrefs::Folder();
        eng::PlayerPrefs::SetFolder(folder);
        makeManagers();
    }
    static void frames(int n) { eng::Engine::HeadlessFrames(n); }
};

}  // namespace garage_test
