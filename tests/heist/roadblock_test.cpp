// Roadblocks: the pool's copies per spot, when a roadblock goes up and where, a spot used
// once, the free-ride level without them, and the pool cleared from the round when it goes.
#include "engine/core/templates.h"
#include "game/ObstaclePooler.h"
#include "game/ObstacleSpawner.h"
#include "game/ObstacleSpawnpoint.h"
#include "opponents/CurrentVisibility.h"
#include "tests/heist/heist_fixture.h"

using namespace eng;
using namespace heist_test;

namespace {

// Lays out tagged spots, a pool of roadblock copies and a spawner, then calls Spawn() by hand and
// looks at which copies are active and where. build() has to run before anything reads pool or
// spots, and chase() then opens the round with the police out and a chosen maximum. The pool
// switches copies on rather than creating them, so placed() counts the active ones.
class Roadblocks : public HeistTest {
protected:
    ObstaclePooler* pool = nullptr;
    ObstacleSpawner* spawner = nullptr;
    std::vector<ObstacleSpawnpoint*> spots;

    void SetUp() override {
        HeistTest::SetUp();
        Templates::Register("TestBlock", [](GameObject*) {});
        Templates::Register("TestGoalEnemy", [](GameObject*) {});
    }

    void build(int count) {
        for (int i = 0; i < count; ++i) {
            GameObject* s = GameObject::Create("spot");
            s->setTag("ObstacleSpawnpoint");
            s->transform()->setPosition({100.0f * i, 0, 0});
            s->transform()->setRotation(Quaternion::Euler(0, 90, 0));
            s->AddComponent<CurrentVisibility>();
            spots.push_back(s->AddComponent<ObstacleSpawnpoint>());
        }
        GameObject* go = GameObject::Create("Roadblocks");
        // The owner stays inactive while its parts are added, so the template lists are filled in
        // before the components come to life together.
        go->SetActive(false);
        pool = go->AddComponent<ObstaclePooler>();
        pool->obstacles = {TemplateRef("TestBlock")};
        pool->goalEnemy = {TemplateRef("TestGoalEnemy")};
        spawner = go->AddComponent<ObstacleSpawner>();
        go->SetActive(true);
        frames(2);
    }

    int placed() const {
        int n = 0;
        for (const auto& c : pool->pooledObjects) n += c->activeSelf() ? 1 : 0;
        return n;
    }

    void chase(int maxObstacles) {
        startRound();
        gm->cops = true;
        gm->maxObstacles = maxObstacles;
    }
};

TEST_F(Roadblocks, ThreeSpotsMakeThreeCopiesOfEachKind) {
    build(3);
    EXPECT_EQ(pool->pooledAmount, 3);
    EXPECT_EQ(pool->pooledObjects.size(), 3u);
    EXPECT_EQ(pool->goalEnemies.size(), 3u);
    EXPECT_EQ(placed(), 0);
}

TEST_F(Roadblocks, NoneGoesUpBeforeThePoliceAreOutOrAtTheRoundsMaximum) {
    build(2);
    startRound();
    // With room for five, the missing police are what holds the roadblocks back; the second half
    // turns this round, with police out and room for none.
    gm->maxObstacles = 5;
    // Repeated, so that a single call that happens to place nothing cannot pass for the rule.
    for (int i = 0; i < 20; ++i) spawner->Spawn();
    EXPECT_EQ(placed(), 0) << "no police yet";
    gm->cops = true;
    gm->maxObstacles = 0;
    for (int i = 0; i < 20; ++i) spawner->Spawn();
    EXPECT_EQ(placed(), 0) << "at the maximum";
}

TEST_F(Roadblocks, ARoadblockStandsOnAnUnseenSpotFacingEitherWayAndEachSpotIsUsedOnce) {
    build(3);
    // Eight is more than the three spots, so the spots set the limit here and not the maximum.
    chase(8);
    spots[0]->GetComponent<CurrentVisibility>()->isVisible = true;
    frames(1);
    // The comma makes both calls the loop's body, so a frame passes after each attempt.
    for (int i = 0; i < 60; ++i) spawner->Spawn(), frames(1);
    EXPECT_EQ(placed(), 2) << "the spot on screen stays free; each other spot takes one";
    EXPECT_FALSE(spots[0]->occupied);
    for (const auto& c : pool->pooledObjects) {
        if (!c->activeSelf()) continue;
        // A placed copy hangs under its spot, which is how the test finds the spot it took.
        ObstacleSpawnpoint* under = c->transform()->parent()->gameObject()->GetComponent<ObstacleSpawnpoint>();
        ASSERT_NE(under, nullptr);
        EXPECT_TRUE(under->occupied);
        EXPECT_FALSE(under->isReady);
        EXPECT_NEAR((c->transform()->position() - under->transform()->position()).magnitude(), 0, 0.01f);
        const float yaw = c->transform()->eulerAngles().y;
        // The spots are turned to 90 degrees, so the two facings are 90 and 90 + 180 = 270.
        EXPECT_TRUE(std::abs(yaw - 90) < 1 || std::abs(yaw - 270) < 1) << yaw;
    }
    EXPECT_EQ(gm->currentObstacles, 2);
    // A cooled-down spot is ready again once it is off screen.
    spots[1]->Cooldown();
    // The cooldown is in seconds, hence 60 frames for each, with 5 more as a margin.
    frames(static_cast<int>(spots[1]->cooldown * 60) + 5);
    EXPECT_TRUE(spots[1]->isReady);
}

TEST_F(Roadblocks, FreeRideHasNoneAndAPoolThatRemovedItselfIsNoLongerTheLevels) {
    // Set before build(), because the pool reads the mode as it starts up.
    gm->omegaManMode = true;
    build(2);
    EXPECT_EQ(ObstaclePooler::current.get(), nullptr);
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("ObstacleSpawnpoint").empty());
    // Back to a normal level, so the second pool goes because it has no obstacles and no spots,
    // not because of the mode.
    gm->omegaManMode = false;
    GameObject* empty = GameObject::Create("EmptyPool");
    empty->AddComponent<ObstaclePooler>();
    frames(1);
    EXPECT_EQ(ObstaclePooler::current.get(), nullptr);
}

}  // namespace
