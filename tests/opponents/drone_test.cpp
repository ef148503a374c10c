// The player's drone: its grace of 3 s, one blast however many things it touches, targets
// that are never its master's car nor itself, where its shots start, and its leaving at
// the round's end with its home point.
#include "engine/render/renderer.h"
#include "opponents/DroneCtrl.h"
#include "tests/opponents/police_world.h"
#include "weapons/BulletCS.h"
#include "weapons/BulletPooler.h"
#include "weapons/ExplosionPooler.h"

using namespace eng;
using namespace police_test;

namespace {

class Drone : public PoliceWorld {
protected:
    // A drone of the round's template that stays where it is put.
    DroneCtrl* Make(Vector3 at) {
        GameObject* go = Instantiate(Templates::Get("Drone"), at, Quaternion::identity());
        auto* drone = go->GetComponent<DroneCtrl>();
        drone->SetMaster(player->transform());
        drone->speed = 0;
        return drone;
    }
    static GameObject* Box(Vector3 at, int layer = 0, bool trigger = false) {
        GameObject* go = GameObject::Create("Box");
        go->setLayer(layer);
        go->transform()->setPosition(at);
        auto* box = carlinks::AddByName<BoxCollider>(go, "BoxCollider");
        box->setSize({1, 1, 1});
        box->setIsTrigger(trigger);
        return go;
    }
    // Fiery explosions out of the pool: small, medium.
    static std::pair<int, int> Blasts() {
        const ExplosionPooler* fx = ExplosionPooler::current.get();
        auto out = [](const pool::List& l) {
            int n = 0;
            for (const Handle<GameObject>& h : l) n += h && h->activeInHierarchy() ? 1 : 0;
            return n;
        };
        return {out(fx->pooledFierySmall), out(fx->pooledFieryMedium)};
    }
    static bool Lit(const DroneCtrl* d) { return d->droneValo && d->droneValo->enabled(); }
};

TEST_F(Drone, ItSurvivesItsFirst3sInsideThingsAndThenBlowsUpOnceForAllOfThem) {
    const Vector3 at{60, 5, 60};
    for (Vector3 off : {Vector3{0.5f, 0, 0}, Vector3{-0.5f, 0, 0}, Vector3{0, 0, 0.6f}}) Box(at + off);
    DroneCtrl* drone = Make(at);
    seconds(2.9f);
    EXPECT_TRUE(drone->gameObject()->activeSelf()) << "no blast in its first 3 s";
    seconds(0.3f);
    EXPECT_FALSE(drone->gameObject()->activeSelf());
    EXPECT_EQ(Blasts(), std::make_pair(1, 1)) << "one medium blast and one small, not one per box";
    drone->Remove();
    EXPECT_EQ(Blasts(), std::make_pair(1, 1)) << "a later removal blows up nothing more";
}

TEST_F(Drone, ItShootsEnemyTargetsNeverItsMastersCarAndItsShotsStartAtTheDrone) {
    GameObject* pooler = InstantiateInactive(Templates::Get("BulletPooler"), {}, Quaternion::identity());
    pooler->SetActive(true);
    // The master's car carries a target on the enemies' layer too, and the drone hangs at
    // its roof: neither is chosen nor blows the drone up.
    GameObject* carTarget = Box({0, 1, 0}, 18, true);
    carTarget->transform()->SetParent(player->transform(), true);
    DroneCtrl* drone = Make({0, 1.6f, 0});
    seconds(3.5f);
    EXPECT_TRUE(drone->gameObject()->activeSelf()) << "its master's car is no contact";
    EXPECT_FALSE(drone->target) << "nor a target";
    EXPECT_FALSE(Lit(drone));

    // Held fire at first: each shot lets go of the target, to choose afresh.
    drone->lastShot = Time::time() + 100;
    GameObject* enemy = Box({10, 1, 0}, 18, true);
    frames(1);
    EXPECT_EQ(drone->target.get(), enemy->transform());
    EXPECT_TRUE(Lit(drone)) << "lit while it has a target";
    const float lastShot = drone->lastShot = 0;
    bool shot = false;
    for (int i = 0; i < 30 && !shot; ++i) {
        frames(1);
        shot = drone->lastShot > lastShot;
    }
    ASSERT_TRUE(shot) << "it fires at the enemy";
    bool fromDrone = false;
    for (const Handle<GameObject>& h : BulletPooler::current->bullets.at(0))
        if (h)
            if (const BulletCS* b = h->GetComponent<BulletCS>())
                fromDrone |= b->origoSet && (b->origo - drone->transform()->position()).magnitude() < 0.5f;
    EXPECT_TRUE(fromDrone) << "the shot starts where the drone is";

    Destroy(enemy);
    frames(2);
    EXPECT_FALSE(Lit(drone)) << "nothing in range: the light goes out";
}

TEST_F(Drone, BesideA12mBuildingItFliesOverTheRoofInsteadOfIntoIt) {
    // The car stands by the wall; the drone's spot wanders 8 m round it, over the roof half
    // the time, where 9 m up lies inside the building.
    GameObject* block = Box({18, 6, 0});
    block->GetComponent<BoxCollider>()->setSize({30, 12, 40});
    DroneCtrl* drone = Make({0, 12, 0});
    drone->speed = 3.9f;
    float overRoof = INFINITY;
    for (int i = 0; i < 12 * 60 && drone->gameObject()->activeSelf(); ++i) {
        frames(1);
        const Vector3 at = drone->transform()->position();
        if (at.x > 4) overRoof = std::min(overRoof, at.y);
    }
    EXPECT_TRUE(drone->gameObject()->activeSelf()) << "it never touched the building";
    EXPECT_EQ(Blasts(), std::make_pair(0, 0));
    EXPECT_GT(overRoof, 12.5f) << "over the roof it keeps above it";
}

TEST_F(Drone, WhenTheRoundEndsItRisesAwayAndGoesWithItsHomePoint) {
    DroneCtrl* drone = Make({0, 12, 0});
    drone->speed = 3.9f;
    seconds(2.5f);
    EXPECT_TRUE(GameObject::Find("drone_home"));
    const float y = drone->transform()->position().y;
    gm->gameOver = true;  // the round's end, without its slow motion
    seconds(1.9f);
    EXPECT_TRUE(drone->gameObject()->activeSelf());
    EXPECT_GT(drone->transform()->position().y, y + 1) << "it rises away";
    seconds(1.3f);
    EXPECT_FALSE(drone->gameObject()->activeSelf()) << "removed 2 to 3 s after the end";
    EXPECT_EQ(Blasts().first, 1);
    frames(1);
    EXPECT_FALSE(GameObject::Find("drone_home")) << "its home point goes with it";
}

}  // namespace
