// Laser bolts and flames: the shimmer, the shooter spared, a wall that stops a bolt, and
// fire that rides the car it set alight.
#include "engine/physics/physics.h"
#include "tests/weapons/weapon_world.h"
#include "weapons/ExplosionDamage.h"
#include "weapons/Flame.h"
#include "weapons/Laser.h"

using namespace eng;
using namespace weapons_test;

namespace {

// Takes pooled projectiles from the weapon world's bullet pool and checks how they look, whom they
// hit and what damage they leave. Launch puts one in play; apart from the shimmer test, the tests
// then hand it a collider through Engine::SendTrigger, so the hit happens at that call and the two
// bodies need not overlap. The outcome is read from the projectile's own flags and from the pool's
// damage objects, which ActiveDamage counts by kind.
class Projectiles : public WeaponWorld {
protected:
    // A pooled player projectile of the weapon, launched from `from` along +Z.
    GameObject* Launch(int weapon, Vector3 from) {
        GameObject* go = pool->getBullet(weapon);
        // Posed before activation, so whatever runs as the projectile switches on already finds it
        // at its launch point.
        go->transform()->SetPositionAndRotation(from, Quaternion::identity());
        go->SetActive(true);
        return go;
    }
    static Collider* ColliderOf(GameObject* go) { return go->GetComponent<BoxCollider>(); }
    int ActiveDamage(int kind) const {
        int n = 0;
        // Empty slots are skipped, and a damage object under a switched-off parent does not count.
        for (const auto& d : pool->pDamageObjs[static_cast<size_t>(kind)]) n += d && d->activeInHierarchy();
        return n;
    }
};

TEST_F(Projectiles, LaserShimmersFromRedToYellow) {
    Laser* bolt = Launch(11, {0, 50, 0})->GetComponentInChildren<Laser>();
    // The two start at opposite ends of the range, so the first sample replaces both unless it
    // lies at an extreme.
    float minGreen = 1, maxGreen = 0;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        minGreen = std::min(minGreen, bolt->look.lerpedColor.g);
        maxGreen = std::max(maxGreen, bolt->look.lerpedColor.g);
        EXPECT_FLOAT_EQ(bolt->look.lerpedColor.r, 1);
    }
    EXPECT_LT(minGreen, 0.1f);
    EXPECT_GT(maxGreen, 0.85f);
}

TEST_F(Projectiles, EnemyBoltSparesItsShooter) {
    Hitpoints* shooter = Enemy({0, 1, 0});
    Laser* bolt = Launch(11, {0, 50, 0})->GetComponentInChildren<Laser>();
    bolt->SetMaster(shooter->transform());
    Engine::SendTrigger(bolt->gameObject(), Engine::Phase::Enter, ColliderOf(shooter->gameObject()));
    EXPECT_FALSE(bolt->isDone);
    EXPECT_EQ(ActiveDamage(11), 0);
    Hitpoints* other = Enemy({10, 1, 0});
    Engine::SendTrigger(bolt->gameObject(), Engine::Phase::Enter, ColliderOf(other->gameObject()));
    EXPECT_TRUE(bolt->removed) << "the bolt ends on its first hit";
    EXPECT_EQ(ActiveDamage(11), 1);
}

TEST_F(Projectiles, BoltStoppedByAWallPlacesNoDamage) {
    GameObject* wall = Box("wall", {0, 2, 30}, {6, 4, 1});
    Laser* bolt = Launch(11, {0, 50, 0})->GetComponentInChildren<Laser>();
    bolt->collideDefaultLayer = true;
    bolt->mask = LayerMask::Everything;
    // The bolt is at height 50 and the wall at z 30, so they never meet in space; the message
    // alone is the hit.
    Engine::SendTrigger(bolt->gameObject(), Engine::Phase::Enter, ColliderOf(wall));
    EXPECT_TRUE(bolt->removed);
    EXPECT_EQ(ActiveDamage(11), 0);
}

TEST_F(Projectiles, FlameSetsTheCarAlightAndTheFireRidesAlong) {
    Hitpoints* car = Enemy({0, 1, 6});
    GameObject* tongue = Launch(8, {0, 1.5f, 0});
    Flame* flame = tongue->GetComponentInChildren<Flame>();
    // Touching before it is armed does nothing.
    flame->readyTime = Time::time() + 1;
    Engine::SendTrigger(flame->gameObject(), Engine::Phase::Enter, ColliderOf(car->gameObject()));
    EXPECT_FALSE(flame->isDone);
    // The clock is already past zero after the round's set-up, so the same touch now counts.
    flame->readyTime = 0;
    Engine::SendTrigger(flame->gameObject(), Engine::Phase::Enter, ColliderOf(car->gameObject()));
    EXPECT_FALSE(tongue->activeSelf()) << "the flame is spent";
    GameObject* fire = nullptr;
    for (const auto& d : pool->pDamageObjs[Flame::kFireDamage])
        if (d->activeInHierarchy()) fire = d.get();
    ASSERT_NE(fire, nullptr);
    EXPECT_TRUE(fire->transform()->IsChildOf(car->transform()));
    // No frame runs before the check: the fire has to follow through its parent, from x 0 to 20.
    car->transform()->setPosition({20, 1, 6});
    EXPECT_NEAR(fire->transform()->position().x, 20, 0.1f);
    seconds(4);
    EXPECT_FALSE(fire->activeSelf()) << "burnt out";
}

}  // namespace
