// The garage manager, kept for the whole run: the catalogue of cars, maps, weapons and mods,
// the current car and weapon, and the perk card deck handed out during a round.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "garage/GarageRecords.h"

class UpgradeManager : public eng::Component {
public:
    static constexpr int kCarCount = 35;
    static constexpr int kWeaponCount = 13;
    static constexpr int kModCount = 5;
    static constexpr int kCardSlots = 24;

    static eng::Handle<UpgradeManager> Instance;

    std::map<std::string, Vehicle> vehicles;
    std::vector<bool> purchased = std::vector<bool>(kCarCount, false);
    std::vector<bool> weaponPurchased = std::vector<bool>(kWeaponCount, false);
    std::vector<bool> perkPurchased = std::vector<bool>(kModCount, false);
    std::map<std::string, ShopItem> shopItemList;
    std::string currentVehicleName;
    int currentVehicleIndex = 0;
    int cachedIndex = 0;
    int currentWeapon = 0;
    std::vector<int> currentWeaponMultiplayer = std::vector<int>(4, 0);
    int currentPerk = 0;
    bool valuesChanged = false;
    bool lukko = false;

    // Perk cards.
    std::vector<PerkItem> perkItemList;
    std::vector<int> perkDeckRandom;   // positions in perkItemList, shuffled
    std::vector<int> perkDeckInUse;    // this round's draw pile; the top card first
    std::vector<bool> activeItems = std::vector<bool>(kCardSlots, false);
    std::vector<std::string> itemList;
    float rateOfFire = 1;
    bool powerBullets = false;
    int itemFirepower = 0;
    float perkUseRateMultiplier = 1;

    // Selection.
    void CurrentVehicle(int curr);
    void Load();
    void Save();
    void cacheIndex(int idx);
    void browseItem(const std::string& itemName);
    void EquipWeapon(int playerIndex, int weaponIndex);
    void CheckPurchased();
    void Delete();

    // The current car and weapon.
    int getMyCarID() const;
    int getBaseLevelHP() const;
    int getCVTurbo() const;
    int getCVFirepower() const;
    int getCurrentWeapon() const { return getCVFirepower(); }
    int getCurrentWeapon(int playerIndex) const;
    int getWeaponCount() const { return kWeaponCount; }
    int getCarCount() const { return kCarCount; }
    std::string getCVMileageFormatted() const;
    void UpdateMileage(int meters);
    bool CreditOK() const;
    int getCurrentItemPrice() const;
    void CheckAffordableItems() {}

    // The perk card deck.
    void ResetRound();
    void ResetItems();
    void ResetItemsExceptExtraLife();
    bool isItemActive(int id) const;
    void ItemSettings(int id, bool on);
    int getExtraHP() const;
    int getExtraFP() const;
    void PrepareNextItem();
    void ActivateNextItem();
    bool areAllItemsActivated() const;
    std::vector<int> getPerkXPSteps() const;
    std::vector<std::string> getPerkXPNames() const;
    std::string getNextCardName() const;
    void setPowerBullets(bool on);

    void Awake() override;
    void Start() override;

private:
    const Vehicle* current() const;
    void buildCars();
    void buildShop();
    void buildDeck();
    void clearCards(std::vector<bool> slots);
};
