// Area pushes and triggers: the shockwave's reach and push with and without the car's
// firepower, each body thrown once, the explosion push on its own pieces or its area, the
// damage trigger that shoots one thing, bullet time once, the enemy kill trigger and the
// fuel barrel's blast.
#include "garage/UpgradeManager.h"
#include "tests/weapons/weapon_world.h"
#include "weapons/AreaForces.h"
#include "weapons/AreaTriggers.h"

using namespace eng;
using namespace weapons_test;

namespace {

// Each test builds a small scene of boxes, bodies and enemies, lets one area component act for a
// few frames, then reads velocities, hit points or flags. Where a component needs settings first,
// it is added to an object that is switched off, its fields are written, and only then is the
// object switched on. Tests that loop over rows destroy what they made and run a frame before the
// next row, so that a leftover body cannot take the next push.
class Area : public WeaponWorld {
protected:
    // A floating body with three colliders, as a car has.
    static Rigidbody* Car(Vector3 at, const char* tag = "Enemy") {
        GameObject* car = Box("car", at, {2, 1, 4});
        car->setTag(Name(tag));
        // The two parts and the root box give three colliders under one body. Code that acted per
        // collider instead of per body would push this car three times.
        for (float z : {-1.0f, 1.0f}) Box("part", at + Vector3{0, 0, z}, {1, 1, 1})->transform()->SetParent(car->transform(), true);
        auto* rb = car->AddComponent<Rigidbody>();
        rb->setUseGravity(false);
        rb->setMass(1000);
        return rb;
    }

