// A kill at any step of the save that ends a purchase or the results leaves the old progress
// or the new on the disk, never a part of each.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>

#include "engine/data/settings.h"
#include "tests/garage/garage_fixture.h"

namespace {

using eng::PlayerPrefs;
using garage_test::GarageTest;

const char* g_killAt = nullptr;
void killAtStep(const char* step) {
    if (g_killAt && std::strcmp(step, g_killAt) == 0) raise(SIGKILL);
}

// Runs `change` in a child that is killed at `step` of its first save.
void killedDuring(const char* step, const std::function<void()>& change) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        g_killAt = step;
        eng::detail::SetSettingsSaveHook(killAtStep);
        change();
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << step;
}

constexpr const char* kSteps[] = {"opened", "half-written", "written", "flushed", "renamed"};

TEST_F(GarageTest, AKilledPurchaseLeavesTheOldOrTheNewProgress) {
    for (const char* step : kSteps) {
        PlayerPrefs::DeleteAll();
        restart();
        gm->SetMoney(232000);
        um->browseItem("WINTER");
        PlayerPrefs::Save();
        killedDuring(step, [this] { um->ConfirmPurchase(); });
        restart();
        const bool bought = std::strcmp(step, "renamed") == 0;
        EXPECT_EQ(gm->stashMoney, bought ? 0 : 232000) << step;
        EXPECT_EQ(um->shopItemList.at("WINTER").purchased, bought) << step;
    }
}

TEST_F(GarageTest, KilledResultsLeaveTheOldOrTheNewProgress) {
    for (const char* step : kSteps) {
        PlayerPrefs::DeleteAll();
        restart();
        gm->loadingDone = true;
        gm->GameStart();
        gm->currentMoney = 1900;
        gm->moneyBagsCollected = 1;
        gm->moneyMultiplier = 1;
        PlayerPrefs::Save();
        killedDuring(step, [this] { gm->ViewResults(); });
        restart();
        const bool taken = std::strcmp(step, "renamed") == 0;
        const int total = 1900 + gm->bonusTable[1];
        EXPECT_EQ(gm->stashMoney, taken ? total : 0) << step;
        EXPECT_EQ(PlayerPrefs::GetInt("moneyBagsCollected"), taken ? 1 : 0) << step;
        EXPECT_EQ(PlayerPrefs::GetInt("nExperience"), taken ? 100 : 0) << step;
        EXPECT_EQ(PlayerPrefs::GetInt("Reputation"), taken ? 1900 : 0) << step;
    }
}

}  // namespace
