// The damage object: who it hurts and pushes, the skill, power-bullet and wave rules, and
// what a pooled copy keeps between uses.
#include "engine/physics/rigidbody.h"
#include "garage/UpgradeManager.h"
#include "tests/weapons/weapon_world.h"
#include "weapons/ExplosionDamage.h"
#include "weapons/Osuma.h"

using namespace eng;
using namespace weapons_test;

namespace {

// The tests switch on a damage object near targets of 100 hit points and read what is left, or
// what the object's own fields hold afterwards. Blast makes the object switched off, so that a
// test can set the skill flags, mask or owner first, and Fire then sets it off. Firing one object
// again stands for a pooled copy being lent again, which shows whether values leak from one use to
// the next. Targets take each hit without a pause between shots, so a double hit shows as a lower
// count.
class Damage : public WeaponWorld {
protected:
    // A switched-off pooled damage object at `at`; Fire switches it on, and it explodes.
    ExplosionDamage* Blast(Vector3 at, int damage = 2, float radius = 3) {
        GameObject* go = GameObject::Create("blast");
        go->transform()->setPosition(at);
        go->SetActive(false);
        auto* d = go->AddComponent<ExplosionDamage>();
        d->pooled = true;
        d->damage = damage;
        d->radius = radius;
        d->heightOffset = 0;
        return d;
    }
    // The object is switched off first because switching on one that is already on changes
    // nothing. This way each call is a fresh use at the new place.
    static void Fire(ExplosionDamage* d, Vector3 at) {
        d->gameObject()->SetActive(false);
        d->transform()->setPosition(at);
        d->gameObject()->SetActive(true);
    }
    Hitpoints* Target(Vector3 at) {
        Hitpoints* h = Enemy(at, 100);
        h->gotShotRate = 0;  // every hit counts, so repeats show
        return h;
    }
};

TEST_F(Damage, EnemyDamageByWaveKeepsTheLastRowPastTheTable) {
    ExplosionDamage* d = Blast({0, 50, 0});
    d->enemySkilled = true;
    // Waves 0 and 1 share the first value, and from 35 on the value stays at 16. The rows reuse
    // one object, so the damage has to be set from the wave, not added to what the last use left.
    const struct { int wave, damage; } rows[] = {{0, 3}, {1, 3}, {35, 16}, {36, 16}, {80, 16}};
    for (const auto& r : rows) {
        gm->currentWave = r.wave;
        Fire(d, {0, 50, 0});
        EXPECT_EQ(d->damage, r.damage) << "wave " << r.wave;
    }
}

TEST_F(Damage, PowerBulletsPushHardForOneUseOnly) {
    auto* garage = GameObject::Create("UpgradeManager")->AddComponent<UpgradeManager>();
    frames(1);
    ExplosionDamage* d = Blast({0, 50, 0});
    d->itemSkilled = true;
    // The push is 700 for each point of damage, capped at 5000: 7 gives 4900, while 8 would give
    // 5600 and is cut.
    const struct { int damage; float power; } rows[] = {{8, 5000}, {7, 4900}, {1, 700}};
    for (const auto& r : rows) {
        garage->powerBullets = true;
        d->damage = r.damage;
        Fire(d, {0, 50, 0});
        EXPECT_TRUE(d->useForce);
        EXPECT_FLOAT_EQ(d->power, r.power) << r.damage;
        // The copy goes back to the pool and is lent again after the card is gone.
        garage->powerBullets = false;
        // This use must undo the last one: without the reset, the pooled copy would keep its hard
        // push after the power bullets are gone.
        Fire(d, {0, 50, 0});
        EXPECT_FALSE(d->useForce);
        EXPECT_FLOAT_EQ(d->power, 10);
    }
}

TEST_F(Damage, EachReceiverIsHitAndPushedOnceHoweverManyCollidersItHas) {
    Hitpoints* target = Target({0, 1, 0});
    auto* body = target->gameObject()->AddComponent<Rigidbody>();
    body->setMass(1000);
    frames(1);
    ExplosionDamage* d = Blast({0, 1, 3}, 2, 4);
    d->useForce = true;
    d->power = 3000;
    Fire(d, {0, 1, 3});
    // A blast of 2 takes 100 to 98. Hitting the body and its gun target separately would leave 96.
    EXPECT_EQ(target->hp, 98) << "the body and the gun target are one receiver";
    frames(2);
    // One push of 3000 on a tonne, less the falloff, not two.
    EXPECT_LT(body->velocity().magnitude(), 3.0f);
    EXPECT_GT(body->velocity().magnitude(), 0.1f);
}

TEST_F(Damage, SparesTheOwnerDebrisAndUndamagedTags) {
    Hitpoints* owner = Target({0, 1, 0});
    Hitpoints* debris = Target({6, 1, 0});
    debris->gameObject()->setLayer(14);
    // The child has a collider of its own, so it needs the debris layer too; otherwise the blast
    // could still find the target through it.
    debris->transform()->Find("gunTarget")->gameObject()->setLayer(14);
    Hitpoints* plain = Target({-6, 1, 0});
    plain->gameObject()->setTag("Untagged");
    // A radius of 8 covers the targets 6 m to either side, so distance is not what spares them.
    ExplosionDamage* d = Blast({0, 1, 0}, 2, 8);
    d->myMaster = owner->transform();
    Fire(d, {0, 1, 0});
    EXPECT_EQ(owner->hp, 100);
    EXPECT_EQ(debris->hp, 100);
    EXPECT_EQ(plain->hp, 100);
}

TEST_F(Damage, AnEnemyColliderWithoutItsOwnRouterGetsNothing) {
    Hitpoints* car = Target({0, 1, 0});
    car->transform()->Find("gunTarget")->gameObject()->setTag("Enemy");
    ExplosionDamage* d = Blast({0, 1, 0}, 2, 8);
    // The router sits on the car's root, not on this child. The damage must not climb to the
    // parent to find it.
    d->mask = LayerMask::Bit(18);  // only the tagged child is found
    Fire(d, {0, 1, 0});
    EXPECT_EQ(car->hp, 100);
}

TEST_F(Damage, RandomDamageRollsEachTimeAndKeepsTheField) {
    Hitpoints* target = Target({0, 1, 0});
    ExplosionDamage* d = Blast({0, 1, 0}, 1, 4);
    d->randomDamage = true;
    for (int i = 0; i < 40; ++i) {
        Fire(d, {0, 1, 0});
        // The roll must stay out of the field. Written back, a roll of 0 would leave this copy
        // harmless in its later uses.
        ASSERT_EQ(d->damage, 1);
    }
    // Forty blasts of one point, half of them hurting, take about 20. The bounds of 5 and 35 leave
    // wide room for chance.
    EXPECT_GT(100 - target->hp, 5) << "about half of the blasts hurt";
    EXPECT_LT(100 - target->hp, 35);
}

TEST_F(Damage, NothingIsHurtOnceTheRoundIsOver) {
    Hitpoints* target = Target({0, 1, 0});
    gm->gameOver = true;
    Fire(Blast({0, 1, 0}, 5, 4), {0, 1, 0});
    EXPECT_EQ(target->hp, 100);
}

TEST_F(Damage, RouterHandsHitsToItsReceiver) {
    Hitpoints* target = Target({0, 1, 0});
    Osuma* router = target->GetComponent<Osuma>();
    ASSERT_NE(router, nullptr);
    // The rows hit one target in turn. Zero and -3 must leave 100, so a negative hit does not
    // heal, and 4 then gives 96.
    const struct { int damage; bool projectile; int hp; } rows[] = {{0, true, 100}, {-3, true, 100}, {4, true, 96}};
    for (const auto& r : rows) {
        router->Hit(r.damage, r.projectile, false);
        EXPECT_EQ(target->hp, r.hp) << r.damage;
    }
}

}  // namespace
