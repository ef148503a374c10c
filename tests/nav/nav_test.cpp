// Navigation: building from scene geometry, sampling, agents going round walls, carving.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/nav/nav.h"
#include "engine/physics/physics.h"

using namespace eng;

namespace {

GameObject* Block(const char* name, Vector3 at, Vector3 size) {
    GameObject* g = GameObject::Create(name);
    g->transform()->setPosition(at);
    g->AddComponent<BoxCollider>()->setSize(size);
    return g;
}

NavMeshBuildSettings Fine() {
    NavMeshBuildSettings s;
    s.cellSize = 0.25f;
    s.cellHeight = 0.2f;
    s.agentRadius = 0.5f;
    s.tileSize = 32;
    return s;
}

struct Field : ::testing::Test {
    void SetUp() override { Block("Ground", {0, -0.5f, 0}, {40, 1, 40}); }
};

}  // namespace

TEST_F(Field, SamplePositionFindsTheNearestMeshPoint) {
    ASSERT_TRUE(NavMesh::BuildFromScene(Fine()));
    struct Case {
        Vector3 from;
        float radius;
        bool found;
    } cases[] = {{{3, 4, 3}, 8, true}, {{3, 4, 3}, 1, false}, {{30, 0, 0}, 8, false}, {{19, 0.5f, 0}, 2, true}};
    for (const Case& c : cases) {
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(c.from, hit, c.radius, NavMesh::AllAreas), c.found) << c.from.x;
        if (c.found) {
            EXPECT_NEAR(hit.position.y, 0, 0.3f);
            EXPECT_LE(hit.distance, c.radius);
        }
    }
}

TEST_F(Field, AgentReachesAGoalRoundAWall) {
    Block("Wall", {0, 1, 0}, {2, 2, 20});
    ASSERT_TRUE(NavMesh::BuildFromScene(Fine()));
    GameObject* walker = GameObject::Create("Walker");
    walker->transform()->setPosition({-8, 0, 0});
    NavMeshAgent* agent = walker->AddComponent<NavMeshAgent>();
    agent->speed = 6;
    agent->acceleration = 20;
    ASSERT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
    Engine::HeadlessFrames(2);
    EXPECT_GT(agent->remainingDistance(), 20);  // round the wall, not through it
    EXPECT_GT(agent->desiredVelocity().magnitude(), 0.1f);
    float widest = 0;
    for (int i = 0; i < 60 * 15 && Vector3::Distance(walker->transform()->position(), {8, 0, 0}) > 0.5f; ++i) {
        Engine::HeadlessFrames(1);
        Vector3 p = walker->transform()->position();
        widest = std::max(widest, std::fabs(p.z));
        ASSERT_FALSE(std::fabs(p.x) < 1.4f && std::fabs(p.z) < 10.4f) << "walked through the wall";
    }
    EXPECT_LT(Vector3::Distance(walker->transform()->position(), {8, 0, 0}), 0.6f);
    EXPECT_GT(widest, 10);
}

TEST_F(Field, AgentWithoutPositionUpdateFollowsItsObject) {
    ASSERT_TRUE(NavMesh::BuildFromScene(Fine()));
    GameObject* car = GameObject::Create("Car");
    NavMeshAgent* agent = car->AddComponent<NavMeshAgent>();
    agent->updatePosition = false;
    agent->SetDestination({10, 0, 10});
    Engine::HeadlessFrames(3);
    EXPECT_EQ(car->transform()->position(), Vector3::zero());
    car->transform()->setPosition({5, 0, 0});
    Engine::HeadlessFrames(1);
    EXPECT_NEAR(agent->nextPosition().x, 5, 0.3f);
    Vector3 d = agent->desiredVelocity().normalized();
    EXPECT_GT(Vector3::Dot(d, Vector3{5, 0, 10}.normalized()), 0.8f);
    agent->ResetPath();
    EXPECT_FALSE(agent->hasPath());
    EXPECT_TRUE(std::isinf(agent->remainingDistance()));
}

TEST_F(Field, CarvingObstacleBlocksThePathUntilRemoved) {
    ASSERT_TRUE(NavMesh::BuildFromScene(Fine()));
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, NavMesh::AllAreas, path));
    GameObject* barrier = GameObject::Create("Barrier");
    barrier->transform()->setPosition({0, 0.5f, 0});
    NavMeshObstacle* obstacle = barrier->AddComponent<NavMeshObstacle>();
    obstacle->size = {2, 2, 44};
    obstacle->carving = true;
    Engine::HeadlessFrames(1);
    EXPECT_FALSE(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, NavMesh::AllAreas, path));
    barrier->SetActive(false);
    Engine::HeadlessFrames(1);
    EXPECT_TRUE(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, NavMesh::AllAreas, path));
}

TEST(NavBuild, UnusableInputLeavesNoMeshWithOneLine) {
    Debug::StartCapture();
    struct Case {
        std::vector<Vector3> v;
        std::vector<int> t;
    } cases[] = {{{}, {}}, {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {0, 1, 2}}, {{{0, 0, 0}, {1, 0, 0}}, {0, 1, 5}}};
    for (const Case& c : cases) EXPECT_FALSE(NavMesh::Build(c.v, c.t));
    EXPECT_EQ(Debug::CountCaptured("no usable triangles"), 3);
    EXPECT_FALSE(NavMesh::exists());
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 10));
}
