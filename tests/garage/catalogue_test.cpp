// The catalogue, ownership, the selections and what the store keeps of them.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "tests/garage/garage_fixture.h"

namespace {

using eng::PlayerPrefs;
using garage_test::GarageTest;

// The selection goes through the disk here. A restart makes both managers anew, so a car that the
// garage or the round object kept only in memory would not survive to the checks.
TEST_F(GarageTest, TheStoredCarIsTheRoundsCarAfterARestart) {
    PlayerPrefs::SetInt("SelectedVehicle", 5);
    // The restart ends the app without saving, so without this line the 5 would be lost and the
    // checks would see car 0.
    PlayerPrefs::Save();
    restart();
    EXPECT_EQ(um->currentVehicleIndex, 5);
    EXPECT_EQ(um->getMyCarID(), 5);
    EXPECT_EQ(um->getBaseLevelHP(), 6);  // MUSCLE
    EXPECT_EQ(gm->getVehicle(0), 5);
}

// Each row stores one bad value with the other keys deleted, and the same checks then hold for all
// rows: car 0, SEDAN, and a bank of 0. Car 35 is past the end, car -1 before the start, and a bank
// of -500 becomes 0.
TEST_F(GarageTest, BadStoredValuesFallBack) {
    struct Case {
        const char* key;
        int stored;
    } cases[] = {{"SelectedVehicle", 35}, {"SelectedVehicle", -1}, {"Stash", -500}};
    for (const Case& c : cases) {
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt(c.key, c.stored);
        PlayerPrefs::Save();
        // Capture has to begin before the restart, because the managers read the store and report
        // a bad value while they are being made.
        eng::Debug::StartCapture();
        restart();
        EXPECT_EQ(um->currentVehicleIndex, 0) << c.key << " " << c.stored;
        EXPECT_EQ(um->currentVehicleName, "SEDAN") << c.key << " " << c.stored;
        EXPECT_EQ(gm->stashMoney, 0) << c.key << " " << c.stored;
        EXPECT_EQ(eng::Debug::CountCaptured(c.key), 1) << "one line for " << c.key;
        eng::Debug::StopCapture();
    }
    EXPECT_EQ(PlayerPrefs::GetInt("SelectedVehicle"), 0);

    // Choices out of range go back to the first weapon and no mod.
    for (auto [weapon, mod] : {std::pair{13, 5}, std::pair{-1, -1}}) {
        // Both fields are written directly, past any check of the setters. Weapons run from 0 to
        // 12 and mods from 0 to 4, so 13 and 5 are each one past the end.
        um->currentWeapon = weapon;
        um->currentPerk = mod;
        um->CheckPurchased();
        EXPECT_EQ(um->currentWeapon, 0);
        EXPECT_EQ(um->currentPerk, 0);
    }
}

TEST_F(GarageTest, AfterTheStartEverythingIsOwnedInMemoryButNotInTheShop) {
    EXPECT_TRUE(std::all_of(um->purchased.begin(), um->purchased.end(), [](bool b) { return b; }));
    EXPECT_EQ(um->getWeaponPurchaseCount(), 13);
    // Mod indices run from 0 to 4, but index 0 stands for no mod, so owning them all counts 4.
    EXPECT_EQ(um->getModPurchaseCount(), 4);
    EXPECT_EQ(um->nPurchasedMaps(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("ZIRIR'I ZODUVE"), 1);
    // The default of -1 tells a missing key from a stored one: a result of 0 shows that the start
    // wrote the map as not owned.
    EXPECT_EQ(PlayerPrefs::GetInt("MISTY FIELDS", -1), 0);
    EXPECT_EQ(um->getCVDescription(), "GOES FROM A TO B.\nDECENT ENGINE,\nPRETTY GOOD HANDLING.");
    um->CurrentVehicle(12);
    EXPECT_EQ(um->getCVDescription(), "VERY NIMBLE FOR A TRUCK\nIF YOU DON\u2019T GO TOO FAST.\nVERY GOOD ARMOR.");
    EXPECT_EQ(PlayerPrefs::GetString("Browsing"), "UNIMASI");
}

// Stepping past either end lands on the other: with 13 weapons, 0 - 1 gives 12 and 12 + 1 gives 0.
// Slot 0 has to follow currentWeapon.
TEST_F(GarageTest, SteppedChoicesWrapOnce) {
    struct Case {
        int from, step, to;
    };
    for (Case c : {Case{0, -1, 12}, Case{12, 1, 0}, Case{5, 1, 6}}) {
        um->currentWeapon = c.from;
        um->Weapon(c.step);
        EXPECT_EQ(um->currentWeapon, c.to) << c.from << c.step;
        EXPECT_EQ(um->getCurrentWeapon(0), c.to);
    }
    for (Case c : {Case{4, 1, 0}, Case{0, -1, 4}}) {
        um->currentPerk = c.from;
        um->Perk(c.step);
        EXPECT_EQ(um->currentPerk, c.to);
    }
    // The paint range comes from the loaded textures, not from a fixed number. With a single
    // texture, wrapping would look the same as standing still, so the test needs at least two.
    const int last = gm->getTextureCount() - 1;
    ASSERT_GT(last, 0);
    for (Case c : {Case{last, 1, 0}, Case{0, -1, last}}) {
        // SEDAN is the current car after a fresh start, so its record is the one that Paint steps.
        um->vehicles.at("SEDAN").paint = c.from;
        um->Paint(c.step);
        EXPECT_EQ(um->getCurrentVehiclePaint(), c.to);
    }
    // Every car's paint, as built and after the progress reset, is a paint there is.
    um->ResetStats();
    for (int i = 0; i < um->getCarCount(); ++i) EXPECT_LE(um->getVehiclePaint(i), last) << i;
}

TEST_F(GarageTest, WeaponSlotsTakeOnlyWeaponsThereAre) {
    // The slot comes first, then the weapon. Filling slot 1 must leave slot 0 alone, and slot 0 is
    // what currentWeapon shows.
    um->EquipWeapon(1, 5);
    EXPECT_EQ(um->getCurrentWeapon(1), 5);
    EXPECT_EQ(um->currentWeapon, 0);
    // None of these three may change slot 0: weapon 13 is past the last one, slot 4 is not slot 0,
    // and -1 is no weapon.
    um->EquipWeapon(0, 13);
    um->EquipWeapon(4, 2);
    um->EquipWeapon(0, -1);
    EXPECT_EQ(um->currentWeapon, 0);
    EXPECT_EQ(um->getCurrentWeapon(7), 0);
    um->ResetStats();  // only weapon 0 owned: the next owned weapon is weapon 0 again
    um->EquipNextWeapon(0);
    EXPECT_EQ(um->currentWeapon, 0);
    // With 0 and 3 owned, the next owned weapon after 0 is 3; weapons 1 and 2 are skipped.
    um->weaponPurchased[3] = true;
    um->EquipNextWeapon(0);
    EXPECT_EQ(um->currentWeapon, 3);
}

// Ownership is held twice, in the shop list and in the vehicle records. ResetShop clears the first
// and leaves the second, while ResetStats also takes back cars, weapons and money.
TEST_F(GarageTest, ResetsOfTheShopAndOfProgress) {
    PlayerPrefs::SetInt("WINTER", 1);
    PlayerPrefs::SetInt("MUSCLE", 1);
    um->ResetShop();
    EXPECT_FALSE(um->shopItemList.at("WINTER").purchased);
    EXPECT_FALSE(um->shopItemList.at("MUSCLE").purchased);
    EXPECT_TRUE(um->shopItemList.at("SEDAN").purchased);
    EXPECT_TRUE(um->vehicles.at("MUSCLE").purchased);  // still selectable in the garage
    EXPECT_EQ(PlayerPrefs::GetString("CurrentLevel"), "desert");

    // Money and another car are set first, so that the reset has something to undo.
    gm->SetMoney(5000);
    um->CurrentVehicle(5);
    um->ResetStats();
    EXPECT_EQ(gm->stashMoney, 0);
    EXPECT_EQ(um->currentVehicleName, "SEDAN");
    EXPECT_TRUE(um->getVehiclePurchaseStatus(1));
    EXPECT_FALSE(um->getVehiclePurchaseStatus(2));
    EXPECT_EQ(um->getWeaponPurchaseCount(), 1);
}

// Instance has to read as empty straight after Delete, with no frame in between. The fixture's um
// is not renewed here, so the rest of the test works through the new pointer.
TEST_F(GarageTest, AfterDeleteThereIsNoManagerUntilPreloadMakesOne) {
    um->Delete();
    EXPECT_FALSE(UpgradeManager::Instance);
    UpgradeManager* fresh = eng::GameObject::Create("UpgradeManager")->AddComponent<UpgradeManager>();
    frames(1);
    EXPECT_EQ(UpgradeManager::Instance.get(), fresh);
}

}  // namespace
