/*
 * Checks the UpgradeManager alone, without loading a game scene. Each test gets a fresh one on
 * emptied settings, so the expected numbers are those of a first start. The tests then change its
 * records or the stored settings directly and read the answers back through its getters.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "garage/UpgradeManager.h"
#include "tests/game_flow/flow_fixture.h"

namespace {

using flow_test::FlowTest;

class Garage : public FlowTest {
public:
    UpgradeManager* um = nullptr;
    // The base set-up comes first because it sets the data folder and empties the settings that
    // the manager reads when it starts, in the one frame below.
    void SetUp() override {
        FlowTest::SetUp();
        um = eng::GameObject::Create("UpgradeManager")->AddComponent<UpgradeManager>();
        frames(1);
    }
};

TEST_F(Garage, FirstStart) {
    EXPECT_EQ(eng::PlayerPrefs::GetInt("SelectedVehicle", -1), 0);
    EXPECT_EQ(um->currentVehicleName, "SEDAN");
    EXPECT_EQ(um->getBaseLevelHP(), 3);
    EXPECT_EQ(um->getCVTurbo(), 1);
    EXPECT_TRUE(um->shopItemList.at("DESERT").purchased);
    EXPECT_FALSE(um->shopItemList.at("WINTER").purchased);
    EXPECT_TRUE(std::all_of(um->purchased.begin(), um->purchased.end(), [](bool b) { return b; }));
    EXPECT_EQ(um->getWeaponCount(), 13);
}

TEST_F(Garage, StoredCarIndexOutOfRangeLoadsAsZero) {
    // The cars are numbered 0 to 34, so these are the nearest values outside. Load also writes the
    // corrected index back.
    for (int stored : {35, -1}) {
        eng::PlayerPrefs::SetInt("SelectedVehicle", stored);
        um->Load();
        EXPECT_EQ(um->currentVehicleIndex, 0);
        EXPECT_EQ(eng::PlayerPrefs::GetInt("SelectedVehicle"), 0);
    }
}

TEST_F(Garage, WeaponSlots) {
    um->EquipWeapon(1, 5);
    EXPECT_EQ(um->currentWeapon, 0);
    EXPECT_EQ(um->getCurrentWeapon(1), 5);
    um->EquipWeapon(0, 5);
    EXPECT_EQ(um->currentWeapon, 5);
    EXPECT_EQ(um->getCurrentWeapon(7), 5);  // a slot out of range reads slot 0
    EXPECT_EQ(um->getCurrentWeapon(), um->getCVFirepower());
}

TEST_F(Garage, MileageText) {
    struct Case {
        int meters;
        const char* text;
    } cases[] = {{0, "0.000"}, {7, "0.007"}, {50, "0.050"}, {150, "0.150"},
                 {1000, "1.000"}, {1234, "1.234"}, {1500, "1.500"}, {12345, "12.345"}};
    // Metres become kilometres with the fraction padded to three digits: 50 must read 0.050, not
    // 0.50.
    for (const Case& c : cases) {
        um->vehicles.at("SEDAN").mileage = c.meters;
        EXPECT_EQ(um->getCVMileageFormatted(), c.text) << c.meters;
    }
}

TEST_F(Garage, CardQueries) {
    EXPECT_FALSE(um->isItemActive(-1));
    EXPECT_FALSE(um->isItemActive(24));
    // The flags are set directly, without dealing, so the bonuses are tested apart from the deck's
    // order.
    for (int id : {0, 1, 3, 5, 6, 8, 17, 11, 12, 20}) um->activeItems[static_cast<size_t>(id)] = true;
    EXPECT_EQ(um->getExtraHP(), 9);
    EXPECT_EQ(um->getExtraFP(), 3);
    EXPECT_FALSE(um->areAllItemsActivated());
    um->ResetItems();
    EXPECT_EQ(um->getExtraHP(), 0);
}

TEST_F(Garage, DeckDealsEveryCardOnceAndThenNothing) {
    EXPECT_EQ(um->getNextCardName(), "N/A");  // no experience stored
    std::vector<int> dealt;
    // One call more than the 22 cards, to show that an empty deck deals nothing. Only calls that
    // lengthen itemList count as a deal.
    for (int i = 0; i < 23; ++i) {
        size_t before = um->itemList.size();
        um->ActivateNextItem();
        if (um->itemList.size() > before) dealt.push_back(static_cast<int>(um->itemList.size()));
    }
    EXPECT_EQ(dealt.size(), 22u);
    EXPECT_EQ(um->getNextCardName(), "");
    EXPECT_FALSE(um->areAllItemsActivated());  // slots 10 and 16 hold no card
    EXPECT_EQ(um->rateOfFire, 0.75f);           // card 15 was dealt
    int prize = eng::PlayerPrefs::GetInt("PrizeMoney");
    EXPECT_TRUE(prize == 250 || prize == 500 || prize == 750 || prize == 2000) << prize;
    um->ResetRound();
    // The order may differ from round to round, so a sorted copy is compared: each id from 0 to 21
    // must be there once.
    std::vector<int> sorted = um->perkDeckInUse;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 22; ++i) EXPECT_EQ(sorted[static_cast<size_t>(i)], i);
}

TEST_F(Garage, PerkNames) {
    std::vector<std::string> names = um->getPerkXPNames();
    ASSERT_EQ(names.size(), 22u);
    EXPECT_EQ(names[2], "CHOPPER DEFENSE");
    EXPECT_EQ(names[0], "HP +1");
    EXPECT_EQ(names[4], "*SIDEKICK*");
    EXPECT_EQ(um->getPerkXPSteps()[2], 70);
}

}  // namespace
