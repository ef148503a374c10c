// Navigation: building from scene geometry, sampling, agents going round walls, carving.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/nav/nav.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/physics.h"

using namespace eng;

namespace {

// Makes a box collider centred on the given position, with its extent set on the collider and not
// through the transform's scale. The mesh is built from scene geometry, so a block has to exist
// before BuildFromScene runs.
GameObject* Block(const char* name, Vector3 at, Vector3 size) {
    GameObject* g = GameObject::Create(name);
    g->transform()->setPosition(at);
    g->AddComponent<BoxCollider>()->setSize(size);
    return g;
}

// The agent radius is two whole cells (0.5 / 0.25). The wall test's limits of 1.4 and 10.4 rest on
// this radius, so change them together.
NavMeshBuildSettings Fine() {
    NavMeshBuildSettings s;
    s.cellSize = 0.25f;
    s.cellHeight = 0.2f;
    s.agentRadius = 0.5f;
    s.tileSize = 32;
    return s;
}

struct Field : ::testing::Test {
    // The ground's centre is at y -0.5 and it is 1 thick, so its top lies at y 0; it spans -20 to
    // 20 in x and z. No mesh is built here, which lets each test add its walls first.
    void SetUp() override { Block("Ground", {0, -0.5f, 0}, {40, 1, 40}); }
};

}  // namespace

TEST_F(Field, SamplePositionFindsTheNearestMeshPoint) {
    ASSERT_TRUE(NavMesh::BuildFromScene(Fine()));
    // The first two rows start 4 m above the ground, within a radius of 8 but not of 1. The third
    // is 10 m beyond the edge at x 20, out of reach of 8. The last lies near the edge but still
    // over the mesh.
    struct Case {
        Vector3 from;
        float radius;
        bool found;
    } cases[] = {{{3, 4, 3}, 8, true}, {{3, 4, 3}, 1, false}, {{30, 0, 0}, 8, false}, {{19, 0.5f, 0}, 2, true}};
    for (const Case& c : cases) {
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(c.from, hit, c.radius, NavMesh::AllAreas), c.found) << c.from.x;
        if (c.found) {
            // The mesh's height is only as fine as the 0.2 cell height, hence the tolerance.
            EXPECT_NEAR(hit.position.y, 0, 0.3f);
            EXPECT_LE(hit.distance, c.radius);
        }
    }
}

TEST_F(Field, AgentReachesAGoalRoundAWall) {
    // The wall covers x -1 to 1 and z -10 to 10, leaving 10 m of ground free at either end.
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
    // The straight line is 16 m. Round a corner at about (1.5, 10.5) the way is roughly 12.3 + 3 +
    // 12.3 = 27.6 m, so 20 tells the two apart.
    EXPECT_GT(agent->remainingDistance(), 20);  // round the wall, not through it
    EXPECT_GT(agent->desiredVelocity().magnitude(), 0.1f);
    float widest = 0;
    for (int i = 0; i < 60 * 15 && Vector3::Distance(walker->transform()->position(), {8, 0, 0}) > 0.5f; ++i) {
        Engine::HeadlessFrames(1);
        Vector3 p = walker->transform()->position();
        widest = std::max(widest, std::fabs(p.z));
        // The wall's half sizes, 1 and 10, plus the agent radius of 0.5 give 1.5 and 10.5; 0.1 is
        // allowed for cut corners.
        ASSERT_FALSE(std::fabs(p.x) < 1.4f && std::fabs(p.z) < 10.4f) << "walked through the wall";
    }
    EXPECT_LT(Vector3::Distance(walker->transform()->position(), {8, 0, 0}), 0.6f);
    EXPECT_GT(widest, 10);
}

TEST_F(Field, AgentWithoutPositionUpdateFollowsItsObject) {
    ASSERT_TRUE(NavMesh::BuildFromScene(Fine()));
    GameObject* car = GameObject::Create("Car");
    NavMeshAgent* agent = car->AddComponent<NavMeshAgent>();
    // The agent still plans and steers, but no longer writes its position to the object. The
    // object leads: it stays at zero until the test moves it, and the agent then takes up the new
    // place.
    agent->updatePosition = false;
    agent->SetDestination({10, 0, 10});
    Engine::HeadlessFrames(3);
    EXPECT_EQ(car->transform()->position(), Vector3::zero());
    car->transform()->setPosition({5, 0, 0});
    Engine::HeadlessFrames(1);
    EXPECT_NEAR(agent->nextPosition().x, 5, 0.3f);
    Vector3 d = agent->desiredVelocity().normalized();
    // From (5, 0, 0) the goal lies along (5, 0, 10); a dot product of 0.8 allows about 37 degrees
    // either side.
    EXPECT_GT(Vector3::Dot(d, Vector3{5, 0, 10}.normalized()), 0.8f);
    agent->ResetPath();
    EXPECT_FALSE(agent->hasPath());
    // Without a path the remaining distance is infinite, not 0, so it can't be mistaken for having
    // arrived.
    EXPECT_TRUE(std::isinf(agent->remainingDistance()));
}