    // The component is added while its object is off. With `start` false it stays off, so the
    // caller can write fields before the component first runs and must switch the object on
    // itself.
    template <class T>
    static T* At(Vector3 at, bool start = true) {
        GameObject* go = GameObject::Create("area");
        go->transform()->setPosition(at);
        go->SetActive(false);
        T* c = go->AddComponent<T>();
        if (start) go->SetActive(true);
        return c;
    }
};

TEST_F(Area, ShockwaveReachAndPushGrowWithTheCarsFirepowerAndEachCarIsThrownOnce) {
    auto* garage = GameObject::Create("UpgradeManager")->AddComponent<UpgradeManager>();
    frames(1);
    garage->currentVehicleName = "test";
    garage->vehicles["test"].firepower = 4;
    ASSERT_EQ(garage->getCVFirepower(), 4);
    const Vector3 centre{0, 60, 0};
    // Without the skill the wave reaches 14 but not 17; with it, 18.5 but not 21. The skilled rows
    // also expect a push of 24 instead of 20, the same at both distances.
    const struct { bool skilled; float distance; float push; } rows[] = {
        {false, 14, 20}, {false, 17, 0}, {true, 17, 24}, {true, 18.5f, 24}, {true, 21, 0}};
    for (const auto& r : rows) {
        Rigidbody* body = Car(centre + Vector3{r.distance, 0, 0});
        frames(1);
        Shockwave* wave = At<Shockwave>(centre, false);
        wave->fpSkilled = r.skilled;
        wave->gameObject()->SetActive(true);
        frames(3);
        // The push goes outwards and 0.9 as much upwards: a push of 20 gives (20, 18, 0). A second
        // throw would double that and miss the 0.3 tolerance. A row with push 0 expects a body at
        // rest.
        const Vector3 want = (Vector3::right() + Vector3::up() * 0.9f) * r.push;
        EXPECT_NEAR((body->velocity() - want).magnitude(), 0, 0.3f) << r.skilled << " at " << r.distance;
        Destroy(body->gameObject());
        Destroy(wave->gameObject());
        // This frame lets both removals take effect before the next row puts a car and a wave
        // around the same centre.
        frames(1);
    }
}

TEST_F(Area, ShockwaveLeavesRootsOutsideItsMaskAndRootsWithoutABody) {
    Rigidbody* body = Car({5, 60, 0});
    body->gameObject()->setLayer(16);
    GameObject* still = Box("still", {-5, 60, 0}, {1, 1, 1});
    frames(1);
    auto* wave = At<Shockwave>({0, 60, 0}, false);
    // Each layer stays in the mask except 16, which the car's root was given above. The car is 5 m
    // away, well inside the 14 m an unskilled wave reaches, so only the mask can spare it.
    wave->mask = LayerMask::Everything & ~LayerMask::Bit(16);
    wave->gameObject()->SetActive(true);
    frames(3);
    EXPECT_NEAR(body->velocity().magnitude(), 0, 0.01f);
    EXPECT_NEAR(still->transform()->position().x, -5, 0.01f);
}

TEST_F(Area, ExplosionForceOnItsOwnPiecesSparesTheAreaAndOtherwisePushesEachBodyOnce) {
    for (bool own : {true, false}) {
        Rigidbody* near = Car({3, 60, 0});
        GameObject* root = GameObject::Create("blast");
        root->transform()->setPosition({0, 60, 0});
        root->SetActive(false);
        GameObject* piece = Box("piece", {0, 61.5f, 0}, {0.3f, 0.3f, 0.3f});
        piece->transform()->SetParent(root->transform(), true);
        auto* pieceBody = piece->AddComponent<Rigidbody>();
        pieceBody->setUseGravity(false);
        auto* f = root->AddComponent<AddExplosionForce>();
        f->limitToMyHierarchy = own;
        f->radius = 6;
        // The small piece moves visibly with 5, while a car of 1000 kg needs thousands for a speed
        // that can be measured.
        f->power = own ? 5 : 6000;
        f->torque = 0;
        frames(1);
        root->SetActive(true);
        frames(3);
        // A magnitude is never negative, so the -1 bound passes whatever the piece does. Its speed
        // is really tested only when the force is limited to its own hierarchy.
        EXPECT_GT(pieceBody->velocity().magnitude(), own ? 0.5f : -1) << own;
        if (own) {
            EXPECT_NEAR(near->velocity().magnitude(), 0, 0.01f);
        } else {
            // Three colliders, one push: the impulse over the mass stays within one explosion's worth.
            const float v = near->velocity().magnitude();
            EXPECT_GT(v, 0.5f);
            // One full push gives at most 6000 / 1000 = 6 m/s. One push for each of the three
            // colliders could come to 18 before any falloff.
            EXPECT_LT(v, 6000.0f / 1000.0f + 0.1f);
        }
        Destroy(near->gameObject());
        Destroy(root);
        frames(1);
    }
}

TEST_F(Area, DamageTriggerWaitsForALayerInItsMaskThenShootsOneThingAndGoesOff) {
    Hitpoints* target = Enemy({0, 1, 30}, 10);
    target->gameObject()->AddComponent<Rigidbody>()->setUseGravity(false);
    GameObject* trap = Box("trap", {0, 1, 0}, {2, 2, 2}, true);
    trap->SetActive(false);
    auto* dmg = trap->AddComponent<AreaDamage>();
    dmg->mask = LayerMask::Bit(18);
    dmg->damage = 4;
    trap->SetActive(true);
    frames(1);
    // This box sits exactly where the target is moved later, so the mask, not the position,
    // decides which of the two sets the trap off.
    GameObject* outside = Box("outside", {0, 1, 0}, {0.5f, 0.5f, 0.5f});
    outside->AddComponent<Rigidbody>()->setUseGravity(false);
    frames(3);
    EXPECT_TRUE(trap->activeSelf()) << "a collider off its mask does not set it off";
    target->transform()->setPosition({0, 1, 0});
    frames(3);
    EXPECT_FALSE(trap->activeSelf());
    EXPECT_LT(target->hp, 10);
}

TEST_F(Area, BulletTimeStartsOnceAndTheKillTriggerKillsEnemiesOnly) {
    GameObject* slow = Box("slow", {0, 1, 0}, {3, 3, 3}, true);
    slow->SetActive(false);
    auto* bt = slow->AddComponent<BulletTimeTrigger>();
    slow->SetActive(true);
    Rigidbody* car = Car({0, 1, 0}, "Player");
    frames(3);
    EXPECT_TRUE(bt->triggered);
    EXPECT_TRUE(gm->bulletTime);
    // Bullet time is ended by hand, so that a second firing would show as the flag turning true
    // again.
    gm->BulletTimeStop();
    // Moving the car 20 m away and back makes it leave the trigger and enter it anew.
    car->transform()->setPosition({0, 1, 20});
    frames(3);
    car->transform()->setPosition({0, 1, 0});
    frames(3);
    EXPECT_FALSE(gm->bulletTime) << "it fires once";

    GameObject* pit = Box("pit", {20, 1, 0}, {3, 3, 3}, true);
    pit->AddComponent<triggerDestroy>();
    Hitpoints* enemy = Enemy({20, 1, 0}, 10);
    enemy->gameObject()->AddComponent<Rigidbody>()->setUseGravity(false);
    // An enemy-tagged body that takes no "Kill" is passed by without an error.
    Car({20, 1, 0});
    frames(3);
    EXPECT_LE(enemy->hp, 0);
}

TEST_F(Area, AFuelBarrelsBlastHurtsAndThrowsTheCarsNearIt) {
    Hitpoints* target = Enemy({3, 1, 0}, 10);
    auto* body = target->gameObject()->AddComponent<Rigidbody>();
    body->setMass(1000);
    Hitpoints* far = Enemy({30, 1, 0}, 10);
    frames(2);
    Instantiate(Templates::Get("FuelBarrelBlast"), {0, 0.5f, 0}, Quaternion::identity());
    frames(3);
    EXPECT_LT(target->hp, 10);
    // Gravity is left on, but five frames of falling give only about 0.8 m/s, so a speed above 1
    // has to come from the blast.
    EXPECT_GT(body->velocity().magnitude(), 1.0f);
    EXPECT_EQ(far->hp, 10);
}

}  // namespace
