// A round with the bullet and effect pools (few copies of each), the input manager and a
// floor, stepped at 60 frames a second; helpers for targets, walls and a bare gun turret.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "game/GameManager.h"
#include "input/GamepadManager.h"
#include "vehicles/Hitpoints.h"
#include "vehicles/car_links.h"
#include "weapons/BulletPooler.h"
#include "weapons/GunControl2.h"

namespace weapons_test {

class WeaponWorld : public ::testing::Test {
protected:
    GameManager* gm = nullptr;
    BulletPooler* pool = nullptr;

    void SetUp() override {
        eng::Time::setFixedDeltaTime(1.0f / 60);
        eng::Time::setTimeScale(1);
        gm = eng::GameObject::Create("GameManager")->AddComponent<GameManager>();
        gm->gunHeatUp = eng::TemplateRef("GunHeatUp");
        gm->gunCoolDown = eng::TemplateRef("GunCoolDown");
        eng::GameObject::Create("GamepadManager")->AddComponent<GamepadManager>();
        eng::Instantiate(eng::Templates::Get("EffectPools"));
        pool = Pool(4);
        Box("Ground", {0, -0.5f, 0}, {400, 1, 400})->setLayer(15);
        frames(1);
        gm->loadingDone = true;
        gm->GameStart();
        // The round start holds the gun as a pause toggle does, for a little under half a second.
        seconds(0.5f);
    }

    // The level's pool with `copies` of each of its templates.
    static BulletPooler* Pool(int copies) {
        eng::GameObject* go = eng::InstantiateInactive(eng::Templates::Get("BulletPooler"), {}, eng::Quaternion::identity());
        auto* p = go->GetComponent<BulletPooler>();
        p->count = copies;
        go->SetActive(true);
        return p;
    }

    static eng::GameObject* Box(const char* name, eng::Vector3 at, eng::Vector3 size, bool trigger = false) {
        eng::GameObject* go = eng::GameObject::Create(name);
        go->transform()->setPosition(at);
        auto* box = carlinks::AddByName<eng::BoxCollider>(go, "BoxCollider");
        box->setSize(size);
        box->setIsTrigger(trigger);
        return go;
    }

    // An enemy car body with the damage model and a target on the gun's layer.
    Hitpoints* Enemy(eng::Vector3 at, int hp = 50) {
        eng::GameObject* car = Box("enemy", at, {2, 1.5f, 4});
        car->setTag("Enemy");
        auto* h = car->AddComponent<Hitpoints>();
        h->hp = h->initHp = hp;
        eng::GameObject* target = Box("gunTarget", at, {2.4f, 2, 4.4f}, true);
        target->transform()->SetParent(car->transform(), true);
        target->setLayer(18);
        frames(1);
        return h;
    }

    // A turret on a car-like parent at `at`, facing +Z.
    GunControl2* Turret(int weapon, eng::Vector3 at = {0, 2, 0}) {
        eng::GameObject* car = eng::GameObject::Create("car");
        car->transform()->setPosition(at - eng::Vector3{0, 1, 0});
        eng::GameObject* turret = eng::GameObject::Create("turret");
        turret->transform()->SetParent(car->transform(), false);
        turret->transform()->setLocalPosition({0, 1, 0});
        turret->SetActive(false);
        auto* gun = turret->AddComponent<GunControl2>();
        gun->gunType = weapon;
        turret->SetActive(true);
        frames(1);
        return gun;
    }

    static void frames(int n) { eng::Engine::HeadlessFrames(n); }
    static void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }
};

}  // namespace weapons_test
