// Robbery spots, the bag pool, bags and their crews: readiness by distance, crew sizes,
// boarding, withdrawal of the other bags, and crews that can never board.
#include <set>

#include "game/MoneyBag.h"
#include "game/MoneyPooler.h"
#include "game/MoneySpawner.h"
#include "game/Robber.h"
#include "tests/heist/heist_fixture.h"

using namespace eng;
using heist_test::HeistTest;

namespace {

// Puts bags on robbery spots from a pool and follows each crew until it boards, is cancelled or
// turns out to be empty. Tests that spawn create the spots first, then start the round, then build
// the pool, and only then call Spawn. A bag is found again as an active child of its spot, and the
// outcome is read from the bag, from the spot's occupied flag and from the flags on gm that the
// bags share.
class Bags : public HeistTest {
public:
    MoneyPooler* pool = nullptr;
    MoneySpawner* spawner = nullptr;

    void makePool(int robbersPerBag = 6) {
        GameObject* o = GameObject::Create("MoneyPooler");
        pool = o->AddComponent<MoneyPooler>();
        // The templates and the crew limit are set before the first frame runs, so they are in
        // place when the pool fills.
        pool->moneybag = TemplateRef("MoneyBag");
        pool->robber = TemplateRef("Robber");
        pool->maxRobbersInOneSpot = robbersPerBag;
        spawner = o->AddComponent<MoneySpawner>();
        frames(1);
    }
    static MoneyBag* bagOn(GameObject* spot) {
        for (Transform* child : spot->transform()->children())
            if (child->gameObject()->activeSelf())
                if (auto* bag = child->gameObject()->GetComponent<MoneyBag>()) return bag;
        return nullptr;
    }
};

TEST_F(Bags, SpotReadinessByDistanceToTheCar) {
    struct Case {
        float carDistance;
        int spots;
        // With two spots the limit itself counts: 40 m is ready and 39 m is not. A single spot is
        // ready even with the car on top of it.
        bool ready;
    } cases[] = {{39, 2, false}, {40, 2, true}, {0, 1, true}};
    for (const Case& c : cases) {
        std::vector<GameObject*> spots;
        for (int i = 0; i < c.spots; ++i) spots.push_back(spot({0, 0, 500.0f * i}));
        startRound();
        car->transform()->setPosition({c.carDistance, 0, 0});
        frames(1);
        EXPECT_EQ(spots[0]->GetComponent<MoneySpawnpoint>()->isReady, c.ready)
            << c.carDistance << " m with " << c.spots << " spots";
        for (GameObject* s : spots) Destroy(s);
        // The frame lets the destroyed spots go, so the next row's spot count is its own.
        frames(1);
    }
}

TEST_F(Bags, PoolHasOneBagPerSpotAndSixRobbersEach) {
    for (int i = 0; i < 4; ++i) spot({100.0f * i, 0, 100});
    startRound();
    makePool();
    EXPECT_EQ(pool->pooledMoneybags.size(), 4u);
    EXPECT_EQ(pool->pooledRobbers.size(), 24u);
    EXPECT_EQ(gm->maxActiveRobberies, 10);
}

TEST_F(Bags, EveryBagCallsACrewOfTwoOrThree) {
    GameObject* s = spot({0, 0, 100});
    startRound();
    makePool();
    std::set<size_t> sizes;
    // The crew size varies from spawn to spawn, and forty spawns give both sizes ample chance to
    // turn up.
    for (int i = 0; i < 40; ++i) {
        spawner->Spawn();
        MoneyBag* bag = bagOn(s);
        ASSERT_NE(bag, nullptr);
        sizes.insert(bag->robbers.size());
        // Cancelling clears the only spot, so the next Spawn has somewhere to put a bag.
        bag->CancelHeist();
    }
    EXPECT_EQ(sizes, (std::set<size_t>{2, 3}));
}

TEST_F(Bags, GetawayStartsWithTheLastRobberAndOtherBagsWithdrawNextFrame) {
    GameObject* a = spot({0, 0, 100});
    GameObject* b = spot({0, 0, -100});
    destination({0, 0, 300});
    startRound();
    makePool();
    spawner->Spawn();
    MoneyBag* bagA = bagOn(a);
    MoneyBag* bagB = bagOn(b);
    ASSERT_TRUE(bagA && bagB);
    // Stops one short of the full crew: a crew of three gets two picks here, a crew of two gets
    // one.
    for (int i = 0; i + 1 < bagA->robberCount; ++i) bagA->Pick();
    EXPECT_FALSE(gm->playerCarPopulated) << "one robber is still on the way";
    bagA->Pick();
    EXPECT_TRUE(gm->playerCarPopulated);
    EXPECT_EQ(gm->crewOnBoard, bagA->robberCount);
    EXPECT_EQ(gm->robberyStart.size(), 1u) << "the robbed spot left the list";
    // The other bag reacts in its own update, so right after the last pick its spot is still
    // taken.
    EXPECT_TRUE(b->GetComponent<MoneySpawnpoint>()->occupied);
    frames(1);
    EXPECT_TRUE(bagB->cancelled);
    EXPECT_FALSE(bagB->gameObject()->activeSelf());
    EXPECT_FALSE(b->GetComponent<MoneySpawnpoint>()->occupied);
    EXPECT_EQ(gm->robberyStart.front().get(), b);
}

TEST_F(Bags, CrewThatCanNeverBoardFreesTheOtherBags) {
    GameObject* a = spot({0, 0, 100});
    spot({0, 0, -100});
    startRound();
    makePool();
    spawner->Spawn();
    MoneyBag* bag = bagOn(a);
    ASSERT_NE(bag, nullptr);
    bag->OnTriggerEnter(carBody);
    EXPECT_TRUE(gm->robbersOnTheRun);
    bag->CancelHeist();  // what a robber falling out of the world does
    EXPECT_FALSE(gm->robbersOnTheRun);
}

TEST_F(Bags, DryRobberPoolWithdrawsTheBagInsteadOfWaitingForever) {
    GameObject* a = spot({0, 0, 100});
    startRound();
    // No robbers are pooled, so the crew is empty and no pick can ever complete it; the bag has to
    // cancel itself.
    makePool(0);
    spawner->Spawn();
    MoneyBag* bag = bagOn(a);
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->robberCount, 0);
    frames(1);
    EXPECT_TRUE(bag->cancelled);
    EXPECT_FALSE(a->GetComponent<MoneySpawnpoint>()->occupied);
    EXPECT_FALSE(gm->robbersOnTheRun);
}

TEST_F(Bags, RobberNearTheCarBoards) {
    // At 30 m this spot would be too near the car if there were two, but as the only one it still
    // gets a bag.
    GameObject* a = spot({0, 0, 30});
    destination({0, 0, 300});
    startRound();
    makePool();
    spawner->Spawn();
    MoneyBag* bag = bagOn(a);
    ASSERT_NE(bag, nullptr);
    bag->OnTriggerEnter(carBody);
    // Allows up to 240 frames, four seconds at 60 a second, and stops as soon as the crew is in.
    for (int i = 0; i < 240 && !gm->playerCarPopulated; ++i) frames(1);
    EXPECT_TRUE(gm->playerCarPopulated) << "the crew ran 30 m and boarded";
    for (const auto& r : bag->robbers) EXPECT_TRUE(r->GetComponent<Robber>()->gotInTheCar);
}

}  // namespace
