// A small world for car tests: the round object, ground boxes with ground tags, and cars
// made from the car templates, stepped through the engine loop at 60 frames a second.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/mathf.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "game/GameManager.h"
#include "vehicles/CarControl.h"
#include "vehicles/car_links.h"

namespace cartest {

class CarWorld : public ::testing::Test {
protected:
    GameManager* gm = nullptr;

    void SetUp() override {
        eng::Time::setFixedDeltaTime(1.0f / 60);
        gm = eng::GameObject::Create("GameManager")->AddComponent<GameManager>();
    }

    // A static box on the ground layer; its top face is at `top`.
    eng::GameObject* Ground(eng::Vector3 centre, eng::Vector3 size, const char* tag = "Ground", eng::Vector3 euler = {}) {
        eng::GameObject* go = eng::GameObject::Create(tag);
        go->setTag(eng::Name(tag));
        go->setLayer(15);
        go->transform()->setPosition(centre);
        go->transform()->setEulerAngles(euler);
        carlinks::AddByName<eng::BoxCollider>(go, "BoxCollider")->setSize(size);
        return go;
    }
    // The wide floor, top at 0, made the way `floorKind` says: one box, a height field as the
    // levels' terrain, or road slabs as the levels' roads (over the middle and round the
    // parking spot at (300, 600)).
    enum class FloorKind { Box, HeightField, RoadSlabs };
    FloorKind floorKind = FloorKind::Box;
    eng::GameObject* Floor(const char* tag = "Ground") {
        switch (floorKind) {
            case FloorKind::Box: return Ground({0, -0.5f, 0}, {2000, 1, 2000}, tag);
            case FloorKind::HeightField: {
                eng::GameObject* go = eng::GameObject::Create(tag);
                go->setTag(eng::Name(tag));
                go->setLayer(15);
                go->transform()->setPosition({-1000, 0, -1000});
                carlinks::AddByName<eng::TerrainCollider>(go, "TerrainCollider")
                    ->SetHeights(101, 101, 20, std::vector<float>(101 * 101, 0.0f));
                return go;
            }
            case FloorKind::RoadSlabs: {
                eng::GameObject* first = nullptr;
                auto slab = [&](float x, float z) {
                    eng::GameObject* go = Ground({x, -0.3f, z}, {12, 0.6f, 8}, tag);
                    if (!first) first = go;
                };
                for (float z = -236; z <= 236; z += 8)
                    for (float x = -234; x <= 234; x += 12) slab(x, z);
                for (float z = 580; z <= 620; z += 8)
                    for (float x = 282; x <= 318; x += 12) slab(x, z);
                return first;
            }
        }
        return nullptr;
    }
    static constexpr FloorKind kFloorKinds[] = {FloorKind::Box, FloorKind::HeightField, FloorKind::RoadSlabs};
    static const char* FloorName(FloorKind k) {
        return k == FloorKind::Box ? "box floor" : k == FloorKind::HeightField ? "height field" : "road slabs";
    }

    // A car from a template, standing on the ground at `at` and facing +Z.
    CarControl* Car(const char* templateName = "Car_SEDAN", eng::Vector3 at = {0, 1.2f, 0}, bool player = true) {
        eng::GameObject* original = eng::Templates::Get(templateName);
        EXPECT_NE(original, nullptr) << templateName;
        if (!original) return nullptr;
        eng::GameObject* go = eng::InstantiateInactive(original, at, eng::Quaternion::identity());
        CarControl* car = go->GetComponent<CarControl>();
        car->isPlayer = player;
        go->SetActive(true);
        return car;
    }

    static void Run(float seconds) { eng::Engine::HeadlessFrames(static_cast<int>(seconds * 60 + 0.5f)); }
    // Runs until `done` holds or the time is up; returns the seconds it took (or -1).
    template <class F>
    static float RunUntil(float maxSeconds, F&& done) {
        for (int i = 0; i < static_cast<int>(maxSeconds * 60); ++i) {
            eng::Engine::HeadlessFrames(1);
            if (done()) return (i + 1) / 60.0f;
        }
        return -1;
    }
    static float ForwardSpeed(const CarControl* c) { return c->localVelocity.z; }
};

}  // namespace cartest
