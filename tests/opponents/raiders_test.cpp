// The raiders' camp: driving in pays once, brings the police and wakes the camp's cars at
// once and every other raider by its next frame; a gunman on guard has the player in range
// at 10 m, not at 10.01 m, and fires only then.
#include "engine/physics/physics.h"
#include "opponents/NPCStatic.h"
#include "opponents/RaiderNest.h"
#include "tests/opponents/police_world.h"
#include "weapons/GunControl.h"

using namespace eng;
using namespace police_test;

namespace {

// Checks two ways in which the player's position sets raiders off. Driving into the camp's trigger
// makes the nest pay, call the police and wake its listed members, and the raiders' flag on the
// GameManager then wakes the rest. The gunman has no car: he measures the distance to the player
// and passes range and licence on to his gun. In both tests the player is simply set down
// somewhere and frames are run.
class Raiders : public PoliceWorld {};

TEST_F(Raiders, DrivingIntoTheCampPaysOnceAlertsThePoliceAndWakesTheRaiders) {
    GameObject* member = Police({40, 1, 40}, "Raider_Buggy");
    GameObject* other = Police({-60, 1, 40}, "Raider_Pickup");
    GameObject* camp = GameObject::Create("Camp");
    camp->transform()->setPosition({40, 0, 20});
    camp->AddComponent<SphereCollider>()->setIsTrigger(true);
    camp->GetComponent<SphereCollider>()->setRadius(6);
    auto* nest = camp->AddComponent<RaiderNest>();
    // The other car is left out of the list on purpose, so that it can wake only through the
    // general alert.
    nest->members = {Handle<NPC>(Driver(member))};
    frames(5);
    ASSERT_TRUE(Driver(member)->sleeping) << "raiders wait asleep";
    ASSERT_TRUE(Driver(other)->sleeping);
    // The money is read and not assumed, so that the test does not depend on what a round starts
    // with.
    const int money = gm->currentMoney;

    player->transform()->setPosition({40, 0.75f, 20});
    // The trigger may need some frames to notice the car. The loop stops in the very frame the
    // flag comes on, so the check on the member shows the same frame and the one on the other car
    // shows the next.
    for (int i = 0; i < 10 && !gm->raiders; ++i) frames(1);
    EXPECT_FALSE(Driver(member)->sleeping) << "the camp's own car wakes at once";
    frames(1);
    EXPECT_FALSE(Driver(other)->sleeping) << "every other raider in its next frame";
    EXPECT_EQ(gm->currentMoney, money + 300);
    EXPECT_TRUE(gm->cops) << "the payment brings the police";
    EXPECT_FALSE(camp->activeSelf());

    // The car leaves and enters again. The camp has been switched off by then, so a second payment
    // would show in the money.
    player->transform()->setPosition({0, 0.75f, 0});
    frames(2);
    player->transform()->setPosition({40, 0.75f, 20});
    frames(2);
    EXPECT_EQ(gm->currentMoney, money + 300) << "paid once";
}

TEST_F(Raiders, AGunmanHasThePlayerInRangeAt10mAndFiresOnlyThen) {
    // The chase has to be on, so that distance is all that differs between the rows.
    gm->AlertCops();
    struct Row {
        float distance;
        // The limit itself belongs to the range: exactly 10 m counts, and 1 cm more does not.
        bool inRange;
    } rows[] = {{10.0f, true}, {10.01f, false}};
    for (const Row& r : rows) {
        GameObject* post = GameObject::Create("Gunman");
        // The player is still at the origin, so the post's z is the distance.
        post->transform()->setPosition({0, 0, r.distance});
        auto* gun = post->AddComponent<GunControl>();
        auto* guard = post->AddComponent<NPCStatic>();
        guard->gunCtrl = Handle<GunControl>(gun);
        guard->licensesGun = true;
        frames(3);
        EXPECT_EQ(guard->onShootingRange, r.inRange) << r.distance;
        EXPECT_EQ(gun->licenseToKill, r.inRange) << r.distance;
        EXPECT_EQ(gun->aimX, r.inRange ? 1.0f : 0.0f) << r.distance;
        Destroy(post);
        // The post is gone before the next one is made, so two gunmen never stand guard together.
        frames(1);
    }
}

}  // namespace
