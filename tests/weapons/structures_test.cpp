// Wooden bridges that give way under a load and buildings that collapse when the player's
// car drives into them.
#include "tests/weapons/weapon_world.h"
#include "weapons/BreakableBridge.h"
#include "weapons/BreakableBuilding.h"

using namespace eng;
using namespace weapons_test;

namespace {

// Loads wooden bridges and drives cars into shacks, then reads whether the structure let go.
// Bridge builds a deck with a trigger box above it, and Standing puts a motionless tagged body
// inside that box, so time under load is controlled by stepping frames. Away ends a load by moving
// the body far off. The building test uses the real shack template and a moving car instead.
class Structures : public WeaponWorld {
protected:
    BreakableBridge* Bridge() {
        GameObject* deck = Box("bridge", {0, 5, 0}, {6, 0.4f, 20});
        auto* rb = deck->AddComponent<Rigidbody>();
        rb->setMass(3000);
        // The zone spans heights 5.1 to 8.1, just under the deck's top at 5.2. A body from
        // Standing at 6.2 has its underside at 5.7, so it is in the zone without touching the
        // deck.
        GameObject* load = Box("Load", {0, 6.6f, 0}, {6, 3, 20}, true);
        load->transform()->SetParent(deck->transform(), true);
        auto* b = deck->AddComponent<BreakableBridge>();
        b->rb = rb;
        frames(1);
        return b;
    }

    // A body held still at `at`, tagged `tag` (the car's root carries the tag).
    static GameObject* Standing(const char* tag, Vector3 at, int layer = 0) {
        GameObject* go = Box("load", at, {1.5f, 1, 3});
        go->setTag(Name(tag));
        go->setLayer(layer);
        // Kinematic, so it hangs in the zone and does not fall with the deck.
        go->AddComponent<Rigidbody>()->setIsKinematic(true);
        return go;
    }
    static void Away(GameObject* go) { go->transform()->setPosition({50, 1, 50}); }
};

TEST_F(Structures, ABridgeGivesWayAfterTwoSecondsUnderThePlayer) {
    BreakableBridge* b = Bridge();
    Rigidbody* rb = b->rb.get();
    EXPECT_FALSE(rb->useGravity());
    EXPECT_EQ(rb->constraints(), FreezeAll);
    Standing("Player", {0, 6.2f, 0});
    seconds(1.8f);
    EXPECT_FALSE(b->broken);
    seconds(0.4f);
    EXPECT_TRUE(b->broken);
    EXPECT_TRUE(rb->useGravity());
    frames(2);
    EXPECT_EQ(rb->constraints(), FreezeNone) << "the deck falls loose";
    const float y = rb->position().y;
    seconds(0.5f);
    EXPECT_LT(rb->position().y, y - 0.5f);
}

TEST_F(Structures, LeavingResetsTheCountOnlyWhenTheLastLoadHasGone) {
    BreakableBridge* b = Bridge();
    GameObject* car = Standing("Player", {0, 6.2f, -4});
    seconds(1.5f);
    Away(car);
    // A few frames for physics to report that the car has left.
    seconds(0.1f);
    EXPECT_EQ(b->collisionTime, 0) << "the only car drove off";
    car = Standing("Player", {0, 6.2f, -4});
    seconds(0.6f);
    GameObject* second = Standing("Player", {0, 6.2f, 4});
    seconds(0.3f);
    Away(car);
    // Only 1.4 s have passed since the car came back, yet the count must exceed 1.5, so time with
    // two loads aboard has to run faster. At double rate it is 0.6 + 2 x 0.3 + 0.5 = 1.7, still
    // short of two seconds.
    seconds(0.5f);
    EXPECT_FALSE(b->broken);
    EXPECT_GT(b->collisionTime, 1.5f) << "one of two drove off: the first one's weight still counts";
    seconds(0.5f);
    EXPECT_TRUE(b->broken);
    (void)second;
}

TEST_F(Structures, ALoadRestingOnTheDeckBreaksItAndManualCollisionBreaksItAtOnce) {
    BreakableBridge* b = Bridge();
    // Its underside starts at 5.25, so it drops 5 cm onto the deck; the extra 0.3 s leaves time to
    // settle.
    GameObject* crate = Box("crate", {0, 5.75f, 0}, {1, 1, 1});
    crate->setLayer(19);
    crate->AddComponent<Rigidbody>()->setMass(200);
    seconds(2.3f);
    EXPECT_TRUE(b->broken) << "a load on layer 19";
    BreakableBridge* other = Bridge();
    // Moved clear of the first bridge and its crate, so nothing loads it before the manual call.
    other->transform()->setPosition({30, 5, 0});
    frames(1);
    other->ManualCollision();
    EXPECT_TRUE(other->broken);
    EXPECT_TRUE(other->rb->useGravity());
}

TEST_F(Structures, AShackCollapsesWhenThePlayerDrivesIntoItAndNotForAnEnemy) {
    const struct {
        const char* tag;
        bool collapses;
    } rows[] = {{"Player", true}, {"Enemy", false}};
    float x = 0;
    for (const auto& r : rows) {
        GameObject* shack = Instantiate(Templates::Get("Prop_shack"), {x, 0, 20}, Quaternion::identity());
        auto* building = shack->GetComponent<BreakableBuilding>();
        ASSERT_NE(building, nullptr);
        // An empty list would let the part checks below pass without testing anything.
        ASSERT_FALSE(building->myParts.empty());
        frames(1);
        for (auto& part : building->myParts) EXPECT_TRUE(part->isKinematic());
        // The car's nose starts at z 14, 6 m short of the shack's origin, so 15 m/s brings it
        // there within the second.
        GameObject* car = Box("car", {x, 1, 12}, {1.8f, 1.4f, 4});
        car->setTag(Name(r.tag));
        auto* rb = car->AddComponent<Rigidbody>();
        rb->setMass(1200);
        rb->setVelocity({0, 0, 15});
        seconds(1);
        EXPECT_EQ(building->broken, r.collapses) << r.tag;
        EXPECT_EQ(building->colli->enabled(), !r.collapses) << r.tag;
        for (auto& part : building->myParts) {
            EXPECT_EQ(part->isKinematic(), !r.collapses) << r.tag;
            EXPECT_EQ(part->useGravity(), r.collapses) << r.tag;
        }
        x += 40;
    }
}

}  // namespace
