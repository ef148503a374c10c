// Ray casts, shape casts and overlaps: masks, the trigger choice, casts starting inside.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/mathf.h"
#include "tests/physics/scene.h"

using namespace test;

namespace {

// Casts rays and shapes at box colliders and checks which ones are met, how far away and with what
// normal. Tests on the Walls fixture share a row of four walls along +x and vary the mask, the
// trigger choice and the starting point. The remaining tests build their own scene: one sends rays
// at a very large box, level and tilted, the other moves a collider between queries.
GameObject* Wall(const char* name, float x, int layer, bool trigger) {
    GameObject* g = GameObject::Create(name);
    g->setLayer(layer);
    g->transform()->setPosition({x, 0, 0});
    BoxCollider* b = g->AddComponent<BoxCollider>();
    b->setSize({1, 4, 4});
    b->setIsTrigger(trigger);
    return g;
}

// Walls are 1 thick with gaps of 1 between them, so from the origin a wall at x is met at x - 0.5.
// The trigger and "Far" share layer 0, so a mask alone cannot tell them apart; "Ignored" is on
// layer 2, which the default ray mask leaves out.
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
        // The third row differs from the second only in its mask: with all layers let in, the wall
        // on layer 2 at 4.5 comes before "Ground" at 6.5.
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
    // The first wall begins at 2.5, beyond a reach of 2.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 2.0f));
    // A direction of zero length hits nothing, however long the reach.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 100.0f));
}

TEST_F(Walls, RaycastAllIsSortedAndHonoursTheMask) {
    auto hits = Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 100, Physics::DefaultRaycastLayers,
                                    QueryTriggerInteraction::Collide);
    // Three of the four walls: triggers are asked for, but the default mask drops "Ignored".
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
    // From x = 7 the face of "Far" at 8.5 is 1.5 away, and the sphere touches it one radius
    // sooner: 1.5 - 0.3 = 1.2.
    EXPECT_NEAR(hit.distance, 1.2f, 0.05f);
    ASSERT_TRUE(Physics::BoxCast({7, 0, 0}, {0.2f, 0.2f, 0.2f}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Far");
    // The box reaches 0.2 ahead of its centre, hence 1.5 - 0.2 = 1.3.
    EXPECT_NEAR(hit.distance, 1.3f, 0.05f);
}

TEST_F(Walls, OverlapsFindCollidersOnTheMask) {
    // Sorted by name, so that the tests do not depend on the order in which colliders are
    // returned.
    auto names = [](std::vector<Collider*> cs) {
        std::vector<std::string> n;
        for (Collider* c : cs) n.push_back(c->gameObject()->name());
        std::sort(n.begin(), n.end());
        return n;
    };
    // The sphere spans x = 4.8 to 7.2 and touches both walls. With no mask given, an overlap
    // includes layer 2, unlike the rays above.
    EXPECT_EQ(names(Physics::OverlapSphere({6, 0, 0}, 1.2f)), (std::vector<std::string>{"Ground", "Ignored"}));
    EXPECT_EQ(names(Physics::OverlapSphere({3, 0, 0}, 0.5f, Physics::AllLayers, QueryTriggerInteraction::Ignore)),
              std::vector<std::string>{});
    EXPECT_EQ(names(Physics::OverlapSphere({3, 0, 0}, 0.5f)), std::vector<std::string>{"Trigger"});
    // The box spans x = 6.8 to 9.2 and so touches "Ground" too; the mask for layer 0 is what
    // leaves only "Far".
    EXPECT_EQ(names(Physics::OverlapBox({8, 0, 0}, {1.2f, 1, 1}, Quaternion::identity(), LayerMask::Bit(0))),
              std::vector<std::string>{"Far"});
}

// Far from a big box's middle a loose convex ray test drifts by centimetres and may turn
// the normal over; rays meet boxes exactly.
TEST(Queries, RaysMeetLargeBoxesExactly) {
    struct Case {
        Vector3 euler;  // of the box
        Vector3 from;
        float distance;
        Vector3 normal;
    };
    const float s = Mathf::Sin(20 * Mathf::Deg2Rad), c = Mathf::Cos(20 * Mathf::Deg2Rad);
    // Over the level box the distance is simply the starting height. On the slope the top face has
    // y = x * s / c, which at x = -900 is about -327.6, so a ray from y = 2 travels about 329.6.
    const Case cases[] = {{{0, 0, 0}, {0, 1, 0}, 1, {0, 1, 0}},
                          {{0, 0, 0}, {700, 1, -1400}, 1, {0, 1, 0}},
                          {{0, 0, 0}, {1490, 0.25f, 1490}, 0.25f, {0, 1, 0}},
                          {{0, 0, 20}, {-900, 2, 0}, 2 + 900 * s / c, {-s, c, 0}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "from " << k.from.x << ", " << k.from.z);
        Engine::Reset();
        GameObject* g = GameObject::Create("Ground");
        g->transform()->setEulerAngles(k.euler);
        // Lowers the box by half its height along its own up direction, so that the top face
        // passes through the origin at any tilt.
        g->transform()->setPosition(g->transform()->rotation() * Vector3{0, -0.5f, 0});
        g->AddComponent<BoxCollider>()->setSize({3000, 1, 3000});
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(k.from, {0, -1, 0}, hit, 1000));
        EXPECT_NEAR(hit.distance, k.distance, 1e-3f);
        // For unit vectors the product is 1 only when they point the same way; a normal turned
        // over would give -1.
        EXPECT_NEAR(Vector3::Dot(hit.normal, k.normal), 1, 1e-4f);
    }
}

TEST(Queries, MovedCollidersAreFoundWhereTheyAreNow) {
    GameObject* w = GameObject::Create("Mover");
    w->AddComponent<SphereCollider>();
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    w->transform()->setPosition({20, 0, 0});
    // Hands the new position to the physics world before the next query.
    Physics::SyncTransforms();
    // The old place must be empty as well, not just the new one filled.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_TRUE(Physics::Raycast({20, 5, 0}, {0, -1, 0}, hit));
}
