// A round on a flat floor with a navigation mesh, the effect pools and a player car, stepped
// at 60 frames a second, for the police and their drivers.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/nav/navmesh.h"
#include "engine/physics/physics.h"
#include "game/GameManager.h"
#include "input/GamepadManager.h"
#include "opponents/NPC.h"
#include "vehicles/car_links.h"

namespace police_test {

class PoliceWorld : public ::testing::Test {
protected:
    GameManager* gm = nullptr;
    eng::GameObject* player = nullptr;

    void SetUp() override {
        eng::Time::setFixedDeltaTime(1.0f / 60);
        gm = eng::GameObject::Create("GameManager")->AddComponent<GameManager>();
        eng::GameObject::Create("GamepadManager")->AddComponent<GamepadManager>();
        eng::Instantiate(eng::Templates::Get("EffectPools"));
        eng::GameObject* floor = eng::GameObject::Create("Ground");
        floor->setLayer(15);
        floor->transform()->setPosition({0, -0.5f, 0});
        carlinks::AddByName<eng::BoxCollider>(floor, "BoxCollider")->setSize({800, 1, 800});
        const float h = 400;
        eng::NavMesh::Build({{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}}, {0, 2, 1, 0, 3, 2});
        seconds(1.5f);
        gm->loadingDone = true;
        gm->GameStart();
        // The player's car: a body the police chase, standing still.
        player = eng::GameObject::Create("PELAAJA");
        player->setTag("Player");
        player->setLayer(16);
        carlinks::AddByName<eng::BoxCollider>(player, "BoxCollider")->setSize({2, 1.5f, 4.5f});
        player->AddComponent<eng::Rigidbody>()->setIsKinematic(true);
        gm->CachePlayer(player);
    }

    // A police car of the template, at `at` facing +z, switched on.
    eng::GameObject* Police(eng::Vector3 at, const char* kind = "Police_Light") {
        eng::GameObject* car = eng::Instantiate(eng::Templates::Get(kind), at, eng::Quaternion::identity());
        return car;
    }
    static NPC* Driver(eng::GameObject* car) { return car->GetComponent<NPC>(); }

    static void frames(int n) { eng::Engine::HeadlessFrames(n); }
    static void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }
};

}  // namespace police_test
