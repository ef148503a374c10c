// Props full of money: the stall that bursts into coins when driven through or crashed into
// (or is only knocked loose, or set off to burst later), the one-off burst of a blown-open
// cash machine, the direct payment, and the river jump that counts only if the round goes on.
#include "game/DriveThroughBonus.h"
#include "game/JumpOverRiver.h"
#include "game/MoneyExplosion.h"
#include "game/MoneyReceiver.h"
#include "tests/weapons/weapon_world.h"
#include "weapons/ScorePooler.h"

using namespace eng;
using namespace weapons_test;

namespace {

using CT = DriveThroughBonus::CollisionType;

// The tests send a car into a prop, or call the prop directly, and count the coins that come out
// of a small pool. SetUp registers the coin and warning templates before the pool is switched on,
// since the pool makes its coins from the template. Stall builds a prop that stands still until it
// is hit, and Ram starts a car a short way in front of it. Coins stay out after a burst, so a test
// that needs an exact count over several rows has to switch them off in between.
class MoneyProps : public WeaponWorld {
protected:
    ScorePooler* coins = nullptr;

    void SetUp() override {
        // The base set-up comes first, as the tests need the game manager it provides.
        WeaponWorld::SetUp();
        Templates::Register("MoneyTestCoin", [](GameObject* root) { root->AddComponent<Rigidbody>()->setUseGravity(false); });
        Templates::Register("MoneyTestWarning", [](GameObject*) {});
        GameObject* go = GameObject::Create("Coins");
        go->SetActive(false);
        coins = go->AddComponent<ScorePooler>();
        coins->money = TemplateRef("MoneyTestCoin");
        // Twelve coins are more than the five a stall pays, so a count of 5 is not just the pool
        // running out.
        coins->pooledAmount = 12;
        go->SetActive(true);
    }

    int CoinsOut() const {
        int n = 0;
        // A destroyed coin leaves an empty handle, which is skipped before its state is read.
        for (const auto& c : coins->pooledObjects) n += c.get() && c->activeSelf();
        return n;
    }

    DriveThroughBonus* Stall(Vector3 at, CT type, bool trigger = false, const char* warning = nullptr) {
        GameObject* go = Box("stall", at, {2, 2, 2}, trigger);
        // A kinematic body is not moved by a crash, so a stall that flies off later must have been
        // released by its own code.
        go->AddComponent<Rigidbody>()->setIsKinematic(true);
        auto* d = go->AddComponent<DriveThroughBonus>();
        d->collisionType = type;
        d->value = 5;
        if (warning) d->warningPrefab = TemplateRef(warning);
        frames(1);
        return d;
    }

