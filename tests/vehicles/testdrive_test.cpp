// The test level loads as a round with one drivable player car carrying the damage model and
// a patch of every ground kind; the car drives from the keyboard, and the developer keys
// send the police and raise the wave.
#include <gtest/gtest.h>

#include "engine/app/script_input.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/data/scene_files.h"
#include "game/GameManager.h"
#include "vehicles/CarControl.h"
#include "vehicles/Hitpoints.h"
#include "vehicles/PC.h"

using namespace eng;

TEST(TestDrive, LoadsAndDrivesFromTheKeyboard) {
    Time::setFixedDeltaTime(1.0f / 60);
    data::RegisterDataFolder(GETAWAY_DATA_DIR);
    SceneManager::LoadScene("testdrive");
    Engine::HeadlessFrames(60);
    for (const char* tag : {"Ground", "Gravel", "Snow", "Sand", "Slippery"})
        EXPECT_FALSE(GameObject::FindGameObjectsWithTag(Name(tag)).empty()) << tag;
    // The level's spawner makes the only player car; it is the round's.
    ASSERT_EQ(GameObject::FindGameObjectsWithTag(Name("Player")).size(), 1u);
    GameObject* player = GameObject::Find("PELAAJA");
    ASSERT_NE(player, nullptr);
    GameManager* gm = GameManager::Instance.get();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->getPlayerTransform(), player->transform());
    EXPECT_EQ(player->layer(), 16);
    ASSERT_NE(player->GetComponent<Hitpoints>(), nullptr);
    EXPECT_TRUE(player->GetComponent<Hitpoints>()->isPlayer);
    EXPECT_NE(player->GetComponent<PC>(), nullptr);
    CarControl* car = player->GetComponent<CarControl>();
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(car->isPlayer && car->isReady());
    for (int i = 0; i < 180 && !car->grounded; ++i) Engine::HeadlessFrames(1);
    EXPECT_TRUE(car->grounded);
    EXPECT_TRUE(car->levelHasSlipperyZones);
    ScriptInputSink* keys = GetScriptInput();
    ASSERT_NE(keys, nullptr);
    float startZ = player->transform()->position().z;
    keys->key("up", true);
    Engine::HeadlessFrames(120);
    keys->key("up", false);
    EXPECT_GT(car->accel, 0.5f);
    EXPECT_GT(player->transform()->position().z - startZ, 10);

    keys->key("0", true);
    Engine::HeadlessFrames(1);
    keys->key("0", false);
    EXPECT_TRUE(gm->cops);
    int wave = gm->currentWave;
    keys->key("9", true);
    Engine::HeadlessFrames(1);
    keys->key("9", false);
    EXPECT_EQ(gm->currentWave, wave + 1);
}
