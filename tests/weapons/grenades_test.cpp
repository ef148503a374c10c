// Grenades, lazy bombs and missiles: arming, fuses and pooled state across uses, the bomb's
// crawl and kerbs, and the missile's ignition and its need of a target.
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "tests/weapons/weapon_world.h"
#include "weapons/Grenade.h"
#include "weapons/LazyBoy.h"
#include "weapons/Missile.h"

using namespace eng;
using namespace weapons_test;

namespace {

// The tests take a weapon from the bullet pool, or build a missile by hand, and follow it through
// simulated time. Launch places the pooled object before switching it on, so that its start-up
// already sees the right position. Switching a weapon's root off and on again stands for its
// return to the pool and its next use. Several checks come in pairs just before and just after a
// moment, which pins down when a state changes.
class Grenades : public WeaponWorld {
protected:
    template <class T>
    T* Launch(int weapon, Vector3 from) {
        GameObject* go = pool->getBullet(weapon);
        go->transform()->SetPositionAndRotation(from, Quaternion::identity());
        go->SetActive(true);
        return go->GetComponentInChildren<T>();
    }
    int ActiveDamage(int kind) const {
        int n = 0;
        // An empty handle counts as nothing, so a damage object destroyed along with something
        // else does no harm here.
        for (const auto& d : pool->pDamageObjs[static_cast<size_t>(kind)]) n += d && d->activeInHierarchy();
        return n;
    }
};

TEST_F(Grenades, ContactBeforeArmingIsIgnoredAndTheFuseStillEndsIt) {
    GameObject* wall = Box("wall", {0, 2, 3}, {6, 4, 0.5f});
    auto* g = Launch<Grenade>(4, {0, 50, 0});
    // The grenade is nearly 50 m above the wall, so the contact is sent by hand. This way its
    // moment is exact and no real collision interferes.
    Engine::SendTrigger(g->gameObject(), Engine::Phase::Enter, wall->GetComponent<BoxCollider>());
    EXPECT_FALSE(g->isDone) << "not armed yet";
    seconds(0.2f);
    Engine::SendTrigger(g->gameObject(), Engine::Phase::Enter, wall->GetComponent<BoxCollider>());
    EXPECT_TRUE(g->isDone);
    EXPECT_EQ(ActiveDamage(4), 1);
}

TEST_F(Grenades, EachUseStartsFreshFuseAndNoHoming) {
    auto* g = Launch<Grenade>(5, {0, 50, 0});
    g->randomizeDelay = true;
    g->setHoming({0, 0, 100});
    ASSERT_TRUE(g->homing);
    float shortest = 10;
    for (int use = 0; use < 12; ++use) {
        GameObject* root = g->myRoot.get();
        root->SetActive(false);
        root->SetActive(true);
        EXPECT_FALSE(g->homing) << "use " << use;
        // Drawing from the previous result instead of the original fuse would let twelve uses in a
        // row shrink it below 1.5.
        EXPECT_GE(g->delay, 1.5f) << "drawn from the fuse scene data gave, never from the last draw";
        EXPECT_LE(g->delay, 3.0f);
        shortest = std::min(shortest, g->delay);
    }
    // With draws spread evenly from 1.5 to 3, twelve of them all staying at 2.6 or above is next
    // to impossible.
    EXPECT_LT(shortest, 2.6f) << "the fuses are drawn";
}

TEST_F(Grenades, LazyBombCrawlsFasterAndBlowsUpAtAKerb) {
    auto* b = Launch<LazyBoy>(12, {0, 1, 0});
    b->collisionMask = 0;  // nothing near counts: only the crawl is watched
    seconds(1.4f);
    EXPECT_NEAR(b->speed, 14, 0.3f);
    EXPECT_NEAR(b->transform()->position().y, 1, 0.05f) << "rides a metre above the ground";
    // A low step is climbed; a rise of a metre or more above the bomb is not.
    const struct { float height; bool climbs; } kerbs[] = {{0.5f, true}, {2.2f, false}};
    for (const auto& k : kerbs) {
        auto* bomb = Launch<LazyBoy>(12, {30, 1, 0});
        bomb->collisionMask = 0;
        // Half the height as centre puts the kerb's foot on the ground. The bomb rides at 1, so
        // the top at 2.2 is 1.2 above it, while the one at 0.5 is below it.
        GameObject* kerb = Box("kerb", {30, k.height / 2, 8}, {10, k.height, 4});
        kerb->setLayer(15);
        seconds(1);
        EXPECT_EQ(!bomb->isDone, k.climbs) << k.height;
        Destroy(kerb);
        // This ends the bomb's use even when it climbed the kerb, so it is not still crawling
        // there when the next row starts.
        bomb->myRoot->SetActive(false);
        frames(1);
    }
}

TEST_F(Grenades, MissileIgnitesThenSteersAndNeedsAPlayer) {
    auto* player = GameObject::Create("car");
    player->setTag("Player");
    player->transform()->setPosition({0, 1, 80});
    auto missileAt = [](Vector3 at) {
        GameObject* go = GameObject::Create("missile");
        go->transform()->setPosition(at);
        go->SetActive(false);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->setMass(1);
        auto* m = go->AddComponent<Missile>();
        m->speed = 40;
        m->rb = rb;
        m->mySmoke = go->AddComponent<ParticleSystem>();
        go->SetActive(true);
        return m;
    };
    Missile* m = missileAt({0, 30, 0});
    frames(1);
    // With the frame before it this makes about 0.27 s, just short of ignition. The next waits
    // reach about 0.37 s, lit but not yet detonating, and 0.57 s, past the half second.
    seconds(0.25f);
    EXPECT_TRUE(m->rb->useGravity()) << "still falling";
    seconds(0.1f);
    EXPECT_FALSE(m->rb->useGravity()) << "ignited at 0.3 s";
    EXPECT_FALSE(m->detonated);
    seconds(0.2f);
    EXPECT_TRUE(m->detonated) << "powered from 0.5 s";

    player->setTag("Untagged");
    // A handle turns empty when its object is destroyed, whereas a plain pointer could not be
    // tested after that.
    Handle<GameObject> lonely(missileAt({0, 30, 0})->gameObject());
    frames(2);
    EXPECT_FALSE(lonely) << "no target: it removes itself";
}

}  // namespace