    // The player's car sent at `speed` into what stands 4 m ahead of it along +Z.
    static GameObject* Ram(Vector3 target, float speed) {
        // Both boxes are 2 m long, so a car starting 4 m back has 2 m to cover: 0.08 s at 25 m/s
        // and 0.25 s at 8 m/s, within the waits used below.
        GameObject* car = Box("car", target - Vector3{0, 0, 4}, {1.5f, 1, 2});
        car->setTag(Name("Player"));
        auto* rb = car->AddComponent<Rigidbody>();
        rb->setUseGravity(false);
        rb->setMass(1200);
        rb->setVelocity({0, 0, speed});
        return car;
    }
};

TEST_F(MoneyProps, ACrashAt25BurstsADestroyStallIntoItsCoinsAndOnlyKicksABreakStall) {
    const struct {
        CT type;
        int coins;
        bool gone;
    } rows[] = {{CT::Destroy, 5, true}, {CT::Break, 0, false}, {CT::DelayedDestroy, 0, false}};
    float x = 0;
    for (const auto& r : rows) {
        // Coins from the row before are switched off, so each row counts from zero.
        for (const auto& c : coins->pooledObjects) c->SetActive(false);
        DriveThroughBonus* d = Stall({x, 1.5f, 20}, r.type);
        Ram({x, 1.5f, 20}, 25);
        seconds(0.3f);
        EXPECT_TRUE(d->collided) << static_cast<int>(r.type);
        EXPECT_EQ(CoinsOut(), r.coins) << static_cast<int>(r.type);
        EXPECT_EQ(d->gameObject()->activeSelf(), !r.gone) << static_cast<int>(r.type);
        if (!r.gone) {
            EXPECT_FALSE(d->rb->isKinematic()) << "knocked loose";
            // The stall started at 1.5, so anything above 1.6 is a real lift.
            EXPECT_GT(d->transform()->position().y, 1.6f) << "kicked upwards";
        }
        // The next row is set up 30 m to the side, clear of the car and the loosened stall of this
        // one.
        x += 30;
    }
}

TEST_F(MoneyProps, DrivingThroughAStallBurstsItAtOnce) {
    DriveThroughBonus* d = Stall({0, 1.5f, 20}, CT::Destroy, true);
    Ram({0, 1.5f, 20}, 8);
    seconds(0.5f);
    EXPECT_TRUE(d->exploded);
    EXPECT_FALSE(d->gameObject()->activeSelf());
    EXPECT_EQ(CoinsOut(), 5);
}

TEST_F(MoneyProps, ASetOffStallBleedsAPointASecondAndBurstsAfterAboutFiveSecondsOnlyWithAWarning) {
    DriveThroughBonus* warned = Stall({0, 1.5f, 20}, CT::DelayedDestroy, false, "MoneyTestWarning");
    DriveThroughBonus* bare = Stall({30, 1.5f, 20}, CT::DelayedDestroy);
    Ram({0, 1.5f, 20}, 20);
    Ram({30, 1.5f, 20}, 20);
    seconds(0.5f);
    EXPECT_TRUE(warned->ignitionDone);
    EXPECT_EQ(warned->hp, 4) << "the first point at once";
    // The car arrives after about 0.1 s and the stall goes from 5 to 4. Four more points are gone
    // by about 4.1 s, which leaves 0, and 0 does not burst yet. The next point, at about 5.1 s,
    // does it.
    seconds(4);
    EXPECT_FALSE(warned->exploded);
    seconds(1.2f);
    EXPECT_TRUE(warned->exploded) << "5 points gone below 0";
    EXPECT_FALSE(bare->exploded) << "without a warning it never bleeds";
    EXPECT_EQ(bare->hp, 5);
}

TEST_F(MoneyProps, ABurstBringsThePoliceOnlyFromAHundredInTheRoundAndACashBurstAlways) {
    for (int money : {99, 100}) {
        gm->cops = false;
        gm->currentMoney = money;
        DriveThroughBonus* d = Stall({0, 1.5f, 20}, CT::Destroy);
        d->Explode();
        EXPECT_EQ(gm->cops, money >= 100) << money;
    }
    gm->cops = false;
    // With no money in the round the threshold of a hundred cannot be met, so the police can only
    // come from the cash burst itself.
    gm->currentMoney = 0;
    GameObject* go = GameObject::Create("burst");
    go->SetActive(false);
    auto* burst = go->AddComponent<MoneyExplosion>();
    burst->value = 4;
    go->SetActive(true);
    frames(2);
    EXPECT_TRUE(gm->cops);
    // Coins from the two stalls above may still be out, so only a lower bound is possible.
    EXPECT_GE(CoinsOut(), 4);
    seconds(2.1f);
    EXPECT_FALSE(go->activeSelf()) << "it switches itself off";
}

TEST_F(MoneyProps, AReceiverPaysStraightIntoTheRound) {
    gm->currentMoney = 10;
    GameObject::Create("receiver")->AddComponent<MoneyReceiver>()->PickedMoney(25);
    EXPECT_EQ(gm->currentMoney, 35);
}

TEST_F(MoneyProps, TheRiverJumpCountsOnlyIfTheRoundGoesOnTwoSecondsAfterIt) {
    const struct {
        bool roundEnds;
        bool done;
    } rows[] = {{false, true}, {true, false}};
    for (const auto& r : rows) {
        gm->gameOver = false;
        GameObject* trigger = Box("jump", {0, 10, 40}, {30, 12, 8}, true);
        auto* jump = trigger->AddComponent<JumpOverRiver>();
        Ram({0, 10, 40}, 10);
        seconds(0.5f);
        // The jump may still be waiting or already be counted here; either shows that the car set
        // it off.
        EXPECT_TRUE(jump->triggered || jump->done) << r.roundEnds;
        // The round ends after the jump but within its two seconds of waiting, which is the case
        // that must not count.
        if (r.roundEnds) gm->gameOver = true;
        seconds(2);
        EXPECT_EQ(jump->done, r.done) << r.roundEnds;
        EXPECT_FALSE(jump->triggered) << "re-armed, or done";
        // The used trigger is switched off so that the next row's car meets only the new one at
        // the same place.
        trigger->SetActive(false);
    }
    gm->gameOver = false;
}

}  // namespace
