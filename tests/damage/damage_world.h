// A round with the effect pools, the input manager, a floor and cars from the car templates
// carrying the damage model, stepped at 60 frames a second.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "game/GameManager.h"
#include "input/GamepadManager.h"
#include "vehicles/CarControl.h"
#include "vehicles/Hitpoints.h"
#include "vehicles/PC.h"
#include "vehicles/car_links.h"
#include "weapons/ScorePooler.h"

namespace damage_test {

class DamageWorld : public ::testing::Test {
protected:
    GameManager* gm = nullptr;

    void SetUp() override {
        eng::Time::setFixedDeltaTime(1.0f / 60);
        gm = eng::GameObject::Create("GameManager")->AddComponent<GameManager>();
        eng::GameObject::Create("GamepadManager")->AddComponent<GamepadManager>();
        eng::Instantiate(eng::Templates::Get("EffectPools"));
        eng::Templates::Register("DamageTestCoin", [](eng::GameObject* coin) { coin->AddComponent<eng::Rigidbody>(); });
        eng::GameObject* coins = eng::GameObject::Create("Coins");
        coins->SetActive(false);
        coins->AddComponent<ScorePooler>()->money = eng::TemplateRef("DamageTestCoin");
        coins->SetActive(true);
        eng::GameObject* floor = eng::GameObject::Create("Ground");
        floor->setLayer(15);
        floor->transform()->setPosition({0, -0.5f, 0});
        carlinks::AddByName<eng::BoxCollider>(floor, "BoxCollider")->setSize({400, 1, 400});
        // Game time starts past the first hit cooldown, as it is by the time a level is entered.
        seconds(1.5f);
        gm->loadingDone = true;
        gm->GameStart();
    }

    // A car from its template, which carries the damage model; the player's car also gets PC.
    Hitpoints* Car(bool player, int hitpoints, eng::Vector3 at = {0, 1.2f, 0}) {
        eng::GameObject* go = eng::InstantiateInactive(eng::Templates::Get("Car_SEDAN"), at, eng::Quaternion::identity());
        go->GetComponent<CarControl>()->isPlayer = player;
        auto* hp = go->GetComponent<Hitpoints>();
        hp->hp = hitpoints;
        hp->isPlayer = player;
        if (player) {
            go->setLayer(16);
            go->AddComponent<PC>();
            gm->CachePlayer(go);
        }
        go->SetActive(true);
        frames(1);
        return hp;
    }

    static void frames(int n) { eng::Engine::HeadlessFrames(n); }
    static void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }

    // A contact from an object on `layer` at `speed` metres per second.
    static void Crash(Hitpoints* car, float speed, int layer = 0) {
        eng::GameObject* other = eng::GameObject::Create("obstacle");
        other->setLayer(layer);
        eng::Collision c;
        c.gameObject = other;
        c.transform = other->transform();
        c.relativeVelocity = {0, 0, speed};
        eng::Engine::SendCollision(car->gameObject(), eng::Engine::Phase::Enter, c);
        eng::Destroy(other);
    }
};

}  // namespace damage_test
