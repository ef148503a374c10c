// The player's car: the hit-point hand-off, extra lives, the crash, the continue, heals and
// the stand-still nudge.
#include "tests/damage/damage_world.h"

using namespace eng;
using namespace damage_test;

namespace {

// The round gets its car template and a spawn spot above the origin before the car exists. The
// respawn and continue tests measure positions against that spot, and the final frame completes
// the hit-point hand-off.
class PlayerCar : public DamageWorld {
protected:
    Hitpoints* hp = nullptr;
    PC* pc = nullptr;
    void SetUp() override {
        DamageWorld::SetUp();
        gm->vehicles = {TemplateRef("Car_SEDAN")};
        gm->CachePlayerSpawnSpot({0, 1.2f, 0}, Quaternion::identity());
        hp = Car(true, 5);
        pc = hp->GetComponent<PC>();
        frames(1);
    }
};

// Lower execution orders run first, so PC comes before Hitpoints and both come before components
// at the default order of 0.
TEST_F(PlayerCar, StartsFromTheRoundsMaximumAndRunsBeforeTheDamageModel) {
    EXPECT_EQ(hp->hp, 5);
    EXPECT_EQ(gm->currentHitpoints, 5);
    EXPECT_TRUE(hp->silentKill);
    EXPECT_EQ(hp->gameObject()->name(), "PELAAJA");
    EXPECT_LT(pc->executionOrder(), hp->executionOrder());
    EXPECT_LT(hp->executionOrder(), 0);
}

// Of 5 points 3 are lost: the round and the car both hold 2, while damageValue and the round's
// damage total hold the 3.
TEST_F(PlayerCar, DamageReachesTheRoundInOneFrame) {
    hp->GotHit(3);  // between frames, as contacts and other components' work deliver it
    frames(1);
    EXPECT_EQ(gm->currentHitpoints, 2);
    EXPECT_EQ(hp->hp, 2);
    EXPECT_EQ(pc->damageValue, 3);
    EXPECT_EQ(gm->thisRoundPlayerDamage, 3);
}

// Each drop is measured from the hit points left by the one before it, so the second shot reads 1
// again and not the sum of 2.
TEST_F(PlayerCar, TwoSmallDropsGiveTwoSmallShakes) {
    hp->GotShot(1);
    frames(1);
    EXPECT_EQ(pc->damageValue, 1);
    seconds(0.1f);
    hp->GotShot(1);
    frames(1);
    EXPECT_EQ(pc->damageValue, 1);
    EXPECT_EQ(gm->currentHitpoints, 3);
}

TEST_F(PlayerCar, ZeroWithAnExtraLifeRespawnsWithoutACrash) {
    gm->extraLife = 1;
    // The car is moved far from the spawn spot, so finding it near x 0 and z 0 afterwards proves
    // that it was carried back.
    hp->transform()->setPosition({40, 1.2f, 40});
    // The hit exceeds the 5 points available. The surplus is dropped: the new life starts at the
    // full 5.
    hp->GotHit(10);
    frames(1);
    EXPECT_FALSE(gm->gameOver);
    EXPECT_EQ(gm->extraLife, 0);
    EXPECT_EQ(gm->currentHitpoints, 5);
    EXPECT_EQ(hp->hp, 5);
    const Vector3 at = hp->transform()->position();
    EXPECT_NEAR(at.x, 0, 0.5f);
    EXPECT_NEAR(at.z, 0, 0.5f);
    EXPECT_GT(at.y, 3.5f) << "5 m above the ground under the spawn spot";
    seconds(2.5f);  // past the landing and its cooldown
    hp->GotHit(10);
    frames(1);
    EXPECT_TRUE(gm->gameOver);
    EXPECT_TRUE(pc->crashed);
}

// Damage equal to the remaining points is enough to crash. The continue is checked after 1.5 s,
// and PrepareContinue() goes before ExtraLife(), which puts a different object in the player's
// place.
TEST_F(PlayerCar, CrashEndsTheRoundAndTheContinuePlacesANewCarFourMetresUp) {
    hp->GotHit(5);
    frames(1);
    ASSERT_TRUE(gm->gameOver);
    EXPECT_TRUE(hp->GetComponent<CarControl>()->crashed) << "CarCrash reached the car";
    EXPECT_TRUE(hp->gameObject()->activeSelf()) << "the player's car stays where it died";
    seconds(1.5f);
    ASSERT_TRUE(gm->canContinue());
    gm->PrepareContinue();
    gm->ExtraLife();
    GameObject* car = gm->getPlayer();
    ASSERT_NE(car, nullptr);
    ASSERT_NE(car, hp->gameObject());
    const Vector3 at = car->transform()->position();
    // No frame has run since the car was placed, so it has not fallen and the height can be
    // compared closely: 1.2 + 4 = 5.2.
    EXPECT_NEAR(at.y, 1.2f + 4, 1e-3f);
    EXPECT_NEAR(at.x, 0, 1e-3f);
    // The new car is the player's as at the level start: it can be driven and damaged.
    EXPECT_TRUE(car->CompareTag("Player"));
    EXPECT_EQ(car->layer(), 16);
    EXPECT_NE(car->GetComponent<PC>(), nullptr);
    ASSERT_NE(car->GetComponent<Hitpoints>(), nullptr);
    EXPECT_TRUE(car->GetComponent<Hitpoints>()->isPlayer);
}

// The three kinds of heal run one after another from 2 points: a fixed 1 gives 3, half of the 2
// missing gives 4, and the full restore gives 5. Each flag is set between frames and acted on in
// the next one.
TEST_F(PlayerCar, HealsThroughTheRoundsFlags) {
    hp->GotHit(3);
    frames(1);
    ASSERT_EQ(gm->currentHitpoints, 2);
    gm->setPointHeal(true, 1);
    frames(1);
    EXPECT_EQ(gm->currentHitpoints, 3);
    EXPECT_FALSE(gm->pointHeal);
    gm->percentualHeal = true;
    gm->healthBonusPercent = 0.5f;  // 2 missing: 1
    frames(1);
    EXPECT_EQ(gm->currentHitpoints, 4);
    gm->healthRestore = true;
    frames(1);
    EXPECT_EQ(gm->currentHitpoints, 5);
    EXPECT_EQ(pc->damageValue, 3) << "a heal is not taken for a change in the hand-off";
}

TEST_F(PlayerCar, StandingStillIsNudgedAndCallsTheHelicopterDuringAChase) {
    // The throttle is always on, so the car is held in place as if wedged against a wall.
    hp->GetComponent<Rigidbody>()->setIsKinematic(true);
    gm->AlertCops();
    const float y = hp->transform()->position().y;
    // The two waits bracket the limit: nothing may have been called at 3.9 s, and the helicopter
    // must be there by 4.2 s. AlertCops() above supplies the chase.
    seconds(3.9f);
    EXPECT_FALSE(gm->helicopters);
    seconds(0.3f);
    EXPECT_TRUE(gm->helicopters);
    EXPECT_GT(hp->transform()->position().y, y + 1.5f);
}

}  // namespace
