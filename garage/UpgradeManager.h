// The garage manager, kept for the whole run: the catalogue of cars, maps, weapons and mods,
// the current car, weapon, mod and paint, the buying with banked money, the perk card deck
// handed out during a round, and the crib levels.
//
// The work is split by concern: UpgradeManager.cpp (catalogue, ownership, selection, the
// current car), upgrade_manager_deck.cpp (perk cards), upgrade_manager_shop.cpp (prices and
// buying), upgrade_manager_texts.cpp (garage queries and texts) and upgrade_manager_crib.cpp
// (crib levels).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/templates.h"
#include "garage/GarageRecords.h"

class UpgradeManager : public eng::Component {
public:
    static constexpr int kCarCount = 35;
    static constexpr int kMapCount = 5;
    static constexpr int kWeaponCount = 13;
    static constexpr int kModCount = 5;
    static constexpr int kCardSlots = 24;
    static constexpr int kLevelPrice = 150000;

    // Reads empty once the manager is deleted, so "preload" makes a new one.
    static eng::Handle<UpgradeManager> Instance;

    std::map<std::string, Vehicle> vehicles;
    std::vector<bool> purchased = std::vector<bool>(kCarCount, false);
    std::vector<bool> weaponPurchased = std::vector<bool>(kWeaponCount, false);
    std::vector<bool> perkPurchased = std::vector<bool>(kModCount, false);
    std::vector<std::string> modInfo;
    std::map<std::string, ShopItem> shopItemList;
    std::string currentVehicleName;
    int currentVehicleIndex = 0;
    int cachedIndex = 0;
    int currentWeapon = 0;
    std::vector<int> currentWeaponMultiplayer = std::vector<int>(4, 0);
    int currentPerk = 0;
    bool valuesChanged = false;
    eng::TemplateRef purchaseFeedback;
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
    bool manualDeck = false;
    std::string activeDescription;

    // The purchase on offer.
    int tavara = 0;
    std::string upgradeNimi;
    int hinta = 999999;
    // Set while the offer is a turbo, armor or firepower step, a weapon or a mod: the pop-up
    // then buys that at `hinta`, not the browsed car or map.
    bool upgradeOffer = false;
    std::vector<MoneyStep> stepit;
    bool nothingAvailable = false;
    int nextAdID = 0;

    // Crib levels and the mod cooldown.
    std::vector<TrophyStep> TrophyStepit;
    float lastUsed = 0;

    // ---- Selection (UpgradeManager.cpp) ----
    void CurrentVehicle(int curr);
    void Load();
    void Save();
    void cacheIndex(int idx);
    int getCachedIndex() const { return cachedIndex; }
    void browseItem(const std::string& itemName);
    void EquipWeapon(int playerIndex, int weaponIndex);
    void EquipNextWeapon(int playerIndex);
    void Weapon(int step);
    void MultiplayerWeapon(int playerIndex, int step);
    void Perk(int step);
    void EquipMod(int id);
    void Paint(int step);
    void Level(int step);
    int getCurrentVehicleIndex() const { return currentVehicleIndex; }

    // ---- Ownership and resets ----
    void CheckPurchased();
    void UnlockCar(const std::string& myName);
    void UnlockAll();
    void ResetShop();
    void ResetStats();
    void Delete();
    bool getVehiclePurchaseStatus(int vehicleIndex) const;
    bool getVehiclePurchasePrefs(int vehicleIndex) const;

    // ---- The current car and weapon ----
    int getMyCarID() const;
    int getBaseLevelHP() const;
    int getCVTurbo() const;
    int getCVFirepower() const;
    int getCurrentWeapon() const { return getCVFirepower(); }
    int getCurrentWeapon(int playerIndex) const;
    int getWeaponCount() const { return kWeaponCount; }
    int getCarCount() const { return kCarCount; }
    int getCVIndex() const;
    int getCVMileage() const;
    std::string getCVMileageFormatted() const;
    void UpdateMileage(int meters);
    void CheckAffordableItems() {}

    // ---- The perk card deck (upgrade_manager_deck.cpp) ----
    void ResetRound();
    void ResetItems();
    void ResetItemsExceptExtraLife();
    bool isItemActive(int id) const;
    void ItemSettings(int id, bool on);
    // The lottery card's prize for a draw from 0 to 1.
    static int LotteryPrize(float r);
    int getExtraHP() const;
    int getExtraFP() const;
    void PrepareNextItem();
    void ActivateNextItem();
    bool areAllItemsActivated() const;
    std::vector<int> getPerkXPSteps() const;
    std::vector<std::string> getPerkXPNames() const;
    std::string getNextCardName() const;
    bool getNextCardPowerStatus() const;
    std::string strItemList() const;
    std::string getDeckOrder() const;
    int getDeckCount() const { return static_cast<int>(perkItemList.size()); }
    int getTotalPerkCount() const { return static_cast<int>(perkItemList.size()); }
    std::string getPerkNameByID(int id) const;
    bool isItemCampaignOnly(int id) const;
    bool isItemPowerful(int id) const;
    std::vector<int> getListOfFreeItems() const;
    std::vector<int> getListOfFreeItems(int type) const;
    bool getDeckType() const { return manualDeck; }
    const std::string& getPerkDescription() const { return activeDescription; }
    void PerkDescription(int) { activeDescription.clear(); }
    // A hand-ordered deck is not built: these answer as an empty one.
    std::string getManualCardName(int) const { return ""; }
    bool getManualCardUnlockStatus(int) const { return false; }
    int getManualCardXP(int) const { return 0; }
    void OrderCardUp(int) {}
    void OrderCardDown(int) {}
    void SaveDeck() {}
    void LoadDeck() {}
    static int SortByXP(const PerkItem& a, const PerkItem& b) { return (a.xpUnlockStep > b.xpUnlockStep) - (a.xpUnlockStep < b.xpUnlockStep); }
    void setRateOfFire(float rate) { rateOfFire = rate; }
    float getRateOfFire() const { return rateOfFire; }
    void setPowerBullets(bool on);
    bool getPowerBullets() const { return powerBullets; }
    void setItemFirepower(int points) { itemFirepower = points; }
    int getItemFirepower() const { return itemFirepower; }

