// Ray casts, shape casts and overlaps: masks, the trigger choice, casts starting inside.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/physics/scene.h"

using namespace test;

namespace {

GameObject* Wall(const char* name, float x, int layer, bool trigger) {
    GameObject* g = GameObject::Create(name);
    g->setLayer(layer);
    g->transform()->setPosition({x, 0, 0});
    BoxCollider* b = g->AddComponent<BoxCollider>();
    b->setSize({1, 4, 4});
    b->setIsTrigger(trigger);
    return g;
}

struct Walls : ::testing::Test {
    void SetUp() override {
        Wall("Trigger", 3, 0, true);
        Wall("Ignored", 5, 2, false);
        Wall("Ground", 7, 15, false);
        Wall("Far", 9, 0, false);
    }
};

}  // namespace

TEST_F(Walls, RayCastMasksAndTriggerChoice) {
    struct Case {
        uint32_t mask;
        QueryTriggerInteraction triggers;
        const char* first;
        float distance;
    } cases[] = {
        {Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, "Trigger", 2.5f},
        {Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore, "Ground", 6.5f},
        {Physics::AllLayers, QueryTriggerInteraction::Ignore, "Ignored", 4.5f},
        {LayerMask::Bit(15), QueryTriggerInteraction::Collide, "Ground", 6.5f},
        {LayerMask::Bit(0), QueryTriggerInteraction::Ignore, "Far", 8.5f},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100, c.mask, c.triggers)) << c.first;
        EXPECT_EQ(hit.gameObject()->name(), c.first);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.x, -1, 1e-3f);
        EXPECT_NEAR(hit.point.x, c.distance, 1e-3f);
    }
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 2.0f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 100.0f));
}

TEST_F(Walls, RaycastAllIsSortedAndHonoursTheMask) {
    auto hits = Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 100, Physics::DefaultRaycastLayers,
                                    QueryTriggerInteraction::Collide);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject()->name(), "Trigger");
    EXPECT_EQ(hits[1].gameObject()->name(), "Ground");
    EXPECT_EQ(hits[2].gameObject()->name(), "Far");
}

TEST_F(Walls, CastsStartingInsideIgnoreThatCollider) {
    RaycastHit hit;
    struct Case {
        const char* kind;
        bool found;
    };
    // From inside "Ground" (x = 7) toward +x: only "Far" is hit.
    ASSERT_TRUE(Physics::Raycast({7, 0, 0}, {1, 0, 0}, hit, 100));
    EXPECT_EQ(hit.gameObject()->name(), "Far");
    ASSERT_TRUE(Physics::SphereCast({7, 0, 0}, 0.3f, {1, 0, 0}, hit, 100));
    EXPECT_EQ(hit.gameObject()->name(), "Far");
    EXPECT_NEAR(hit.distance, 1.2f, 0.05f);
    ASSERT_TRUE(Physics::BoxCast({7, 0, 0}, {0.2f, 0.2f, 0.2f}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Far");
    EXPECT_NEAR(hit.distance, 1.3f, 0.05f);
}

TEST_F(Walls, OverlapsFindCollidersOnTheMask) {
    auto names = [](std::vector<Collider*> cs) {
        std::vector<std::string> n;
        for (Collider* c : cs) n.push_back(c->gameObject()->name());
        std::sort(n.begin(), n.end());
        return n;
    };
    EXPECT_EQ(names(Physics::OverlapSphere({6, 0, 0}, 1.2f)), (std::vector<std::string>{"Ground", "Ignored"}));
    EXPECT_EQ(names(Physics::OverlapSphere({3, 0, 0}, 0.5f, Physics::AllLayers, QueryTriggerInteraction::Ignore)),
              std::vector<std::string>{});
    EXPECT_EQ(names(Physics::OverlapSphere({3, 0, 0}, 0.5f)), std::vector<std::string>{"Trigger"});
    EXPECT_EQ(names(Physics::OverlapBox({8, 0, 0}, {1.2f, 1, 1}, Quaternion::identity(), LayerMask::Bit(0))),
              std::vector<std::string>{"Far"});
}

TEST(Queries, MovedCollidersAreFoundWhereTheyAreNow) {
    GameObject* w = GameObject::Create("Mover");
    w->AddComponent<SphereCollider>();
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    w->transform()->setPosition({20, 0, 0});
    Physics::SyncTransforms();
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_TRUE(Physics::Raycast({20, 5, 0}, {0, -1, 0}, hit));
}
