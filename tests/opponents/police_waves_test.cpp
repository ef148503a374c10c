// The start countdown, the wave clock and the enemy tally of a round.
#include "engine/render/text_mesh.h"
#include "opponents/AlertCops.h"
#include "opponents/Enemy.h"
#include "tests/opponents/police_world.h"
#include "vehicles/Hitpoints.h"

using namespace eng;
using namespace police_test;

namespace {

// Steps the shared round through its timed parts and checks the GameManager's police flag, wave
// number and enemy counts on both sides of each change. The countdown and the wave clock are
// components put on bare objects, while the tally is driven by switching a real police car on and
// off. Time passes only through frames, so each check holds for an exact number of steps after the
// alert or the start.
class PoliceWaves : public PoliceWorld {};

TEST_F(PoliceWaves, TheCountdownShowsItsNumbersAndAlertsThePoliceAfter3point6s) {
    GameObject* go = GameObject::Create("Countdown");
    auto* text = go->AddComponent<TextMesh>();
    auto* countdown = go->AddComponent<AlertCops>();
    countdown->myText = Handle<TextMesh>(text);
    const float start = Time::time();
    struct Row {
        float at;
        const char* shows;
        // The pairs of times lie 0.05 s either side of the changes at 0.6, 1.6 and 3.6 s. A frame
        // lasts about 0.017 s, so stepping past a time by up to one frame stays within that
        // margin.
        bool cops;
    } rows[] = {{0.55f, "", false}, {0.65f, "3", false}, {1.55f, "3", false}, {1.65f, "2", false},
                {2.65f, "1", false}, {3.55f, "1", false}, {3.65f, "GO!", true}};
    for (const Row& r : rows) {
        while (Time::time() < start + r.at) frames(1);
        EXPECT_EQ(gm->cops, r.cops) << r.at;
        if (!r.cops) EXPECT_EQ(text->text, r.shows) << r.at;
    }
    frames(1);
    EXPECT_EQ(GameObject::Find("Countdown"), nullptr) << "the countdown goes once it has alerted";
}

TEST_F(PoliceWaves, TheAlertMessageEndsTheCountdownAtOnce) {
    GameObject* go = GameObject::Create("Countdown");
    go->AddComponent<AlertCops>();
    // Two frames are about 0.03 s, so the countdown itself is still far from its own alert.
    frames(2);
    go->SendMessage("Alert");
    // No frame runs after the message, so the alert has to happen inside the call.
    EXPECT_TRUE(gm->cops);
}

TEST_F(PoliceWaves, TheWaveClockRaisesTheWaveEvery15sFromTheAlert) {
    GameObject::Create("Waves")->AddComponent<AutoWaves>();
    // Twenty seconds is longer than one wave, so a clock that ran from the start would already
    // show wave 2.
    seconds(20);
    EXPECT_EQ(gm->currentWave, 1) << "nothing before the alert";
    gm->AlertCops();
    seconds(14.9f);
    EXPECT_EQ(gm->currentWave, 1);
    seconds(0.2f);
    EXPECT_EQ(gm->currentWave, 2) << "15 s after the alert";
    seconds(15);
    EXPECT_EQ(gm->currentWave, 3);
    gm->GameOver();
    // Two more raises would fit into these 30 s if the clock went on.
    seconds(30);
    EXPECT_EQ(gm->currentWave, 3) << "no raise once the round is over";
}

TEST_F(PoliceWaves, AnEnemyCountsWhileOutAndAKillOnlyWhenBornAndNotRemovedQuietly) {
    struct Row {
        const char* how;
        // A lambda that captures nothing converts to a plain function pointer, so each row can
        // carry its own way of taking the car away.
        void (*takeAway)(GameObject*);
        int kills;
    } rows[] = {
        {"switched off", [](GameObject* car) { car->SetActive(false); }, 1},
        {"removed quietly", [](GameObject* car) { car->GetComponent<Hitpoints>()->RemoveEnemy(); }, 0},
    };
    for (const Row& r : rows) {
        // The rows share one GameManager and the first leaves a kill behind, so the counts are
        // compared with those at the row's start.
        const int kills = gm->thisRoundEnemyDeaths, out = gm->currentEnemies;
        // Made switched off and switched off again: no birth, so neither count moves.
        GameObject* car = InstantiateInactive(Templates::Get("Police_Light"), {0, 1, 30}, Quaternion::identity());
        car->SetActive(false);
        EXPECT_EQ(gm->currentEnemies, out) << r.how;
        car->SetActive(true);
        // Switching the car on is its birth, and from here on its removal can count.
        EXPECT_EQ(gm->currentEnemies, out + 1) << r.how;
        r.takeAway(car);
        frames(2);
        EXPECT_FALSE(car->activeSelf()) << r.how;
        EXPECT_EQ(gm->currentEnemies, out) << r.how;
        EXPECT_EQ(gm->thisRoundEnemyDeaths, kills + r.kills) << r.how;
        Destroy(car);
    }
}

}  // namespace
