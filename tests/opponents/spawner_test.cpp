// The ring spawner and the police stations.
#include <set>
#include <string>

#include "opponents/SpawnerCS.h"
#include "tests/opponents/police_world.h"

using namespace eng;
using namespace police_test;

namespace {

// Runs the two sources of police cars and counts what they send out. The ring spawner builds its
// pool of switched-off cars in the first frame and later switches them on round the player, within
// the GameManager's cap. A station makes cars at its own spot up to its own limit and uses them
// again. Neither sends anything before the alert, so the tests first set up the spawner, then call
// AlertCops and let time pass.
class Spawner : public PoliceWorld {
protected:
    SpawnerCS* Ring() {
        auto* s = GameObject::Create("Police")->AddComponent<SpawnerCS>();
        s->enemyType = {TemplateRef("Police_Medium"), TemplateRef("Police_Light"), TemplateRef("Police_Heavy")};
        // The pool is built in this frame, so the lists can be read as soon as this returns.
        frames(1);
        return s;
    }
    static std::string prefixes(const std::vector<Handle<GameObject>>& list) {
        std::set<std::string> kinds;
        // A name is cut at its underscore, so LIGHT_0 and LIGHT_9 both give LIGHT. The set drops
        // repeats and sorts, which gives one fixed string to compare.
        for (const auto& car : list) kinds.insert(car->name().substr(0, car->name().find('_')));
        std::string out;
        for (const auto& k : kinds) out += k + " ";
        return out;
    }
    // Spawn ticks for `s` seconds; the police cars out afterwards.
    std::vector<GameObject*> out(float s) {
        seconds(s);
        std::vector<GameObject*> cars;
        for (GameObject* go : GameObject::FindGameObjectsWithTag(Name("Enemy")))
            if (go->GetComponent<NPC>()) cars.push_back(go);
        return cars;
    }
};

TEST_F(Spawner, SetUpMakesTheNamedCopiesSwitchedOffAndLeavesTheTally) {
    SpawnerCS* s = Ring();
    std::set<std::string> names;
    for (const auto& car : s->allCops) {
        names.insert(car->name());
        EXPECT_FALSE(car->activeSelf()) << car->name();
    }
    // Ten light, sixteen medium and eight heavy cars make 34 different names. The medium list
    // holds 10 + 16 = 26 and the heavy list all 34, which gives the 60 entries of allCops.
    EXPECT_EQ(names.size(), 34u);
    for (const char* n : {"LIGHT_0", "LIGHT_9", "MEDIUM_0", "MEDIUM_15", "HEAVY_0", "HEAVY_7"}) EXPECT_TRUE(names.count(n)) << n;
    EXPECT_EQ(s->mediumCops.size(), 26u);
    EXPECT_EQ(prefixes(s->mediumCops), "LIGHT MEDIUM ") << "no heavy car before wave 15";
    EXPECT_EQ(s->heavyCops.size(), 34u);
    EXPECT_EQ(s->allCops.size(), 60u) << "light and medium cars listed twice";
    EXPECT_EQ(gm->currentEnemies, 0);
    EXPECT_EQ(gm->thisRoundEnemyDeaths, 0) << "making the pool is no kill";
}

TEST_F(Spawner, PlacesACarOnTheRingFacingThePlayerOnlyWhileTheChaseIsOnAndUnderTheCap) {
    Ring();
    EXPECT_TRUE(out(2).empty()) << "none before the alert";
    gm->AlertCops();
    // With a cap of one, the single car that comes out can be measured without others near it.
    gm->maxEnemies = 1;
    std::vector<GameObject*> cars = out(0.75f);
    ASSERT_EQ(cars.size(), 1u);
    const Vector3 at = cars[0]->transform()->position();
    // The player stands at the origin, so the length of the car's flat position is its distance
    // from him, expected between 60.5 and 77.5 m.
    const float ring = Vector2{at.x, at.z}.magnitude();
    EXPECT_NEAR(ring, 69, 8.5f) << "on the ring round the player";
    EXPECT_NEAR(Vector3::Angle(cars[0]->transform()->forward(), Vector3{-at.x, 0, -at.z}), 0, 5) << "facing the player";
    EXPECT_LT(at.y, 2.0f) << "let down just above its wheels' reach";
    EXPECT_EQ(out(3).size(), 1u) << "none at the cap";
    gm->maxEnemies = 5;
    // Raising the cap is enough to start the spawning again, with no new alert.
    EXPECT_EQ(out(0.75f).size(), 2u);
    gm->GameOver();
    EXPECT_EQ(out(3).size(), 2u) << "none after game over";
}

TEST_F(Spawner, AStationSendsACarEvery2point5sWhileThePlayerIsNearUpToItsLimit) {
    GameObject* go = GameObject::Create("Station");
    go->transform()->setPosition({40, 0, 0});
    auto* station = go->AddComponent<SimpleCopSpawner>();
    station->enemy = TemplateRef("Police_Light");
    // The general cap is set aside so that only the station's own limit of 2 is tested.
    station->ignoreMaxCount = true;
    station->limit = 2;
    frames(1);
    gm->AlertCops();
    // The flag is set by hand, as the test does not drive the player up to the station.
    station->playerNear = true;
    seconds(2.4f);
    EXPECT_EQ(station->myCars.size(), 0u);
    seconds(0.2f);
    EXPECT_EQ(station->myCars.size(), 1u) << "the first car at 2.5 s";
    // Ten seconds would be enough for four more cars, so stopping at two is the limit's doing.
    seconds(10);
    EXPECT_EQ(station->myCars.size(), 2u) << "never more than its limit";
    // A car that came back goes out again rather than a new one being made.
    station->myCars[0]->SetActive(false);
    // One more interval passes. The list stays at two entries and the first is active again, so
    // the same car was sent out.
    seconds(2.5f);
    EXPECT_EQ(station->myCars.size(), 2u);
    EXPECT_TRUE(station->myCars[0]->activeSelf());
}

}  // namespace
