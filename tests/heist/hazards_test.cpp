// The edges of the world: the kill height and its first check, no kill between a wreck and
// a continue, the kill volume once per level, the pull-back band and the turn-back edge.
#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "game/BorderObstacle.h"
#include "game/KillZones.h"
#include "tests/heist/heist_fixture.h"

using namespace eng;
using namespace heist_test;

namespace {

// Counts the "Kill" messages the car receives.
class KillCount : public Component {
public:
    // Counts without destroying the car, so a test can go on and see whether a second kill comes.
    int kills = 0;
    void Kill() { ++kills; }
};

}  // namespace

// Ties the message name to the method, so a sender that knows only the name can reach it.
REGISTER_COMPONENT(KillCount) { t.op("Kill", &KillCount::Kill); }

namespace {

// Gives the fixture's car a kill counter and a body, and builds trigger volumes that the tests
// move the car in and out of by setting its position.
class Hazards : public HeistTest {
protected:
    KillCount* count = nullptr;
    Rigidbody* body = nullptr;

    void SetUp() override {
        HeistTest::SetUp();
        count = car->AddComponent<KillCount>();
        body = car->AddComponent<Rigidbody>();
        // With gravity on, the car would sink between checks and the heights set by the tests
        // would not hold.
        body->setUseGravity(false);
        startRound();
    }

    template <class T>
    static T* Volume(Vector3 at, Vector3 size, Quaternion rotation = Quaternion::identity()) {
        GameObject* go = GameObject::Create("volume");
        go->transform()->setPosition(at);
        go->transform()->setRotation(rotation);
        auto* box = go->AddComponent<BoxCollider>();
        box->setSize(size);
        box->setIsTrigger(true);
        // The behaviour is added last, when the collider already has its size and trigger flag.
        return go->AddComponent<T>();
    }

    // Converts to frames at 60 a second; the added half rounds to the nearest frame, so a product
    // just under 18 still gives 18.
    static void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }
};

TEST_F(Hazards, BelowTheKillHeightTheCarIsDestroyedFromTheFourthSecondButNotWithoutACar) {
    GameObject* plane = GameObject::Create("KillHeight");
    // The car stands at height 0, so it is below the limit of 5 from the start.
    plane->transform()->setPosition({0, 5, 0});
    plane->AddComponent<KillPlayerBelowThis>();
    seconds(3.8f);
    EXPECT_EQ(count->kills, 0) << "the first check comes 4 s after the level starts";
    seconds(0.4f);
    EXPECT_EQ(count->kills, 1);
    // A continue gap: no car, and the round's player position reads the origin.
    gm->RemoveCurrentPlayer();
    gm->playerTransform.reset();
    seconds(2.1f);
    GameObject* next = GameObject::Create("next");
    next->setTag("Player");
    auto* nextCount = next->AddComponent<KillCount>();
    next->transform()->setPosition({0, 20, 0});
    gm->CachePlayer(next);
    seconds(2.1f);
    EXPECT_EQ(nextCount->kills, 0);
    next->transform()->setPosition({0, 2, 0});
    seconds(1.1f);
    // At least one, because the check repeats while the car stays below the limit.
    EXPECT_GE(nextCount->kills, 1);
}

TEST_F(Hazards, TheKillVolumeDestroysTheCarOnceSoTheContinuesCarIsSpared) {
    auto* zone = Volume<DestroyZone>({0, -50, 0}, {50, 10, 50});
    frames(2);
    car->transform()->setPosition({0, -50, 0});
    frames(5);
    EXPECT_EQ(count->kills, 1);
    EXPECT_TRUE(zone->playerEntered);
    car->transform()->setPosition({0, 20, 0});
    frames(5);
    // A real second entry, after leaving the volume; playerEntered is what keeps the count at 1.
    car->transform()->setPosition({0, -50, 0});
    frames(5);
    EXPECT_EQ(count->kills, 1);
}

TEST_F(Hazards, TheBorderPullsTheCarBackTowardsItsEntryHarderTheLongerItStays) {
    auto* border = Volume<BorderObstacle>({30, 0, 0}, {20, 20, 100});
    frames(2);
    EXPECT_FLOAT_EQ(border->force, 0.2f);
    EXPECT_FLOAT_EQ(border->initForce, 2);
    // The box spans x from 20 to 40, so 21 is just inside. At 10 m/s three frames add half a
    // metre, which keeps the entry point below 22.
    car->transform()->setPosition({21, 0, 0});
    body->setVelocity({10, 0, 0});
    frames(3);
    EXPECT_EQ(border->player.get(), car);
    const Vector3 entry = border->enterPoint;
    EXPECT_LT(entry.x, 22);
    float before = body->velocity().x;
    seconds(1);
    EXPECT_LT(body->velocity().x, before) << "pulled back towards where it came in";
    EXPECT_GT(border->force, 0.2f);
    // The pull grows while the car stays inside, but not past initForce.
    EXPECT_LE(border->force, 2.0f);
    // Within a metre of the entry the car is left alone.
    body->setVelocity({0, 0, 0});
    car->transform()->setPosition(entry + Vector3{0.5f, 0, 0});
    frames(3);
    EXPECT_NEAR(body->velocity().magnitude(), 0, 0.01f);
    // Out again, the next entry starts at a tenth of the pull.
    car->transform()->setPosition({0, 0, 0});
    frames(3);
    EXPECT_FLOAT_EQ(border->force, 0.2f);
}

TEST_F(Hazards, TheEdgeWarnsForSixTenthsOfASecondOrTurnsTheCarAndHoldsItsBrakes) {
    car->setLayer(16);
    auto* edge = Volume<TurnBack>({0, 0, 40}, {40, 20, 20});
    frames(2);
    car->transform()->setPosition({0, 0, 40});
    frames(3);
    EXPECT_TRUE(gm->isWarned());
    EXPECT_FALSE(gm->isProhibited());
    car->transform()->setPosition({0, 0, 0});
    seconds(0.4f);
    EXPECT_TRUE(gm->isWarned());
    // 0.4 s and 0.3 s make 0.7 s since the car left, just past the time the warning is held.
    seconds(0.3f);
    EXPECT_FALSE(gm->isWarned());

    edge->warningOnly = false;
    // Turned by 180 degrees, the edge faces -z while the car faces +z, so the car has to turn by
    // more than 120 degrees for its forward z to fall below -0.5.
    edge->transform()->setRotation(Quaternion::Euler(0, 180, 0));
    car->transform()->setRotation(Quaternion::identity());
    car->transform()->setPosition({0, 0, 40});
    seconds(1);
    EXPECT_TRUE(gm->isProhibited());
    EXPECT_LT(car->transform()->forward().z, -0.5f) << "turned to face back into the map";
    car->transform()->setPosition({0, 0, 0});
    seconds(0.4f);
    EXPECT_FALSE(gm->isProhibited());
}

}  // namespace
