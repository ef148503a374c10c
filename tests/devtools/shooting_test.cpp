// The test shooting and pooling scripts: the pool's growth, the spawner's drop, the pooler
// that is gone, and the crosshair that leaves the mouse-hide alone.
#include <gtest/gtest.h>

#include "devtools/ObjectPooler.h"
#include "devtools/ShootingScripts.h"
#include "engine/core/engine.h"
#include "engine/core/templates.h"
#include "engine/devices/gamepad.h"
#include "engine/physics/collider.h"
#include "input/GamepadManager.h"
#include "input/PointerVisibility.h"

namespace {

// Tests a pool that lends copies of a template, the spawner and shooter scripts that use such a
// pool, and a crosshair script that may switch off the mouse-hide component. The pooling tests get
// their pool from makePooler, and ObjectPooler::current then points at it. Neither the spawner nor
// the shooter is handed a pool by its test, so the pooler has to exist and have run a frame before
// they ask for a copy.
void frames(int n) { eng::Engine::HeadlessFrames(n); }

// Two small templates: a crate with a 2 m tall box collider and a bare marker.
void registerTemplates() {
    // Every pooler built here comes through this function, so repeated calls must do nothing; the
    // two templates are registered together, so one check covers both.
    if (eng::Templates::Exists("PoolTestCrate")) return;
    eng::Templates::Register("PoolTestCrate", [](eng::GameObject* root) {
        root->AddComponent<eng::BoxCollider>()->setSize({1, 2, 1});
    });
    eng::Templates::Register("PoolTestMarker", [](eng::GameObject*) {});
}

// Keeps the object inactive while the fields are set, so the pooler starts with the right
// template, amount and growth flag. Activating it and running one frame fills the pool. The scene
// owns the result, so the pointer is good only until the object is destroyed or the engine is
// reset.
ObjectPooler* makePooler(const char* templ, int amount, bool grow) {
    registerTemplates();
    eng::GameObject* o = eng::GameObject::Create("pooler");
    o->SetActive(false);
    auto* p = o->AddComponent<ObjectPooler>();
    p->pooledObject = eng::TemplateRef(templ);
    p->pooledAmount = amount;
    p->willGrow = grow;
    o->SetActive(true);
    frames(1);
    return p;
}

TEST(ObjectPooler, LendsFreeCopiesAndGrowsOnlyWhenAllowed) {
    // With growth, the requests beyond the ready copies make new ones, even from an empty pool.
    // Without it, an amount of 2 serves two requests and the other two get null.
    struct Case {
        bool grow;
        int amount;
        int served;  // of four requests, each copy kept in use
    } cases[] = {{true, 2, 4}, {false, 2, 2}, {true, 0, 4}, {false, 0, 0}};
    for (const Case& c : cases) {
        eng::Engine::Reset();
        ObjectPooler* p = makePooler("PoolTestMarker", c.amount, c.grow);
        ASSERT_EQ(ObjectPooler::current.get(), p);
        ASSERT_EQ(static_cast<int>(p->pooledObjects.size()), c.amount);
        for (const auto& copy : p->pooledObjects) EXPECT_FALSE(copy->activeSelf());
        int served = 0;
        for (int i = 0; i < 4; ++i) {
            eng::GameObject* o = p->GetPooledObject();
            if (!o) continue;
            ++served;
            // Being active is what marks a copy as in use; left off, the same copy would be lent
            // again on the next request.
            o->SetActive(true);
        }
        EXPECT_EQ(served, c.served) << "grow " << c.grow << " amount " << c.amount;
        // A copy switched off is lent again before the pool grows.
        if (!c.served) continue;
        // Rows that served nothing have already moved on, since their pool has no front copy.
        p->pooledObjects.front()->SetActive(false);
        EXPECT_EQ(p->GetPooledObject(), p->pooledObjects.front().get());
    }
}

TEST(ObjectPooler, CurrentReadsEmptyOnceItsPoolerIsGone) {
    ObjectPooler* p = makePooler("PoolTestMarker", 1, true);
    eng::GameObject* gun = eng::GameObject::Create("gun");
    gun->AddComponent<BulletFireScript>();
    // Lets the shooter start while the pool still exists, so that the pool then vanishes under a
    // running script.
    frames(2);
    eng::Destroy(p->gameObject());
    // Destruction is carried out as the frame runs, so the handle is read only after it.
    frames(1);
    EXPECT_FALSE(ObjectPooler::current);
    // The shooter's timer keeps running and finds no pool.
    gun->GetComponent<BulletFireScript>()->Fire();
    frames(10);
}

TEST(ObjectSpawner, DropsCopiesOntoTheGroundBelow) {
    // The crate's collider is 2 m tall and centred, so its middle rests 1 m above the ground. The
    // marker has no collider and therefore no half height to add.
    struct Case {
        const char* templ;
        float y;  // the ground's top is at 0
    } cases[] = {{"PoolTestCrate", 1.0f}, {"PoolTestMarker", 0.0f}};
    for (const Case& c : cases) {
        eng::Engine::Reset();
        eng::GameObject* ground = eng::GameObject::Create("ground");
        // A box 1 m thick centred at -0.5 has its top at 0.
        ground->transform()->setPosition({0, -0.5f, 0});
        ground->AddComponent<eng::BoxCollider>()->setSize({50, 1, 50});
        ObjectPooler* p = makePooler(c.templ, 1, false);
        auto* spawner = eng::GameObject::Create("spawner")->AddComponent<ObjectSpawner>();
        spawner->Borders(3, 3, -3, -3);
        EXPECT_EQ(spawner->minY, 100.0f);
        spawner->Spawn();
        // The pool holds one copy and cannot grow, so the spawned object must be the front one.
        eng::GameObject* o = p->pooledObjects.front().get();
        ASSERT_TRUE(o->activeSelf());
        eng::Vector3 at = o->transform()->position();
        EXPECT_NEAR(at.y, c.y, 1e-3f) << c.templ;
        // Only the borders are checked for x and z, because the exact spot inside them is not
        // fixed by the test.
        EXPECT_LE(std::abs(at.x), 3.0f);
        EXPECT_LE(std::abs(at.z), 3.0f);
    }
}

TEST(CrosshairMultiplay, OnlySeveralDevicesSwitchTheMouseHideOff) {
    // Both conditions are needed: two pads without a manager leave the mouse-hide on, and so does
    // a manager with no pad or just one.
    struct Case {
        bool manager;
        int pads;
        bool hideStaysOn;
    } cases[] = {{false, 2, true}, {true, 0, true}, {true, 1, true}, {true, 2, false}};
    for (const Case& c : cases) {
        eng::Engine::Reset();
        // The pads are connected before the manager is created, so they are already there when it
        // starts.
        for (int i = 0; i < c.pads; ++i) eng::Gamepads::ConnectVirtual(i);
        if (c.manager) eng::GameObject::Create("GamepadManager")->AddComponent<GamepadManager>();
        eng::GameObject* o = eng::GameObject::Create("crosshair");
        auto* hide = o->AddComponent<MouseHide>();
        o->AddComponent<CrosshairMultiplay>()->myMouseHide = hide;
        frames(2);
        EXPECT_EQ(hide->enabled(), c.hideStaysOn) << "manager " << c.manager << " pads " << c.pads;
        // Rows differ in their pad count, so each one removes its own; the second row must begin
        // with none after the first used two.
        for (int i = 0; i < c.pads; ++i) eng::Gamepads::DisconnectVirtual(i);
    }
}

}  // namespace
