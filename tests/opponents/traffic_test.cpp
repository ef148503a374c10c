// Road traffic on a flat floor: path cars and their controller, marker chains, pooled
// marker traffic, the markers' hand-on and parking spots.
#include <set>
#include <string>

#include "engine/core/random.h"
#include "opponents/CivilianPathCreator.h"
#include "opponents/CurrentVisibility.h"
#include "opponents/ParkedCar.h"
#include "opponents/PathAgent1.h"
#include "opponents/PathController1.h"
#include "opponents/PathController2.h"
#include "opponents/Waypoint.h"
#include "tests/opponents/police_world.h"
#include "vehicles/Hitpoints.h"

using namespace eng;
using namespace police_test;

namespace {

// Builds small roads out of nodes and checks how cars are put on them, driven, handed on and taken
// off again. Path cars follow a curve by distance, placed by PathController1, while marker traffic
// heads from one Waypoint to the next, laid by PathController2 or CivilianPathCreator. The
// controllers read their fields when they wake, so the helpers fill them in while the object is
// switched off. Roads run along x and the player waits at z 300 until a test needs him near.
constexpr uint32_t kGround = 1u << 15;

class Traffic : public PoliceWorld {
protected:
    void SetUp() override {
        PoliceWorld::SetUp();
        PlayerAt({0, 0, 300});  // out of the road's way
    }
    // A straight path along x at 3 m, from x0 to x1 through `nodes` evenly spaced nodes.
    static std::vector<Handle<Transform>> Path(float x0, float x1, int nodes = 2, float z = 0) {
        std::vector<Handle<Transform>> out;
        for (int i = 0; i < nodes; ++i) {
            GameObject* n = GameObject::Create("node");
            // The nodes divide the stretch evenly: three from 0 to 100 stand at 0, 50 and 100. For
            // a single node the divisor is held at 1, which avoids a division by zero and puts it
            // at x0.
            n->transform()->setPosition({x0 + (x1 - x0) * i / std::max(1, nodes - 1), 3, z});
            out.emplace_back(n->transform());
        }
        return out;
    }
    static PathController1* PathCars(std::vector<Handle<Transform>> path, int count, float speed = 10) {
        // Scene data sets the fields before the component wakes.
        GameObject* go = GameObject::Create("Road");
        go->SetActive(false);
        auto* c = go->AddComponent<PathController1>();
        c->controlPath = std::move(path);
        c->common = {TemplateRef("Traffic_Hatch")};
        c->spawnCount = count;
        c->speed = speed;
        // The mask has just bit 15 set, the layer of the floor, so the search for ground cannot
        // land on a car.
        c->groundLayer = kGround;
        c->altPathProbability = 0;
        c->lastSpawn = 1e9f;  // no respawns unless a test asks
        go->SetActive(true);
        return c;
    }
    static PathController2* Pool(std::vector<Handle<Transform>> path) {
        GameObject* go = GameObject::Create("Ring");
        go->SetActive(false);
        auto* pool = go->AddComponent<PathController2>();
        pool->controlPath = std::move(path);
        pool->waypointti = TemplateRef("TrafficMarker");
        pool->common = {TemplateRef("Civilian_Hatch")};
        pool->groundLayer = kGround;
        pool->lastSpawn = 1e9f;
        go->SetActive(true);
        // Markers and pooled cars exist after this frame, so tests can use them at once. PathCars
        // leaves that frame to its caller.
        frames(1);
        return pool;
    }
    static GameObject* Placed(const PathController2* pool) {
        // The first car that is switched on is returned. The tests switch each car off again, so
        // there is at most one to find.
        for (const auto& car : pool->pooledObjects)
            if (car && car->activeSelf()) return car.get();
        return nullptr;
    }
    static PathAgent1* Agent(const Handle<GameObject>& car) { return car->GetComponent<PathAgent1>(); }
    void PlayerAt(Vector3 at) { player->transform()->setPosition(at); }
    static GameObject* Block(Vector3 at, int layer, Vector3 size = {6, 6, 1}) {
        GameObject* b = GameObject::Create("Block");
        b->setLayer(layer);
        b->transform()->setPosition(at);
        carlinks::AddByName<BoxCollider>(b, "BoxCollider")->setSize(size);
        return b;
    }
};

TEST_F(Traffic, APathControllerFillsSlotsOneToCountLessOneAlongThePath) {
    struct Case {
        int count;
        // A count of 20 divides the path into twenty parts and fills slots 1 to 19, which keeps
        // both ends free. A count of 1 has no slot in between and makes no car.
        size_t cars;
    } cases[] = {{20, 19}, {1, 0}};
    for (const Case& c : cases) {
        PathController1* road = PathCars(Path(-200, 200), c.count);
        frames(1);
        ASSERT_EQ(road->pooledObjects.size(), c.cars) << "count " << c.count;
        for (size_t i = 0; i < road->pooledObjects.size(); ++i) {
            const int slot = static_cast<int>(i) + 1;
            EXPECT_EQ(road->pooledObjects[i]->name(), "civiili_" + std::to_string(slot));
            EXPECT_NEAR(Agent(road->pooledObjects[i])->pathPercent, slot / 20.0f, 1e-5f);
            // Slot 5 of 20, for example, is at 0.25 of the path, which is x -200 + 100 = -100.
            EXPECT_NEAR(road->pooledObjects[i]->transform()->position().x, -200 + 400 * slot / 20.0f, 0.5f);
        }
        // The time a car takes over one slot: 400 m / count / 10 m/s.
        EXPECT_NEAR(road->spawnDelay, 40.0f / c.count, 1e-3f);
        for (auto& car : road->pooledObjects) Destroy(car.get());
        Destroy(road->gameObject());
        frames(1);
    }
}

TEST_F(Traffic, ARespawnPutsTheFreeCarATenthAheadOrBehindThePlayersNearestSample) {
    struct Case {
        float playerX;
        // At x -200 the player is at the path's start: a tenth ahead is 0.1, and a tenth behind
        // would be negative, so 0.005 is used. At x 160 he is at 360 / 400 = 0.9: behind gives
        // 0.8, and ahead is held at 0.9 and not let run to the end.
        std::set<float> fractions;
    } cases[] = {{-200, {0.005f, 0.1f}}, {160, {0.8f, 0.9f}}};
    for (const Case& c : cases) {
        PathController1* road = PathCars(Path(-200, 200), 2);
        frames(1);
        ASSERT_EQ(road->pooledObjects.size(), 1u);
        GameObject* car = road->pooledObjects[0].get();
        PlayerAt({c.playerX, 0, 30});
        std::set<float> seen;
        // Ahead or behind is drawn at random, so the attempt is repeated often enough for both to
        // come up.
        for (int attempt = 0; attempt < 24; ++attempt) {
            car->SetActive(false);
            road->RespawnNearPlayer();
            ASSERT_TRUE(car->activeSelf()) << "the free car is placed";
            // Rounding to thousandths keeps float noise from putting the same fraction into the
            // set twice.
            seen.insert(std::round(road->tempPercent * 1000) / 1000);
            // The agent takes one sample on its placement.
            EXPECT_NEAR(Agent(road->pooledObjects[0])->pathPercent, road->tempPercent + 6 / 400.0f, 1e-4f);
        }
        EXPECT_EQ(seen, c.fractions) << "player at x " << c.playerX;
        // The car from the last attempt is still out, so this call finds no free one.
        road->RespawnNearPlayer();
        EXPECT_EQ(road->GetPooledObject(), nullptr) << "with every car out an attempt changes nothing";
        Destroy(car);
        Destroy(road->gameObject());
        frames(1);
    }
}

TEST_F(Traffic, APathCarLeavesTheRoadNearItsEndOrAfterFourSecondsUnseenOnceSeen) {
    PathController1* road = PathCars(Path(-200, 200), 4, 10);
    seconds(1.5f);
    ASSERT_EQ(road->pooledObjects.size(), 3u);
    GameObject* nearEnd = road->pooledObjects[2].get();  // at 0.75
    GameObject* seenOnce = road->pooledObjects[0].get();
    GameObject* neverSeen = road->pooledObjects[1].get();
    // The position is in metres: 0.949 of 400 is 379.6, just short of the 380 m where a car
    // leaves. The next 6 m sample takes it past that.
    Agent(road->pooledObjects[2])->pathPosition = 0.949f * 400;
    // Being seen is reported by hand, since nothing is drawn. From here on, time out of view
    // counts for this car.
    Agent(road->pooledObjects[0])->BecameVisible();
    seconds(1);
    EXPECT_FALSE(nearEnd->activeSelf()) << "taken away at 95 % of the path";
    EXPECT_TRUE(nearEnd->GetComponent<Hitpoints>()->removedQuietly) << "quietly, no wreck";
    EXPECT_TRUE(seenOnce->activeSelf());
    // Together with the second above this makes 4.3 s, just over the limit of 4 s.
    seconds(3.3f);
    EXPECT_FALSE(seenOnce->activeSelf()) << "gone after 4 s out of view once seen";
    EXPECT_TRUE(neverSeen->activeSelf()) << "a car never seen drives on";
    EXPECT_GT(neverSeen->transform()->position().x, -90.0f) << "and it drives along the path";
}

TEST_F(Traffic, APathCarBrakesForAnObstacleAndLeavesTheRoadStoppedUnseenForFourSeconds) {
    PathController1* road = PathCars(Path(-200, 200), 2, 10);
    seconds(1.5f);
    GameObject* car = road->pooledObjects[0].get();
    // A count of 2 gives a single car, halfway along the path, so no other traffic can be the
    // obstacle.
    PathAgent1* agent = Agent(road->pooledObjects[0]);
    Block(car->transform()->position() + car->transform()->forward() * 14 + Vector3{0, 1, 0}, 0);
    seconds(1.3f);
    EXPECT_TRUE(agent->obstacleAhead);
    // The position is taken once the car has noticed the block, and it has to be the same 1.3 s
    // later.
    const float held = agent->pathPosition;
    seconds(1.3f);
    EXPECT_FLOAT_EQ(agent->pathPosition, held) << "no advance while something is ahead";
    // This car was never reported as seen, so it is standing still that makes it leave, unlike in
    // the test before.
    seconds(5);
    EXPECT_FALSE(car->activeSelf()) << "stopped out of view for 4 s";
}

TEST_F(Traffic, AFrontRayOnGroundAloneLetsTheSideRaysClearTheSlowDown) {
    struct Case {
        int layer;
        bool slowDown;
    } cases[] = {{15, false}, {0, true}};
    for (const Case& c : cases) {
        PathController1* road = PathCars(Path(-200, 200), 2, 10);
        seconds(1);
        GameObject* car = road->pooledObjects[0].get();
        PathAgent1* agent = Agent(road->pooledObjects[0]);
        // Narrow, so only the front ray meets it.
        GameObject* block = Block(car->transform()->position() + car->transform()->forward() * 20, c.layer, {0.3f, 4, 0.3f});
        // Both flags are set by hand and one sample is taken directly. With no frame in between,
        // the result comes from this sample alone.
        agent->slowDown = agent->obstacleAhead = true;
        agent->SamplePos();
        EXPECT_EQ(agent->slowDown, c.slowDown) << "layer " << c.layer;
        Destroy(block);
        Destroy(car);
        Destroy(road->gameObject());
        frames(1);
    }
}

TEST_F(Traffic, APathOfOneNodeOrNoLengthMakesNoCars) {
    // The first path has one node and the second has two on the same spot, so its length is 0.
    // Neither gives a car a way to go.
    for (auto path : {Path(10, 10, 1), Path(10, 10, 2)}) {
        // Keep the object: the controller frees itself, so it must not be read after the frames.
        GameObject* road = PathCars(path, 20)->gameObject();
        frames(2);
        EXPECT_EQ(road->GetComponent<PathController1>(), nullptr) << "the controller removes itself";
    }
}

TEST_F(Traffic, PooledMarkersRoundToEvenAndThePoolIsCutToMarkersLessOne) {
    struct Case {
        float length;
        // With 10 m between markers, 85 m gives 8.5 and 105 m gives 10.5. Both halves go to the
        // even neighbour, 8 and 10, while 95 m gives 9.5 and goes up to 10.
        int markers;
    } cases[] = {{95, 10}, {85, 8}, {105, 10}, {20, 2}, {0, 0}};
    for (const Case& c : cases) EXPECT_EQ(PathController2::MarkerCount(c.length, 10), c.markers) << c.length << " m";
    PathController2* pool = Pool(Path(-25, 25));
    // The path is 50 m long, so five markers are laid and the pool keeps four cars.
    EXPECT_EQ(pool->sijaintienMaara, 5);
    EXPECT_EQ(pool->spawnCount, 4);
    EXPECT_EQ(pool->pooledObjects.size(), 4u);
    for (const auto& car : pool->pooledObjects) EXPECT_FALSE(car->activeSelf()) << "the pool waits switched off";
    EXPECT_TRUE(pool->waypointit[4]->GetComponent<Waypoint>()->teleport) << "the last marker teleports";
    // The last marker points back to the first, which closes the road into a loop.
    EXPECT_EQ(pool->waypointit[4]->GetComponent<Waypoint>()->nextTarget.get(), pool->waypointit[0]->transform());
}

TEST_F(Traffic, APooledCarGoesOnTheFirstUnseenMarkerBackFromTheNearestAndHeadsOn) {
    PathController2* pool = Pool(Path(-50, 50));
    ASSERT_EQ(pool->sijaintienMaara, 10);
    auto seen = [&](int i, bool on) { pool->waypointit[i]->GetComponent<CurrentVisibility>()->isVisible = on; };
    struct Case {
        std::vector<int> inView;
        // The player stands by marker 9, so the search starts there and goes back. With 9 and 8 in
        // view the car goes on 7. With 9 down to 1 all in view it still goes on 1.
        int spawn, heading;
    } cases[] = {{{}, 9, 1}, {{9, 8}, 7, 1}, {{9, 8, 7, 6, 5, 4, 3, 2, 1}, 1, 1}};
    for (const Case& c : cases) {
        // Every flag is cleared first, so the markers in view in one case do not carry over into
        // the next.
        for (int i = 0; i < 10; ++i) seen(i, false);
        for (int i : c.inView) seen(i, true);
        PlayerAt(pool->waypointit[9]->transform()->position() + Vector3{2, 0, 0});
        pool->PlaceNearPlayer();
        GameObject* car = Placed(pool);
        ASSERT_NE(car, nullptr);
        const Vector3 at = car->transform()->position(), marker = pool->waypointit[c.spawn]->transform()->position();
        EXPECT_NEAR(at.x, marker.x, 0.1f) << c.inView.size() << " in view";
        EXPECT_EQ(car->GetComponent<NPC>()->target.get(), pool->waypointit[c.heading]->transform())
            << "from the last marker a car heads for marker 1";
        // Switching the car off makes it free, so the next case can place it again.
        car->SetActive(false);
    }
    // A spot with a civilian car within 5 m gets none.
    for (int i = 0; i < 10; ++i) seen(i, false);
    // The other car stands 3 m to the side and 1 m up, about 3.2 m from the marker, which is
    // inside the 5 m kept clear.
    GameObject* other = Instantiate(Templates::Get("Civilian_Sedan"), pool->waypointit[9]->transform()->position() +
                                                                           Vector3{0, 1, 3}, Quaternion::identity());
    frames(1);
    pool->PlaceNearPlayer();
    EXPECT_EQ(Placed(pool), nullptr);
    Destroy(other);
}

// The pool frees a car only when the car leaves the road: its driver takes it off once it is
// far from the player and out of view, and the pool puts it back near the player.
TEST_F(Traffic, APooledCarFarFromThePlayerAndUnseenLeavesTheRoadAndComesBackNearThePlayer) {
    PathController2* pool = Pool(Path(-50, 50));
    struct Row {
        float away;  // the player's distance from the car, across the road
        bool seen, leaves;
    } rows[] = {{200, false, true}, {133, false, false}, {200, true, false}};
    for (const Row& r : rows) {
        PlayerAt({40, 0, 5});
        pool->PlaceNearPlayer();
        GameObject* car = Placed(pool);
        ASSERT_NE(car, nullptr);
        frames(1);
        // The tracker may be on a child object, and the true makes the search include switched-off
        // ones.
        auto* tracker = car->GetComponentInChildren<CurrentVisibility>(true);
        ASSERT_NE(tracker, nullptr) << "a civilian car carries its visibility tracker";
        // The player is moved relative to the car, as it may have driven on since it was placed.
        PlayerAt(car->transform()->position() + Vector3{0, 0, r.away});
        tracker->isVisible = r.seen;
        frames(2);
        EXPECT_EQ(!car->activeSelf(), r.leaves) << r.away << " m, seen " << r.seen;
        // In two rows the car stays out, so it is switched off here to be free for the next
        // placement.
        car->SetActive(false);
    }
    PlayerAt({40, 0, 5});
    pool->PlaceNearPlayer();
    GameObject* again = Placed(pool);
    ASSERT_NE(again, nullptr);
    EXPECT_LT(Vector3::Distance(again->transform()->position(), {40, 0, 5}), 60) << "free again, back near the player";

    // A civilian car of no pool (a marker chain's) keeps driving however far the player is.
    GameObject* chainCar = Instantiate(Templates::Get("Civilian_Sedan"), {0, 1, -40}, Quaternion::identity());
    frames(1);
    // The car is near z -40, so the player is now about 340 m away, well past the distance at
    // which a pooled car left.
    PlayerAt({0, 0, 300});
    frames(2);
    EXPECT_TRUE(chainCar->activeSelf());
}

TEST_F(Traffic, AChainLaysAMarkerEveryTenMetresAndACarAtEverySeventhButTheLastTwo) {
    struct Case {
        float length;
        size_t markers;
        std::vector<std::string> cars;
    } cases[] = {{150, 14, {"civilian_ID3_1", "civilian_ID3_2"}}, {15, 0, {}}};
    for (const Case& c : cases) {
        auto* chain = GameObject::Create("Chain")->AddComponent<CivilianPathCreator>();
        chain->ID = 3;
        chain->controlPath = Path(-c.length / 2, c.length / 2, 2, 40);
        chain->markeri = TemplateRef("TrafficMarker");
        chain->vehicles = {TemplateRef("Civilian_Hatch")};
        chain->groundLayer = kGround;
        // The chain is laid in this frame, so all its fields have to be set before it.
        frames(1);
        ASSERT_EQ(chain->waypointList.size(), c.markers) << c.length << " m";
        std::vector<std::string> cars;
        for (GameObject* go : GameObject::FindGameObjectsWithTag(Name("Civilian")))
            if (go->name().rfind("civilian_ID3_", 0) == 0) cars.push_back(go->name());
        // The order in which tagged objects are found is no part of the check, so the names are
        // sorted before comparing.
        std::sort(cars.begin(), cars.end());
        EXPECT_EQ(cars, c.cars);
        for (size_t i = 0; i < chain->waypointList.size(); ++i) {
            const Waypoint* wp = chain->waypointList[i]->GetComponent<Waypoint>();
            EXPECT_EQ(wp->pathID, 3);
            // With 14 markers only index 13 may teleport.
            EXPECT_EQ(wp->teleport, i + 1 == c.markers) << "only the last marker teleports";
        }
        for (GameObject* go : GameObject::FindGameObjectsWithTag(Name("Civilian"))) Destroy(go);
        Destroy(chain->gameObject());
        frames(1);
    }
}

TEST_F(Traffic, AMarkerHandsOnOnlyItsOwnChainsCarsAndTheSameCarAgainAfterTwoSeconds) {
    GameObject* next = GameObject::Create("next");
    next->transform()->setPosition({0, 0, 60});
    GameObject* marker = Instantiate(Templates::Get("TrafficMarker"), {0, 0, 0}, Quaternion::identity());
    Waypoint* wp = marker->GetComponent<Waypoint>();
    // The marker now belongs to chain 5 and sends cars on to `next`, 60 m away.
    wp->SetNextTarget(5, next, false);
    struct Case {
        int pathID;
        bool handedOn;
    } cases[] = {{6, false}, {5, true}};
    for (const Case& c : cases) {
        GameObject* car = Instantiate(Templates::Get("Civilian_Hatch"), {0, 1, 0}, Quaternion::identity());
        // The number is set before the first frame, so the marker meets the car with its chain
        // already known.
        car->GetComponent<NPC>()->pathID = c.pathID;
        seconds(0.5f);
        EXPECT_EQ(car->GetComponent<NPC>()->target.get() == next->transform(), c.handedOn) << "pathID " << c.pathID;
        Destroy(car);
        // This is longer than the marker's two seconds, so nothing from the first car is left when
        // the second arrives.
        seconds(2.5f);
    }
    // A car that stands inside the marker.
    GameObject* car = InstantiateInactive(Templates::Get("Civilian_Hatch"), {0, 1, 0}, Quaternion::identity());
    // The car is put to sleep before it is switched on, so it never drives out of the marker.
    car->GetComponent<NPC>()->sleeping = true;
    car->SetActive(true);
    seconds(0.3f);
    const int first = wp->debugCount;
    // With the 0.3 s above this makes 1.5 s, still inside the two seconds. The further second
    // below brings it to 2.5 s.
    seconds(1.2f);
    EXPECT_EQ(wp->debugCount, first) << "within 2 s the same car does not count again";
    seconds(1.0f);
    EXPECT_GT(wp->debugCount, first) << "after 2 s it does";
}

TEST_F(Traffic, AParkingSpotMakesACarOfItsRarityAndNoneWithAnEmptyList) {
    auto spot = [](int rarity, bool emptyRare) {
        GameObject* go = GameObject::Create("Spot");
        // The spot stays switched off, so the only car comes from the direct call to Spawn.
        go->SetActive(false);
        auto* p = go->AddComponent<ParkedCar>();
        p->common = {TemplateRef("Civilian_Hatch")};
        p->uncommon = {TemplateRef("Civilian_Sedan")};
        if (!emptyRare) p->rare = {TemplateRef("Civilian_Limousine")};
        p->rarity = rarity;
        return p;
    };
    for (int i = 0; i < 4; ++i) {
        GameObject* car = spot(2, false)->Spawn();
        ASSERT_NE(car, nullptr);
        // The name is only compared at its start, so anything added to a copy's name does not
        // matter.
        EXPECT_EQ(car->name().rfind("Civilian_Limousine", 0), 0u) << car->name();
        EXPECT_TRUE(car->GetComponent<NPC>()->sleeping) << "a parked car stays put";
    }
    // Here the rare list is empty while the other two are filled, and even with rarity 0 no car is
    // made.
    EXPECT_EQ(spot(0, true)->Spawn(), nullptr);
}

}  // namespace
