// Wave raises, jumps, alerts and enemy hit points from the round-start values.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "game/GameManager.h"

namespace {

// loadingDone is set before GameStart(), which puts the round at wave 1. Some tests call
// GameStart() again to return to those values midway.
class Waves : public ::testing::Test {
protected:
    GameManager* gm = nullptr;
    void SetUp() override {
        gm = eng::GameObject::Create("GameManager")->AddComponent<GameManager>();
        eng::Engine::HeadlessFrames(1);
        gm->loadingDone = true;
        gm->GameStart();
    }
    void raise(int times) {
        for (int i = 0; i < times; ++i) gm->WaveUp();
    }
};

// Enemies are the wave plus one, up to 20; obstacles equal the raises, up to 8. The fire interval
// stays at 2 for four raises, then loses 0.04875 per raise: after 8 raises it is 2 - 4 * 0.04875 =
// 1.805. After 44 it would be 0.05, so the floor of 0.06 applies.
TEST_F(Waves, OrdinaryRaisesFollowTheTable) {
    struct Row {
        int raises, wave, enemies, obstacles;
        float fireInterval;
    };
    const Row rows[] = {
        {0, 1, 2, 0, 2.0f},      {1, 2, 3, 1, 2.0f},   {4, 5, 6, 4, 2.0f},   {5, 6, 7, 5, 1.95125f},
        {8, 9, 10, 8, 1.805f},   {12, 13, 14, 8, 1.61f}, {18, 19, 20, 8, 1.3175f}, {30, 31, 20, 8, 0.7325f},
        {44, 45, 20, 8, 0.06f},  {60, 61, 20, 8, 0.06f},
    };
    int done = 0;
    for (const Row& r : rows) {
        // Rows count raises from the round start, so only the difference is added: going from row
        // 1 to row 4 raises three times.
        raise(r.raises - done);
        done = r.raises;
        EXPECT_EQ(gm->currentWave, r.wave) << r.raises;
        EXPECT_EQ(gm->maxEnemies, r.enemies) << r.raises;
        EXPECT_EQ(gm->maxObstacles, r.obstacles) << r.raises;
        EXPECT_NEAR(gm->NPCFireRate, r.fireInterval, 1e-4f) << r.raises;
    }
}

TEST_F(Waves, FirstRaiseAlertsThePoliceUnlessTheyAreOffForDebugging) {
    gm->WaveUp();
    EXPECT_TRUE(gm->cops);
    EXPECT_EQ(gm->currentPhase, GameManager::GamePhase::Chase);

    // The restart must clear the alert of the first half, or the checks below would see the old
    // one.
    gm->GameStart();
    gm->debugNoCops = true;
    gm->WaveUp();
    EXPECT_FALSE(gm->cops);
    EXPECT_EQ(gm->currentPhase, GameManager::GamePhase::Freeride);
}

// Without the card, four raises reach wave 5 with no helicopter and the fifth brings it at wave 6;
// with the card both move one wave later. The first visit lasts 11 either way, and the next one
// after a retreat lasts 12.
TEST_F(Waves, HelicopterComesAtWaveSixOrLaterWithTheDelayCard) {
    for (int delay : {0, 1}) {
        gm->GameStart();
        gm->extraDelay = delay;
        raise(4 + delay);
        EXPECT_FALSE(gm->helicopters) << delay;
        gm->WaveUp();
        EXPECT_TRUE(gm->helicopters) << delay;
        EXPECT_FLOAT_EQ(gm->helicopterDuration, 11) << delay;
        gm->RetreatHelicopters();
        gm->WaveUp();
        EXPECT_TRUE(gm->helicopters);
        EXPECT_FLOAT_EQ(gm->helicopterDuration, 12);
    }
}

// The jump sets its own limits: 10 enemies and the shortest fire interval at wave 12, where single
// raises would give 13 enemies and about 1.66. A jump to a wave below the current one leaves the
// wave alone.
TEST_F(Waves, JumpRaisesEverythingAtOnceButNeverLowersTheWave) {
    raise(2);
    gm->WaveUp(12);
    EXPECT_EQ(gm->currentWave, 12);
    EXPECT_EQ(gm->maxEnemies, 10);
    EXPECT_EQ(gm->maxObstacles, 8);
    EXPECT_FLOAT_EQ(gm->NPCFireRate, 0.06f);
    gm->currentWave = 15;
    gm->WaveUp(12);
    EXPECT_EQ(gm->currentWave, 15);
}

// Tier 1 gets tougher at wave 10, tier 2 at 15 and tier 3 at 20, so the rows sit on both sides of
// each step. Tiers 7 and 0 still get a usable value.
TEST_F(Waves, EnemyHitPointsByTierAndWaveBand) {
    struct Row {
        int tier, wave, hp;
    } rows[] = {{1, 9, 3}, {1, 10, 5}, {2, 14, 7}, {2, 15, 9}, {3, 19, 12}, {3, 20, 18}, {7, 1, 6}, {0, 25, 18}};
    for (const Row& r : rows) {
        gm->currentWave = r.wave;
        EXPECT_EQ(gm->getEnemyHP(r.tier), r.hp) << "tier " << r.tier << " wave " << r.wave;
    }
    gm->lightHitpoints = {4};  // a short table from scene data keeps its last band
    gm->currentWave = 30;
    EXPECT_EQ(gm->getEnemyHP(1), 4);
}

// Ten free moments leave the meter at 0 and not below, so five arresting calls fill it exactly. A
// full meter does not end the round yet; the sixth call does.
TEST_F(Waves, ArrestMeterNeverBanksCreditAndEndsTheRoundPastItsThreshold) {
    for (int i = 0; i < 10; ++i) gm->PoliceArresting(false);
    EXPECT_FLOAT_EQ(gm->catchMeter, 0);
    for (int i = 0; i < 5; ++i) gm->PoliceArresting(true);
    EXPECT_FALSE(gm->gameOver);
    EXPECT_FLOAT_EQ(gm->getPoliceArrestPercent(), 1);
    gm->PoliceArresting(true);
    EXPECT_TRUE(gm->gameOver);
}

TEST_F(Waves, AlertsAreIgnoredAfterTheGameOver) {
    gm->GameOver();
    gm->AlertCops();
    gm->AlertRaiders();
    EXPECT_FALSE(gm->cops);
    EXPECT_FALSE(gm->raiders);
}

TEST_F(Waves, MissingTemplatesCreateNothing) {
    gm->CreateHelicopter();
    gm->CreateHelper();
    gm->CreateDrone(gm->gameObject());
    EXPECT_EQ(gm->enemyHelicopter.get(), nullptr);
    EXPECT_EQ(gm->getEnemyBullet(3), nullptr);
}

}  // namespace
