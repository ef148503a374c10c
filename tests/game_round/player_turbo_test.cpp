// The turbo meter's limits, the hit point relay and the ring of recent positions.
#include "engine/core/register.h"
#include "tests/game_round/round_fixture.h"

using namespace eng;
using namespace round_test;

namespace {

// Stands in for whatever on the car answers Kill and counts the calls that get through.
class KillCounter : public Component {
public:
    int kills = 0;
    void Kill() { ++kills; }
};

}  // namespace

// Registers the method under the name "Kill", which lets KillPlayer reach it without knowing this
// type.
REGISTER_COMPONENT(KillCounter) { t.op("Kill", &KillCounter::Kill); }

TEST_F(RoundTest, TurboStartsOnlyOnAFullMeter) {
    const struct {
        float fill;
        bool accepted;
    } cases[] = {{0.0f, false}, {0.99f, false}, {1.0f, true}};
    startRound();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fill);
        // Switches off what an earlier row may have started, so that a refused start cannot pass
        // for an accepted one.
        gm->TurboBoost(false);
        gm->boostMeter = gm->boostMeterMax * c.fill;
        gm->TurboBoost(true);
        EXPECT_EQ(gm->getTurboBoost(), c.accepted);
    }
}

// Starting and keeping the boost have different limits: it takes a full meter to begin, but then
// lasts until a frame finds the meter under 7%. The meter is therefore filled first and lowered
// only once the mode is on.
TEST_F(RoundTest, BoostModeEndsBelowSevenPercent) {
    addInputManager();
    startRound();
    gm->boostMeter = gm->boostMeterMax;
    gm->TurboBoost(true);
    gm->boostMeter = gm->boostMeterMax * 0.08f;
    frames(1);
    EXPECT_TRUE(gm->turboBoost);
    gm->boostMeter = gm->boostMeterMax * 0.06f;
    frames(1);
    EXPECT_FALSE(gm->turboBoost);
}

TEST_F(RoundTest, TurboReportsBurningOnlyAboveSevenPercent) {
    gm->usingTurbo = true;
    gm->boostMeter = gm->boostMeterMax * 0.5f;
    EXPECT_TRUE(gm->getTurbo());
    gm->boostMeter = gm->boostMeterMax * 0.05f;
    EXPECT_FALSE(gm->getTurbo());
    // getTurbo does more than read: finding the meter too low, it also clears usingTurbo.
    EXPECT_FALSE(gm->usingTurbo);
    gm->boostMeter = -1;
    EXPECT_EQ(gm->getBoostPercent(), 1.0f);
}

TEST_F(RoundTest, TurboCardSetsPowerAndMeterSize) {
    const struct {
        int amount;
        int level;
        float power;
        // Level 8 adds 1.6 to the base meter of 1, and a negative amount is treated as level 0.
        float meter;
    } cases[] = {{8, 8, 8, 2.6f}, {0, 0, 0, 1}, {-3, 0, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        gm->setExtraTurbo(c.amount);
        EXPECT_EQ(gm->getExtraTurbo(), c.level);
        EXPECT_FLOAT_EQ(gm->getBoostPower(), c.power);
        EXPECT_FLOAT_EQ(gm->getBoostMax(), c.meter);
    }
}

TEST_F(RoundTest, HitPointsNeverExceedTheMaximum) {
    const struct {
        int given;
        int kept;
    } cases[] = {{9, 5}, {5, 5}, {3, 3}, {0, 0}};
    for (const auto& c : cases) {
        gm->PlayerHealth(c.given);
        EXPECT_EQ(gm->getPlayerHP(), c.kept) << c.given;
    }
    // Relies on the last row having left the hit points at 0.
    EXPECT_EQ(gm->strHealth(), "0/5");
}

TEST_F(RoundTest, HurtFlashEndsAfterItsDelay) {
    gm->ColorDamage();
    gm->PlayerHealth(4);
    EXPECT_TRUE(gm->getPlayerHurt());
    // 30 frames, enough to outlast the flash; health is reported again before the flag is read, as
    // it was before the first check.
    realSeconds(0.5f);
    gm->PlayerHealth(4);
    EXPECT_FALSE(gm->getPlayerHurt());
}

TEST_F(RoundTest, PositionRingKeepsPlacesFifteenMetresApart) {
    GameObject* car = GameObject::Create("PELAAJA");
    car->transform()->setPosition(Vector3(100, 2, 100));
    gm->CachePlayer(car);
    ASSERT_EQ(gm->trackPositions.size(), 12u);
    for (const Vector3& p : gm->trackPositions) {
        // Caching a car fills all 12 slots at once with places up to 20 m from it on each axis and
        // at its own height, so the ring has usable places before the car has moved.
        EXPECT_LE(std::abs(p.x - 100), 20.0f);
        EXPECT_LE(std::abs(p.z - 100), 20.0f);
        EXPECT_EQ(p.y, 2.0f);
    }
    // Puts every slot at the origin, so the next point is 10 m from a kept place and must be
    // dropped.
    gm->trackPositions.assign(12, Vector3(0, 0, 0));
    gm->TrackPlayer(Vector3(10, 0, 0));
    EXPECT_EQ(gm->trackIndex, 0);  // closer than 15 m to a kept place
    // The places are 100 m apart, so all 13 are kept: the first twelve fill slots 0 to 11, and the
    // thirteenth overwrites slot 0 and leaves the index at 1.
    for (int i = 1; i <= 13; ++i) gm->TrackPlayer(Vector3(100.0f * i, 0, 0));
    EXPECT_EQ(gm->trackIndex, 1);  // the thirteenth place wrapped round to the first slot
    EXPECT_EQ(gm->getPlayerRecentPos(), Vector3(1300, 0, 0));
    // Each call moves on by one slot, so after the newest place in slot 0 comes slot 1, now the
    // oldest one kept.
    EXPECT_EQ(gm->getPlayerRecentPos(), Vector3(200, 0, 0));
}

TEST_F(RoundTest, CarQueriesWithoutACar) {
    EXPECT_EQ(gm->getPlayerCurrentPos(), Vector3());
    EXPECT_EQ(gm->getPlayerVelocity(), Vector3());
    gm->calculatePlayerVelocity();
    EXPECT_EQ(gm->playerVelocity, Vector3());
    // An index outside the car list gives 0, whether too high or negative.
    EXPECT_EQ(gm->getVehicle(7), 0);
    EXPECT_EQ(gm->getVehicle(-1), 0);
}

TEST_F(RoundTest, CarDisplacementIsPerFrame) {
    startRound();
    GameObject* car = GameObject::Create("PELAAJA");
    gm->CachePlayer(car);
    // Lets the round record where the car stands, so that the next frame has a place to measure
    // from.
    frames(1);
    car->transform()->setPosition(Vector3(0, 0, 0.5f));
    frames(1);
    // Half a metre in one frame is reported as 0.5 and not as 30 m/s, so callers must not treat it
    // as a speed per second.
    EXPECT_EQ(gm->getCalculatedPlayerVelocity(), Vector3(0, 0, 0.5f));
}

TEST_F(RoundTest, KillPlayerReachesTheCarUntilTheRoundEnds) {
    startRound();
    GameObject* car = GameObject::Create("PELAAJA");
    auto* counter = car->AddComponent<KillCounter>();
    gm->CachePlayer(car);
    gm->KillPlayer();
    EXPECT_EQ(counter->kills, 1);
    gm->CarCrash();
    // No frame runs after the crash, so the relay is cut off by CarCrash itself and not by a later
    // update.
    gm->KillPlayer();
    EXPECT_EQ(counter->kills, 1);
}
