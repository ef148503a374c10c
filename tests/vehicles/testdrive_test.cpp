// The test level loads with a drivable player car and a patch of every ground kind, and the
// car drives from the keyboard through the developer driver.
#include <gtest/gtest.h>

#include "engine/app/script_input.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/data/scene_files.h"
#include "vehicles/CarControl.h"

using namespace eng;

TEST(TestDrive, LoadsAndDrivesFromTheKeyboard) {
    Time::setFixedDeltaTime(1.0f / 60);
    data::RegisterDataFolder(GETAWAY_DATA_DIR);
    SceneManager::LoadScene("testdrive");
    Engine::HeadlessFrames(60);
    for (const char* tag : {"Ground", "Gravel", "Snow", "Sand", "Slippery"})
        EXPECT_FALSE(GameObject::FindGameObjectsWithTag(Name(tag)).empty()) << tag;
    GameObject* player = GameObject::Find("PELAAJA");
    ASSERT_NE(player, nullptr);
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
}
