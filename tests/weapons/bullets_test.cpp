// Hit-scan bullets and the bullet pool: lending, tracer times, the line-of-sight check and
// the damage a hit leaves.
#include "engine/core/layers.h"
#include "tests/weapons/weapon_world.h"
#include "weapons/BulletCS.h"

using namespace eng;
using namespace weapons_test;

namespace {

class Bullets : public WeaponWorld {
protected:
    // A pooled player bullet aimed along +Z from `from`, switched on (it fires at once).
    BulletCS* Fire(Vector3 from, int kind = 0) {
        GameObject* go = pool->getBullet(kind);
        if (!go) return nullptr;
        go->transform()->SetPositionAndRotation(from, Quaternion::identity());
        auto* b = go->GetComponent<BulletCS>();
        b->SetOrigin(from);
        go->SetActive(true);
        return b;
    }
};

TEST_F(Bullets, PoolLendsTheSameCopyUntilItIsOnAndNoneWhenAllAreOn) {
    GameObject* go = GameObject::Create("Pool200");
    go->SetActive(false);
    auto* big = go->AddComponent<BulletPooler>();
    big->weaponBullets = {TemplateRef("PlayerBullet0")};
    go->SetActive(true);
    frames(1);
    ASSERT_EQ(big->bullets.size(), 1u);
    ASSERT_EQ(big->bullets[0].size(), 200u);
    EXPECT_EQ(big->getBullet(0), big->getBullet(0));
    for (const auto& copy : big->bullets[0]) {
        copy->GetComponent<BulletCS>()->useOnEnable = false;  // stays on: no shot, no tracer end
        copy->SetActive(true);
    }
    EXPECT_EQ(big->getBullet(0), nullptr);
    EXPECT_EQ(big->getBullet(1), nullptr) << "an unknown kind gives nothing";
    // A copy destroyed with something it was parented to is passed over.
    big->bullets[0][0]->SetActive(false);
    big->bullets[0][1]->SetActive(false);
    Destroy(big->bullets[0][0].get());
    frames(1);
    EXPECT_EQ(big->getBullet(0), big->bullets[0][1].get());
}

TEST_F(Bullets, TracerShowsForItsTimeThinOnAMissFatOnAHit) {
    Box("wall", {0, 2, 8}, {6, 4, 0.5f});
    const struct {
        Vector3 from;
        bool hit;
        int framesShown;
    } rows[] = {{{0, 2, 0}, true, 3}, {{0, 2, 30}, false, 1}};
    for (const auto& r : rows) {
        BulletCS* b = Fire(r.from);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->bulletHit, r.hit);
        EXPECT_FLOAT_EQ(b->startWidth, r.hit ? b->startWidthFat : b->startWidthThin);
        frames(r.framesShown);
        EXPECT_TRUE(b->gameObject()->activeSelf()) << "shown " << r.framesShown << " frames";
        frames(1);
        EXPECT_FALSE(b->gameObject()->activeSelf()) << "back in the pool";
    }
}

TEST_F(Bullets, HitLeavesPooledDamageAtTheHitPoint) {
    Hitpoints* target = Enemy({0, 1, 10}, 10);
    target->gotShotRate = 0;
    BulletCS* b = Fire({0, 2, 0}, 3);
    ASSERT_TRUE(b->bulletHit);
    EXPECT_NEAR(b->transform()->position().z, 8, 0.3f) << "the bullet moves to the hit point";
    EXPECT_LT(target->hp, 10);
}

TEST_F(Bullets, BoxTouchingATargetBehindAWallMisses) {
    Hitpoints* target = Enemy({0, 1, 10}, 10);
    // The wall is on a layer the box does not look at, as buildings are for some bullets;
    // the sight line still stops at it.
    GameObject* wall = Box("wall", {0, 2, 5}, {6, 4, 0.5f});
    wall->setLayer(15);
    BulletCS* b = pool->getBullet(0)->GetComponent<BulletCS>();
    b->mask = LayerMask::Bit(0);
    b->transform()->SetPositionAndRotation({0, 2, 0}, Quaternion::identity());
    b->SetOrigin({0, 2, 0});
    b->gameObject()->SetActive(true);
    EXPECT_FALSE(b->bulletHit);
    EXPECT_NEAR(b->bulletEndPoint.z, 8, 0.1f) << "the tracer ends where the box touched";
    EXPECT_EQ(target->hp, 10);
}

}  // namespace
