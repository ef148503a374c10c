// Height-field ground: rays meet the grid's triangles where they lie, a box dropped on a
// gentle slope comes to rest on it, and a grid that does not fit is refused.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "tests/physics/scene.h"

using namespace test;

namespace {

// 3 by 3 points 10 m apart from (100, 0, 200) on the ground layer; by default every height
// differs.
TerrainCollider* Field(std::vector<float> heights = {0, 1, 3, 2, 4, 5, 6, 8, 7}) {
    GameObject* g = GameObject::Create("Field");
    g->setLayer(15);
    g->transform()->setPosition({100, 0, 200});
    auto* t = g->AddComponent<TerrainCollider>();
    EXPECT_TRUE(t->SetHeights(3, 3, 10, std::move(heights)));
    return t;
}

float HeightUnder(float x, float z) {
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({x, 50, z}, Vector3::down(), hit, 100, LayerMask::Bit(15)));
    return hit.point.y;
}

}  // namespace

TEST(Terrain, RaysMeetTheGridTrianglesSplitFromCornerToCorner) {
    Field();
    struct Case {
        float x, z, height;
    };
    // Points in grid units; each square splits from (x, z) to (x + 1, z + 1), so (0.25, 0.75)
    // lies on the triangle of points (0, 0), (0, 1) and (1, 1), (0.75, 0.25) on (0, 0), (1, 1)
    // and (1, 0).
    const Case cases[] = {{1, 1, 4}, {0.5f, 0.5f, 2}, {0.25f, 0.75f, 2}, {0.75f, 0.25f, 1.5f}, {1.5f, 1.5f, 5.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.z);
        EXPECT_NEAR(HeightUnder(100 + c.x * 10, 200 + c.z * 10), c.height, 1e-3f);
    }
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({125, 50, 200}, Vector3::down(), hit, 100, LayerMask::Bit(15))) << "past the grid's edge";
}

TEST(Terrain, BoxComesToRestOnAGentleSlope) {
    Field({0, 0.5f, 1, 0.3f, 0.8f, 1.2f, 0.6f, 1, 1.5f});
    GameObject* box = Box({112, 8, 212});
    Steps(240);
    Vector3 at = box->transform()->position();
    EXPECT_NEAR(at.y, HeightUnder(at.x, at.z) + 0.5f, 0.3f);
    EXPECT_TRUE(box->GetComponent<Rigidbody>()->IsSleeping());
}

TEST(Terrain, GridThatDoesNotFitIsRefused) {
    TerrainCollider* t = Field();
    struct Case {
        int x, z;
        float cell;
        std::vector<float> heights;
    };
    const Case cases[] = {{1, 3, 10, {0, 0, 0}}, {2, 2, 10, {0, 0, 0}}, {2, 2, 0, {0, 0, 0, 0}},
                          {2, 2, 10, {0, 0, NAN, 0}}};
    for (const Case& c : cases) {
        Debug::StartCapture();
        EXPECT_FALSE(t->SetHeights(c.x, c.z, c.cell, c.heights));
        EXPECT_EQ(Debug::Captured().size(), 1u);
        Debug::StopCapture();
    }
    EXPECT_EQ(t->countX(), 3);
    EXPECT_NEAR(HeightUnder(110, 210), 4, 1e-3f);
}
