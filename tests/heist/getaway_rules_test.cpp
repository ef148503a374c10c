// The getaway rules: money on board, destination bands, target time, countdown text,
// overtime loss, bag bonus, and the fail-safes of levels short of spots or destinations.
#include "engine/core/time.h"
#include "tests/heist/heist_fixture.h"

using namespace eng;
using heist_test::HeistTest;

namespace {

// Runs the round object through a getaway: GetawayStart takes a destination, moves the goal there
// and sets the money, crew and target time, after which the countdown, the overtime loss and the
// payment work on those fields. Destinations are normally made before startRound so that the round
// can list them. The tests then overwrite fields on gm to reach a given moment without playing up
// to it.
class GetawayRules : public HeistTest {
public:
    void SetUp() override {
        HeistTest::SetUp();
        spot({0, 0, 200});
        spot({0, 0, -200});
    }
};

TEST_F(GetawayRules, MoneyOnBoardGrowsWithEveryBagDelivered) {
    destination({0, 0, 100});
    // Each getaway uses up a destination, so two starts need two.
    destination({0, 0, -100});
    startRound();
    gm->GetawayStart("Bank", 2);
    EXPECT_TRUE(gm->playerCarPopulated);
    EXPECT_EQ(gm->moneyOnBoard, 2000);
    EXPECT_EQ(gm->crewOnBoard, 2);
    // Clearing the flag and setting the counts by hand stands in for three deliveries, with spots
    // still left to rob.
    gm->playerCarPopulated = false;
    gm->moneyBagsCollected = 3;
    gm->moneyBagLocations = 5;
    gm->GetawayStart("Shop", 3);
    EXPECT_EQ(gm->moneyOnBoard, 5000);
    EXPECT_EQ(gm->lastHeistStartpoint, "Shop");
}

TEST_F(GetawayRules, DestinationBandsIncludeTheirEdges) {
    struct Case {
        float distance;
        float minDist, maxDist;
        // Both edges belong to the band: 80 and 500 are found in 80-500, while 79.9 is found only
        // once the lower edge drops to 40.
        bool found;
    } cases[] = {
        {80, 80, 500, true},     {500, 80, 500, true},   {79.9f, 80, 500, false},
        {79.9f, 40, 1500, true}, {3600, 20, 3500, false}, {3500, 20, 3500, true},
    };
    startRound();
    for (const Case& c : cases) {
        GameObject* d = destination({c.distance, 0, 0});
        // The round started before this destination existed, so the list is replaced by hand and
        // holds only this row's object.
        gm->robberyEnd = {Handle<GameObject>(d)};
        EXPECT_EQ(gm->SelectRandomFromDistance(c.minDist, c.maxDist) != nullptr, c.found)
            << c.distance << " m in " << c.minDist << "-" << c.maxDist;
        Destroy(d);
        frames(1);
    }
}

TEST_F(GetawayRules, UsedDestinationLeavesTheListAndItsTag) {
    GameObject* d = destination({0, 0, 300});
    startRound();
    gm->GetawayStart("Bank", 2);
    EXPECT_TRUE(gm->robberyEnd.empty());
    // Without the tag, a later search for destinations by tag does not find this one again.
    EXPECT_FALSE(d->CompareTag("Finish"));
    ASSERT_TRUE(gm->heistGoal);
}

TEST_F(GetawayRules, TargetTimeRoundsHalfToEvenToATenth) {
    struct Case {
        // The shortest time is distance over top speed, rounded to a tenth with ties going to the
        // even digit: 125 / 100 = 1.25 gives 1.2, but 135 / 100 = 1.35 gives 1.4.
        float distance, topSpeed, shortest;
    } cases[] = {{125, 100, 1.2f}, {135, 100, 1.4f}, {300, 30, 10.0f}, {123, 100, 1.2f}};
    for (const Case& c : cases) {
        GameObject* d = destination({0, 0, c.distance});
        startRound();
        gm->currentCarTopSpeed = c.topSpeed;
        gm->GetawayStart("Bank", 2);
        EXPECT_FLOAT_EQ(gm->lyhinAika, c.shortest) << c.distance << " m at " << c.topSpeed;
        // The extra time may differ from run to run, so it is checked as a range: a shortest time
        // of 10.0 gives a target between 14 and 17.
        EXPECT_GE(gm->helpotus, 4);
        EXPECT_LE(gm->helpotus, 7);
        EXPECT_FLOAT_EQ(gm->tavoiteAika, gm->lyhinAika + gm->helpotus);
        EXPECT_EQ(goal->transform()->position(), d->transform()->position());
        Destroy(d);
        frames(1);
    }
}

TEST_F(GetawayRules, CountdownTextShowsHundredthsRoundedDown) {
    struct Case {
        float left;
        // Digits past the hundredths are cut, so 12.345 reads 12.34; two decimals are kept, as in
        // 1.50, and zero or less gives no text.
        const char* text;
    } cases[] = {{12.345f, "12.34"}, {0.05f, "0.05"}, {1.5f, "1.50"}, {0, ""}, {-3, ""}};
    destination({0, 0, 300});
    startRound();
    gm->GetawayStart("Bank", 2);
    for (const Case& c : cases) {
        // Starting the clock now with no extra time leaves exactly c.left on it.
        gm->heistStartTime = Time::time();
        gm->helpotus = 0;
        gm->lyhinAika = c.left;
        gm->CalculateTimeLeft();
        EXPECT_EQ(gm->strAikaaJaljella, c.text) << c.left;
    }
}

TEST_F(GetawayRules, OvertimeLossStepsDownToItsFloor) {
    destination({0, 0, 300});
    startRound();
    gm->GetawayStart("Bank", 2);
    // With both parts of the target time at zero, overtime begins at once.
    gm->lyhinAika = 0;
    gm->helpotus = 0;
    std::vector<int> seen{gm->moneyOnBoard};
    for (int i = 0; i < 60 * 30; ++i) {
        frames(1);
        // Only changes are recorded, so the list holds the starting sum and then one entry for
        // each step.
        if (gm->moneyOnBoard != seen.back()) seen.push_back(gm->moneyOnBoard);
    }
    // 26 steps take 26 * 73 = 1898 from 2000 and leave 102. Another full step would leave 29, so
    // the sum stops at 100 instead: 1 + 26 + 1 = 28 entries.
    ASSERT_EQ(seen.size(), 28u) << "26 steps of 73, then the floor";
    EXPECT_EQ(seen[1], 2000 - 73);
    EXPECT_EQ(seen[26], 102);
    EXPECT_EQ(seen[27], 100);
}

TEST_F(GetawayRules, BagBonusByBagsDelivered) {
    struct Case {
        int bags;
        bool freeRide;
        // The bonus stays at 60000 from 40 bags on, and a free ride pays none whatever the count.
        int bonus;
    } cases[] = {{0, false, 100}, {1, false, 500}, {13, false, 3500}, {39, false, 48000},
                 {40, false, 60000}, {55, false, 60000}, {5, true, 0}};
    for (const Case& c : cases) {
        gm->moneyBagsCollected = c.bags;
        gm->moneyMultiplier = c.bags;
        gm->omegaManMode = c.freeRide;
        EXPECT_EQ(gm->MultiplierBonari(), c.bonus) << c.bags << " bags";
    }
}

TEST_F(GetawayRules, PaymentsKeepTheNoticeByAmountAndCapTheRoundMoney) {
    startRound();
    gm->RewardPlayer(2000);
    EXPECT_EQ(gm->currentMoney, 2000);
    EXPECT_NEAR(gm->rewardNotifierTimer - Time::time(), 2.0f, 1e-4);
    gm->RewardPlayer(50);
    // The timer holds an end time, and a later, smaller payment replaces it even when that ends
    // the notice sooner.
    EXPECT_NEAR(gm->rewardNotifierTimer - Time::time(), 0.85f, 1e-4);
    gm->RewardPlayer(2000000);
    // 2050 + 2000000 would pass the limit, so the sum is held at 999999.
    EXPECT_EQ(gm->currentMoney, 999999);
}

TEST_F(GetawayRules, NoDestinationInReachPaysTheCrewAtOnce) {
    destination({0, 0, 5000});
    Destroy(goal);  // and a level without a goal object fares the same
    frames(1);
    startRound();
    gm->GetawayStart("Bank", 3);
    EXPECT_FALSE(gm->playerCarPopulated) << "no crew is left on board with nowhere to go";
    EXPECT_EQ(gm->currentMoney, 2000);
    // The bag counts as delivered although no goal was reached, so the round can still run out of
    // bags.
    EXPECT_EQ(gm->moneyBagsCollected, 1);
}

// A plain TEST without the fixture: there are no spots in this level, so the stale 7 must become 0
// and not be added to.
TEST(GetawayLevels, SpotCountBelongsToTheCurrentLevel) {
    HeistTest::frames(1);
    auto* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
    HeistTest::frames(1);
    gm->moneyBagLocations = 7;  // an earlier level's spots
    gm->loadingDone = true;
    gm->GameStart();
    EXPECT_EQ(gm->moneyBagLocations, 0);
}

}  // namespace
