// Step prices and buying maps and cars with banked money.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/data/settings.h"
#include "tests/garage/garage_fixture.h"

namespace {

using eng::PlayerPrefs;
using garage_test::GarageTest;

TEST_F(GarageTest, StepPricesRoundHalfToEven) {
    struct Case {
        int car;
        int turbo, armor, firepower;
        bool turboMaxed;
    } cases[] = {
        {0, 1200, 1800, 0, false},    // SEDAN
        {17, 3052, 1831, 1465, false},  // CARLOS: 2500 x 1.221 lies halfway in single precision
        {19, 3468, 2080, 0, false},   // BIRD
        {25, 99360, 9936, 125856, true},  // ROAD KING
    };
    for (const Case& c : cases) {
        um->CurrentVehicle(c.car);
        EXPECT_EQ(um->getSpeedPrice(), c.turbo) << c.car;
        EXPECT_EQ(um->getArmorPrice(), c.armor) << c.car;
        EXPECT_EQ(um->getFirepowerPrice(), c.firepower) << c.car;
        // Capture starts after the price calls, so the count covers isMaxed alone: one line for a
        // maxed turbo, none otherwise.
        eng::Debug::StartCapture();
        EXPECT_EQ(um->isMaxed(0), c.turboMaxed) << c.car;
        EXPECT_EQ(eng::Debug::CountCaptured("turbo already maxed out."), c.turboMaxed ? 1 : 0);
        eng::Debug::StopCapture();
    }
    // The loop leaves car 25 selected, so the turbo price prepared here is that row's 99360. An
    // upgrade number that does not exist, such as 7, gets the price 999999.
    um->Prepare(0);
    EXPECT_EQ(um->getTempUpgradeName(), "Turbo");
    EXPECT_EQ(um->getTempPrice(), 99360);
    um->Prepare(7);
    EXPECT_EQ(um->getTempPrice(), 999999);
    um->PrepareWeaponPurchase(11);
    EXPECT_EQ(um->getTempUpgradeName(), "Laser Gun");
    EXPECT_EQ(um->getTempPrice(), 13500);
}

TEST_F(GarageTest, BuyingAMapIsKeptOverARestart) {
    // The bank equals the price exactly, which must be enough and must leave 0.
    gm->SetMoney(232000);
    // The lower-case name still finds the WINTER entry, whose displayed name is MISTY FIELDS.
    um->browseItem("winter");
    EXPECT_TRUE(um->CreditOK());
    EXPECT_EQ(um->getPurchaseText().substr(um->getPurchaseText().find('\n')), "\nMISTY FIELDS, $232000");
    EXPECT_TRUE(um->ConfirmPurchase());
    EXPECT_EQ(gm->stashMoney, 0);
    // The test never saves by itself, so the map and the empty bank survive only if
    // ConfirmPurchase wrote them to disk.
    restart();
    EXPECT_EQ(gm->stashMoney, 0);
    EXPECT_TRUE(um->shopItemList.at("WINTER").purchased);
    EXPECT_EQ(PlayerPrefs::GetInt("WINTER"), 1);
}

// One row for each reason to refuse: already owned, too little money, and no such item. Every
// refusal logs one line and leaves the bank as it was.
TEST_F(GarageTest, NothingIsTakenForAnOwnedItemAShortBankOrNoItem) {
    struct Case {
        const char* browsing;
        int bank;
    } cases[] = {{"DESERT", 5000}, {"MUSCLE", 231999}, {"NOTHING", 999999}};
    for (const Case& c : cases) {
        gm->SetMoney(c.bank);
        um->browseItem(c.browsing);
        eng::Debug::StartCapture();
        EXPECT_FALSE(um->ConfirmPurchase()) << c.browsing;
        EXPECT_EQ(eng::Debug::CountCaptured("ConfirmPurchase"), 1) << c.browsing;
        eng::Debug::StopCapture();
        EXPECT_EQ(gm->stashMoney, c.bank) << c.browsing;
    }
    EXPECT_FALSE(um->shopItemList.at("MUSCLE").purchased);
    // The last row browsed an unknown name, which reads as "?" at price 0. That price must not
    // make it buyable, however full the bank is.
    EXPECT_EQ(um->getCurrentItemName(), "?");
    EXPECT_EQ(um->getCurrentItemPrice(), 0);
    gm->SetMoney(10);
    // Spending 50 out of 10 stops at 0 and does not go to -40.
    gm->SpendMoney(50);
    EXPECT_EQ(gm->stashMoney, 0);
}

TEST_F(GarageTest, TheFifthCarReportsOnlyTheFiveCarAchievement) {
    for (const char* car : {"SEDAN", "VAN", "PICKUP"}) PlayerPrefs::SetInt(car, 1);
    // The reset has to drop the stored PICKUP. If it stayed owned, WAGON would be the fifth car
    // and the achievement would come one purchase early.
    um->ResetShop();  // SEDAN, VAN and nothing else
    gm->SetMoney(1000000);
    for (const char* car : {"YOUNGSTER", "WAGON"}) {
        // Clearing before each purchase means the check after the loop sees only what the fourth
        // car reported.
        gm->latestAchievement.clear();
        um->browseItem(car);
        ASSERT_TRUE(um->ConfirmPurchase());
    }
    EXPECT_EQ(um->nPurchasedCars(), 4);
    EXPECT_EQ(gm->latestAchievement, "");
    um->browseItem("BUSTER");
    ASSERT_TRUE(um->ConfirmPurchase());
    EXPECT_EQ(um->nPurchasedCars(), 5);
    EXPECT_EQ(gm->latestAchievement, "achievement_5_cars");
}

TEST_F(GarageTest, TheAdvertLineRotatesThroughAffordableCars) {
    EXPECT_EQ(um->getAdForItem(), "STORE\n\"-\", $0");
    EXPECT_TRUE(um->NothingAvailable());
    um->ResetStats();
    // The money is set after ResetStats because that call empties the bank. Two cars are then
    // affordable, and the placeholder has used up one turn, so the next calls give the second, the
    // first and the second again. Another getAdForItem call before them would shift this order.
    gm->SetMoney(60000);  // YOUNGSTER 44000 and WAGON 55000; the placeholder took the first turn
    EXPECT_EQ(um->getAdForItem(), "CAR SHOP\n\"WAGON\", $55000");
    EXPECT_EQ(um->getAdForItem(), "CAR SHOP\n\"YOUNGSTER\", $44000");
    EXPECT_EQ(um->getAdForItem(), "CAR SHOP\n\"WAGON\", $55000");
    EXPECT_EQ(um->getCheapestItemName(), "YOUNGSTER");
    EXPECT_EQ(um->getMostExpensiveItemName(), "WAGON");
}

}  // namespace
