// The damage model on cars that are not the player's: the deaths, the two cooldowns, ram
// damage, coins and loose parts.
#include <functional>

#include "engine/physics/physics.h"
#include "tests/damage/damage_world.h"

using namespace eng;
using namespace damage_test;

namespace {

class Damage : public DamageWorld {};

// A water volume's trigger collider on the water layer.
Collider* WaterTrigger() {
    GameObject* water = GameObject::Create("water");
    water->setLayer(17);
    auto* box = carlinks::AddByName<BoxCollider>(water, "BoxCollider");
    box->setIsTrigger(true);
    // Returned so that the drowning row can hand it straight to SendTrigger, without driving a car
    // into the water.
    return box;
}

TEST_F(Damage, EachDeathFromItsScriptedCause) {
    struct Row {
        const char* cause;
        std::function<void(Hitpoints*)> script;
        bool wreck;
        bool drowned;
    };
    // Each car has one hitpoint, so the smallest damage kills. The fall row needs TerminalVelocity
    // first: a contact with layer 15 does no harm by itself, even at 200. The last two causes
    // leave no wreck behind.
    const Row rows[] = {
        {"crash", [](Hitpoints* h) { Crash(h, 25); }, true, false},
        {"shot", [](Hitpoints* h) { h->GotShot(2); }, true, false},
        {"fall", [](Hitpoints* h) { h->TerminalVelocity(); Crash(h, 1, 15); }, true, false},
        {"drowning", [](Hitpoints* h) { Engine::SendTrigger(h->gameObject(), Engine::Phase::Enter, WaterTrigger()); }, true, true},
        {"kill", [](Hitpoints* h) { h->gameObject()->SendMessage("Kill"); }, true, false},
        {"disintegrate", [](Hitpoints* h) { h->gameObject()->SendMessage("Disintegrate"); }, false, false},
        {"removal", [](Hitpoints* h) { h->RemoveEnemy(); }, false, false},
    };
    for (const Row& r : rows) {
        Hitpoints* car = Car(false, 1);
        // The wreck must exist before the script runs, since it is read after the car itself has
        // been switched off.
        ASSERT_NE(car->duplikaatti.get(), nullptr) << r.cause;
        r.script(car);
        frames(1);
        EXPECT_TRUE(car->dead) << r.cause;
        EXPECT_LE(car->hp, 0) << r.cause;
        EXPECT_FALSE(car->gameObject()->activeSelf()) << r.cause;
        GameObject* wreck = car->duplikaatti.get();
        EXPECT_EQ(wreck->activeSelf(), r.wreck) << r.cause;
        EXPECT_EQ(car->drowned, r.drowned) << r.cause;
        if (r.drowned) {
            EXPECT_FLOAT_EQ(car->kolRB->drag(), 0.4f);
        }
        seconds(6.2f);
        EXPECT_FALSE(wreck->activeSelf()) << r.cause << ": the wreck switches itself off after 6 s";
    }
}

TEST_F(Damage, HitCooldownLetsOneRamInEveryQuarterPastASecond) {
    struct Row {
        float gap;
        // The gaps lie on both sides of the cooldown: after 1.0 s the second ram is ignored, after
        // 1.3 s it counts.
        int lost;
    } rows[] = {{1.0f, 1}, {1.3f, 2}};
    for (const Row& r : rows) {
        Hitpoints* car = Car(false, 10);
        Crash(car, 30);
        seconds(r.gap);
        Crash(car, 30);
        EXPECT_EQ(car->hp, 10 - r.lost) << r.gap;
    }
}

TEST_F(Damage, ContactSpeedAndLayerDecideWhetherARamHurts) {
    struct Row {
        float speed;
        int layer;
        // The limit of 20 is inclusive. Layers 15, 12, 8 and 2 do no damage even at ten times that
        // speed.
        int lost;
    } rows[] = {{20, 0, 1}, {19.9f, 0, 0}, {200, 15, 0}, {200, 12, 0}, {200, 8, 0}, {200, 2, 0}};
    for (const Row& r : rows) {
        Hitpoints* car = Car(false, 10);
        Crash(car, r.speed, r.layer);
        EXPECT_EQ(car->hp, 10 - r.lost) << r.speed << " on layer " << r.layer;
    }
}

TEST_F(Damage, ShotCooldownAndShotsHoldingOffRams) {
    Hitpoints* car = Car(false, 10);
    car->GotShot(1);
    car->GotShot(1);  // same instant: inside the 0.01 s shot cooldown
    EXPECT_EQ(car->hp, 9);
    // The five rounds last 2.5 s, longer than the hit cooldown, so a ram would get through if the
    // shots did not restart it.
    for (int i = 0; i < 5; ++i) {
        seconds(0.5f);
        car->GotShot(0);  // counted shots of no damage still restart the hit cooldown
        Crash(car, 40);
    }
    EXPECT_EQ(car->hp, 9);
}

TEST_F(Damage, ShotShakeCyclesAndCancelsOut) {
    Hitpoints* car = Car(false, 100);
    // Keeps physics from turning the car, so that the yaw comes from the shots alone.
    car->gameObject()->GetComponent<Rigidbody>()->setIsKinematic(true);
    // Yaw after each shot, starting from 0. The turns are -6, +3, -3 and +6, which add up to 0,
    // and the fifth shot begins the cycle again.
    const float yaws[] = {-6, -3, -6, 0, -6};
    for (float yaw : yaws) {
        car->GotShot(0);
        float y = car->transform()->eulerAngles().y;
        // Euler angles come back as 0 to 360, so 354 is folded to -6.
        if (y > 180) y -= 360;
        EXPECT_NEAR(y, yaw, 0.05f);
        // One frame is about 0.017 s, enough to pass the 0.01 s shot cooldown.
        frames(1);
    }
}

TEST_F(Damage, RamUnderThePlayersTurboCostsFour) {
    for (bool turbo : {false, true}) {
        Hitpoints* cop = Car(false, 10);
        gm->usingTurbo = turbo;
        gm->boostMeter = gm->boostMeterMax;
        // Layer 16 is the one Car gives to the player, so this contact counts as the player's ram.
        Crash(cop, 30, 16);
        EXPECT_EQ(cop->hp, turbo ? 6 : 9) << turbo;
    }
}

TEST_F(Damage, DeathCoinsShareTheValue) {
    struct Row {
        int value, count, coins, each;
    } rows[] = {{10, 3, 3, 3}, {10, 0, 0, 1}, {2, 5, 5, 1}};
    for (const Row& r : rows) {
        Hitpoints* car = Car(false, 1, {30, 1.2f, 0});
        car->giveMoney = true;
        car->value = r.value;
        car->count = r.count;
        // Run again by hand, because Car has already activated the object and the share was worked
        // out before value and count were set.
        car->Awake();
        EXPECT_EQ(car->valuePerCoin, r.each);
        ScorePooler* pool = ScorePooler::current.get();
        ASSERT_NE(pool, nullptr);
        auto live = [&] {
            int n = 0;
            for (const auto& coin : pool->pooledObjects)
                if (coin && coin->activeInHierarchy()) ++n;
            return n;
        };
        // Coins from earlier rows may still be active, so only the difference counts.
        const int before = live();
        car->Kill();
        EXPECT_EQ(live() - before, r.coins) << r.value << "/" << r.count;
        seconds(0.1f);
    }
}

TEST_F(Damage, EmptyCoinPoolStillCountsTheHit) {
    Hitpoints* car = Car(false, 10);
    car->giveMoney = true;
    car->curVisibility = true;
    ScorePooler* pool = ScorePooler::current.get();
    // With every coin in use the pool has none left to hand out.
    for (const auto& coin : pool->pooledObjects) coin->SetActive(true);
    Crash(car, 30);
    EXPECT_EQ(car->hp, 9);
    EXPECT_TRUE(car->DamagePrevented()) << "the cooldown restarts without a coin";
    Crash(car, 30);
    EXPECT_EQ(car->hp, 9);
}

TEST_F(Damage, LoosePartsRunOutAndStopAtTheLast) {
    Hitpoints* car = Car(false, 10);
    GameObject* a = GameObject::Create("partA");
    GameObject* b = GameObject::Create("partB");
    a->transform()->SetParent(car->transform(), false);
    b->transform()->SetParent(car->transform(), false);
    car->parts = {a->transform(), b->transform()};
    car->GotShot(3);
    // Three damage meets two parts. Both come off, and the index rests on the last one, 1, instead
    // of running past the end of the list.
    EXPECT_EQ(car->currentIndex, 1);
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_EQ(b->transform()->parent(), nullptr);
    EXPECT_NE(a->GetComponent<Rigidbody>(), nullptr);
    seconds(0.1f);
    // No part is left to drop, so the index must not move.
    car->GotShot(1);
    EXPECT_EQ(car->currentIndex, 1);
}

TEST_F(Damage, TippedCarDiesAfterThreeSeconds) {
    Hitpoints* car = Car(false, 10);
    auto* body = car->gameObject()->GetComponent<Rigidbody>();
    // Holds the car on its roof, so that physics cannot roll it back before the time is up.
    body->setIsKinematic(true);
    car->transform()->setEulerAngles({0, 0, 180});
    seconds(2.5f);
    EXPECT_TRUE(car->upsidedown);
    EXPECT_FALSE(car->dead);
    // 2.5 + 0.7 = 3.2 s in total, past the three-second limit.
    seconds(0.7f);
    EXPECT_TRUE(car->dead);
}

TEST_F(Damage, BigOverkillGivesTheBigExplosionAndEnablingRestores) {
    Hitpoints* car = Car(false, 3);
    car->GotShot(25);
    // 25 damage against 3 hitpoints goes 22 beyond what was needed.
    EXPECT_TRUE(car->strongKill);
    // Activating the dead car again clears dead and brings back the 3 hitpoints it started with.
    car->gameObject()->SetActive(true);
    EXPECT_FALSE(car->dead);
    EXPECT_EQ(car->hp, 3);
}

TEST_F(Damage, ShootingACarSetToAlertRaisesTheAlert) {
    Hitpoints* car = Car(false, 5);
    car->alertMode = Hitpoints::AlertMode::cops;
    car->GotShot(0);
    EXPECT_FALSE(gm->cops) << "no damage, no alert";
    // Passes the shot cooldown, or the next shot would be ignored and no alert raised.
    seconds(0.1f);
    car->GotShot(1);
    EXPECT_TRUE(gm->cops);
}

}  // namespace