TEST_F(Field, AgentsTheirCarsNudgeAlongAWindingWayKeepTheirWholePaths) {
    // Walls across the field, open at alternate ends: the way from one corner to the other
    // winds through every lane. Ten cars on it ask more of the crowd's planning than one
    // frame gives, so a path asked for anew each frame would never be whole.
    for (int i = 0; i < 6; ++i) {
        // The walls stand at z -15, -9, -3, 3, 9 and 15. Each is 35 long on a field 40 wide:
        // shifted to x -2.5 it leaves 5 m open at the +x end, shifted to 2.5 at the -x end.
        const float z = -15 + 6.0f * i, x = i % 2 ? 2.5f : -2.5f;
        Block("Wall", {x, 1, z}, {35, 2, 1});
    }
    ASSERT_TRUE(NavMesh::BuildFromScene(Fine()));
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 10; ++i) {
        GameObject* car = GameObject::Create("Car");
        car->transform()->setPosition({-18 + 3.0f * i, 0, -18});
        NavMeshAgent* agent = car->AddComponent<NavMeshAgent>();
        agent->updatePosition = false;
        ASSERT_TRUE(agent->SetDestination({18, 0, 18}));
        agents.push_back(agent);
    }
    dtCrowd* crowd = NavWorld::get().crowd();
    // A path is whole when its request is settled and its corridor ends on the goal's own polygon.
    // A corridor that stops short, as while planning is still under way, fails the second check.
    auto whole = [&](NavMeshAgent* agent) {
        const dtCrowdAgent* ag = crowd->getAgent(agent->state()->index);
        return ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->corridor.getLastPoly() == ag->targetRef;
    };
    auto allWhole = [&] { return std::all_of(agents.begin(), agents.end(), whole); };
    for (int i = 0; i < 30 && !allWhole(); ++i) Engine::HeadlessFrames(1);
    ASSERT_TRUE(allWhole()) << "the ways are planned within half a second";
    EXPECT_GT(crowd->getAgent(agents[0]->state()->index)->corridor.getPathCount(), 32) << "a long way";
    // The cars drive along their ways, as the AI's cars do, each moving its agent each frame.
    for (int frame = 0; frame < 60; ++frame) {
        for (NavMeshAgent* agent : agents) {
            Transform* t = agent->transform();
            Vector3 next = agent->steeringTarget() - t->position();
            // Height is dropped so that the car stays level and the full 0.2 m step goes along the
            // ground.
            next.y = 0;
            t->setPosition(t->position() + next.normalized() * 0.2f);
        }
        Engine::HeadlessFrames(1);
        for (size_t i = 0; i < agents.size(); ++i)
            ASSERT_TRUE(whole(agents[i])) << "car " << i << ", frame " << frame << ": its path was dropped";
    }
    // Sixty steps of 0.2 m make 12 m, and the first car's lane runs straight for over 30 m, so it
    // must end more than 10 m from its start.
    EXPECT_GT(Vector3::Distance(agents[0]->transform()->position(), {-18, 0, -18}), 10) << "and the cars went their way";
}

TEST_F(Field, AgentsTheirCarsMoveAreNotPushedOffTheirWayByTheirNeighbours) {
    // Two cars side by side, both bound for the far end: each one's wish is straight on.
    ASSERT_TRUE(NavMesh::BuildFromScene(Fine()));
    std::vector<NavMeshAgent*> agents;
    for (float x : {-3.0f, 3.0f}) {
        GameObject* car = GameObject::Create("Car");
        car->transform()->setPosition({x, 0, -15});
        NavMeshAgent* agent = car->AddComponent<NavMeshAgent>();
        agent->updatePosition = false;
        // The cars are 6 m apart, so two radii of 2.5 leave 1 m between them, close enough for
        // avoidance to matter.
        agent->radius = 2.5f;
        ASSERT_TRUE(agent->SetDestination({x, 0, 15}));
        agents.push_back(agent);
    }
    Engine::HeadlessFrames(3);
    for (NavMeshAgent* agent : agents) {
        const Vector3 wish = agent->desiredVelocity();
        // Checked first because a zero wish has no direction to compare.
        ASSERT_GT(wish.magnitude(), 0.1f);
        EXPECT_GT(Vector3::Dot(wish.normalized(), Vector3::forward()), 0.98f) << "pushed aside: " << wish.x;
    }
}

TEST_F(Field, CarvingObstacleBlocksThePathUntilRemoved) {
    ASSERT_TRUE(NavMesh::BuildFromScene(Fine()));
    NavMeshPath path;
    // Shows that the way is open beforehand, so the later failure can be put down to the obstacle.
    ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, NavMesh::AllAreas, path));
    GameObject* barrier = GameObject::Create("Barrier");
    barrier->transform()->setPosition({0, 0.5f, 0});
    NavMeshObstacle* obstacle = barrier->AddComponent<NavMeshObstacle>();
    // At 44 long it overreaches the 40 m ground, leaving no way round either end.
    obstacle->size = {2, 2, 44};
    obstacle->carving = true;
    // Carving takes effect as frames run, so one must pass before the path is asked for again,
    // here and after the barrier is switched off.
    Engine::HeadlessFrames(1);
    EXPECT_FALSE(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, NavMesh::AllAreas, path));
    barrier->SetActive(false);
    Engine::HeadlessFrames(1);
    EXPECT_TRUE(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, NavMesh::AllAreas, path));
}

TEST(NavBuild, UnusableInputLeavesNoMeshWithOneLine) {
    Debug::StartCapture();
    // In order: no input at all, three points on one line that enclose no area, and an index of 5
    // where only two vertices exist. Each must fail and log its line once, hence the count of 3.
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
