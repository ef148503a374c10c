// A round object with a player car, robbery spots and destinations made in code, driven
// through the engine loop with the settings store in a folder of the test's own.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/gameobject.h"
#include "engine/data/settings.h"
#include "engine/physics/collider.h"
#include "game/GameManager.h"
#include "game/MoneySpawnpoint.h"

namespace heist_test {

class HeistTest : public ::testing::Test {
public:
    GameManager* gm = nullptr;
    eng::GameObject* car = nullptr;
    eng::BoxCollider* carBody = nullptr;
    eng::GameObject* goal = nullptr;  // the level's goal object, moved to each destination

    void SetUp() override {
        auto dir = std::filesystem::temp_directory_path() / ("getaway-heist-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        eng::PlayerPrefs::SetFolder(dir.string());
        eng::PlayerPrefs::DeleteAll();
        gm = eng::GameObject::Create("GameManager")->AddComponent<GameManager>();
        car = eng::GameObject::Create("PELAAJA");
        car->setTag("Player");
        carBody = car->AddComponent<eng::BoxCollider>();
        goal = eng::GameObject::Create("HeistGoal");
        // Past the pause debounce of the round object's first moments.
        frames(40);
    }

    static void frames(int n) { eng::Engine::HeadlessFrames(n); }

    static eng::GameObject* spot(eng::Vector3 at) {
        eng::GameObject* s = eng::GameObject::Create("Spot");
        s->setTag("ScoreSpawnpoint");
        s->transform()->setPosition(at);
        s->AddComponent<MoneySpawnpoint>();
        return s;
    }
    static eng::GameObject* destination(eng::Vector3 at, const char* name = "Destination") {
        eng::GameObject* d = eng::GameObject::Create(name);
        d->setTag("Finish");
        d->transform()->setPosition(at);
        return d;
    }
    // The round starts with the car at the origin, as the level start leaves it.
    void startRound() {
        gm->loadingDone = true;
        gm->GameStart();
        gm->CachePlayer(car);
    }
};

}  // namespace heist_test