    // ---- Prices and buying (upgrade_manager_shop.cpp) ----
    int getSpeedPrice() const;
    int getArmorPrice() const;
    int getFirepowerPrice() const;
    bool isMaxed(int arvo) const;
    bool CreditOK() const;
    bool CreditOK(int ostos) const;
    void Prepare(int laji);
    void PrepareCarPurchase(int indeksi);
    void PrepareWeaponPurchase(int indeksi);
    void PreparePerkPurchase(int indeksi);
    void PrepareLevelPurchase(int indeksi);
    int getPurchaseType() const { return tavara; }
    const std::string& getTempUpgradeName() const { return upgradeNimi; }
    int getTempPrice() const { return hinta; }
    int getCurrentLevelPrice() const { return kLevelPrice; }
    void CancelPurchase() {}
    void PopupPhase(bool popuppi);
    bool PopupPhase() const { return lukko; }
    std::string getCurrentItemName() const;
    int getCurrentItemPrice() const;
    bool isCurrentItemPurchased() const;
    void purchaseCurrentItem();
    std::string getPurchaseText() const;
    // Buys the browsed item; false, with a log line and nothing taken, when it names no
    // item, is already owned or the bank is short.
    bool ConfirmPurchase();
    bool NothingAvailable() const { return nothingAvailable; }
    std::vector<MoneyStep> AffordableForPlayer();
    std::string getAdForItem();
    int getItemPrice(const std::string& itemName);
    std::string getCheapestItemName();
    std::string getMostExpensiveItemName();

    // ---- Garage queries and texts (upgrade_manager_texts.cpp) ----
    std::string getCVName() const;
    std::string getCarNickname(int i) const;
    std::string getCarName(int i) const;
    bool isCVFullyUpgraded() const;
    std::string getCVSpecs() const;
    std::string getCVDescription() const;
    std::string getCurrentMileage() const;
    int getCVSpeedNormalized() const;
    int getCurrentSpec(int skillType) const;
    int getCurrentMaxSpeed() const { return 3; }
    int getCurrentMaxArmor() const { return 3; }
    int getCurrentMaxFirepower() const { return 3; }
    int getMaxHP() const { return getBaseLevelHP() + getExtraHP(); }
    int getCurrentVehiclePaint() const;
    int getVehiclePaint(int index) const;
    int getCurrentVehiclePrice() const { return getVehiclePrice(currentVehicleIndex); }
    int getVehiclePrice(int index) const;
    bool getCurrentVehiclePurchaseStatus() const;
    bool getCurrentLevelPurchaseStatus() const;
    std::string getWeaponName(int i) const;
    int getWeaponPrice(int index) const;
    bool getWeaponPurchaseStatus(int index) const;
    std::string getCurrentWeaponName() const { return getWeaponName(currentWeapon); }
    std::string getCurrentWeaponInfo() const { return " "; }
    int getCurrentWeaponPrice() const { return getWeaponPrice(currentWeapon); }
    bool getCurrentWeaponPurchaseStatus() const { return getWeaponPurchaseStatus(currentWeapon); }
    int getModCount() const { return kModCount; }
    std::string getModName(int i) const;
    int getModPrice(int index) const;
    bool getModPurchaseStatus(int id) const;
    int getCurrentMod() const { return currentPerk; }
    std::string getCurrentModName() const { return getModName(currentPerk); }
    int getCurrentModPrice() const { return getModPrice(currentPerk); }
    bool getCurrentModPurchaseStatus() const { return getModPurchaseStatus(currentPerk); }
    bool isCurrentModUsable() const;
    std::string getCurrentModInfo();
    float getCurrentModUseRate() const;
    void setCurrentModLastUsed(float useTime) { lastUsed = useTime; }
    float getCurrentModLastUsed() const { return lastUsed; }
    void setModUseRateMultiplier(float value) { perkUseRateMultiplier = value; }
    bool getCurrentModReadiness() const;
    float getCurrentModPercent() const;
    std::string strPerkStatus() const;
    std::string strPerkCooldown() const;
    int nPurchasedCars() const;
    int nPurchasedMaps() const;
    int getWeaponPurchaseCount() const;
    int getModPurchaseCount() const;
    int getMapUnlockCount() const;
    int getTotalMapCount() const;
    int getTotalCarCount() const { return kCarCount; }
    int getTotalWeaponCount() const { return kWeaponCount; }
    int getTotalModCount() const { return kModCount - 1; }
    int getPerkUnlockCount() const { return 0; }
    int getUpgradePurchaseCount() const;
    bool Tick() const { return valuesChanged; }
    void ValuesChanged(bool tick) { valuesChanged = tick; }

    // ---- Crib levels (upgrade_manager_crib.cpp) ----
    void MakeTrophyTree();
    int getCurrentTrophyLevel() const;
    std::string getCurrentTrophyLevelName() const;
    int getXPForTrophyLevel(int level) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    const Vehicle* current() const;
    Vehicle* current();
    const ShopItem* browsed() const;
    const TrophyStep* reachedCrib() const;
    void buildCars(int paintCount);
    void buildShop();
    void buildDeck();
    void MoneyStairs();
    void clearCards(std::vector<bool> slots);
    bool buyUpgradeOffer();
    void reportPurchaseAchievements();
};
