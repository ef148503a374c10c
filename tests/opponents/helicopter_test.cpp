// The police helicopter: what hurts it, its downing and return home, its hover offsets by
// wave band and its missiles.
#include "engine/core/templates.h"
#include "opponents/Helicopter.h"
#include "tests/opponents/police_world.h"

using namespace eng;
using namespace police_test;

namespace {

// Spawns a fresh helicopter for each test at a point far from the origin, which the tests then
// take as its home when they measure how far it has flown or whether it is back.
class HelicopterTest : public PoliceWorld {
protected:
    Helicopter* heli = nullptr;
    const Vector3 home{600, 300, 600};

    void SetUp() override {
        PoliceWorld::SetUp();
        heli = Instantiate(Templates::Get("Helicopter"), home, Quaternion::identity())->GetComponent<Helicopter>();
        frames(1);
    }
    // Missiles dropped so far (each one lowers the count it starts from).
    int missiles() const { return 10 - heli->missileCount; }
};

// The threshold is inclusive: 39 leaves the 80 hit points alone, 40 takes them to 40, and the next
// 40 downs it. No frame runs between the last hit and the checks, so GotShot itself must put it
// home, refill it and end the sortie.
TEST_F(HelicopterTest, HitsBelow40AreIgnoredAndTwo40sDownItToHomeWithFullHitPoints) {
    gm->AlertHelicopters(true);
    seconds(3);
    ASSERT_FALSE(heli->atHome);
    heli->GotShot(39);
    EXPECT_EQ(heli->hitpoints, 80);
    heli->GotShot(40);
    EXPECT_EQ(heli->hitpoints, 40);
    heli->GotShot(40);
    EXPECT_TRUE(heli->atHome);
    EXPECT_EQ(heli->hitpoints, 80);
    EXPECT_FALSE(gm->helicopters) << "the sortie is over";
    EXPECT_LT((heli->transform()->position() - home).magnitude(), 0.01f);
}

TEST_F(HelicopterTest, DownedAtHomeItStillFliesTheNextSortie) {
    // Sets the state by hand and spends all 80 hit points in one hit, so the downing happens with
    // no flight to return from.
    heli->atHome = true;
    heli->GotShot(80);
    gm->AlertHelicopters(true);
    seconds(2);
    EXPECT_FALSE(heli->bump);
    EXPECT_GT((heli->transform()->position() - home).magnitude(), 10) << "on its way, not frozen at home";
}

TEST_F(HelicopterTest, HoversCloserAndFollowsFasterInLaterWaves) {
    // Waves 9 and 10 sit on either side of a band's edge; 20 samples a later band. The offsets may
    // take either sign, so only their size is compared.
    struct Row {
        int wave;
        float offset, follow;
    } rows[] = {{9, 5.5f, 1.2f}, {10, 3.5f, 0.8f}, {20, 2.4f, 0.55f}};
    gm->AlertHelicopters(true);
    for (const Row& r : rows) {
        gm->currentWave = r.wave;
        frames(2);
        EXPECT_FLOAT_EQ(std::fabs(heli->xOffset), r.offset) << r.wave;
        EXPECT_FLOAT_EQ(std::fabs(heli->zOffset), r.offset) << r.wave;
        EXPECT_FLOAT_EQ(heli->followTime, r.follow) << r.wave;
    }
}

TEST_F(HelicopterTest, FliesHomeOnceTheSortieEnds) {
    gm->AlertHelicopters(true);
    seconds(4);
    gm->RetreatHelicopters();
    // Leaves ample time for the return after 4 s of flying out, since here it has to fly back and
    // is not put home at once.
    seconds(40);
    EXPECT_TRUE(heli->atHome) << "home reached in three dimensions, height and all";
}

TEST_F(HelicopterTest, DropsMissilesOnlyFromWave8WhileThePlayerIsInRange) {
    heli->transform()->setPosition({0, 7, 0});
    gm->AlertHelicopters(true);
    // Keeps the sortie from running out while the test waits.
    gm->helicopterDuration = 100;
    gm->currentWave = 7;
    seconds(3);
    // Firing is already on in wave 7 though no missile falls, so the wave alone holds the missiles
    // back.
    EXPECT_TRUE(heli->firing);
    EXPECT_EQ(missiles(), 0);
    gm->currentWave = 8;
    seconds(2.1f);
    EXPECT_GE(missiles(), 1);
}

}  // namespace
