/*
 * Keeps the cars, shop items, weapons and mods, which of them are owned and which are chosen, and
 * answers questions about the current car. Awake claims the single instance and builds the tables
 * from the catalogue; Start then restores the stored selection, checks it and opens everything for
 * the garage. The current car is held both as an index and as a name, and current() finds its
 * record by the name, so the two have to change together. PlayerPrefs holds the selected car and
 * the shop's purchase flags, which are separate from the ownership flags kept in memory.
 */
#include "garage/UpgradeManager.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/register.h"
#include "engine/data/settings.h"
#include "game/GameManager.h"
#include "game/MyUtils.h"
#include "game/ProgressSave.h"
#include "game/SingleInstance.h"
#include "garage/Catalogue.h"
#include "ui/NaviManager.h"

eng::Handle<UpgradeManager> UpgradeManager::Instance;

REGISTER_COMPONENT(UpgradeManager) {
    t.field("currentVehicleName", &UpgradeManager::currentVehicleName);
    t.field("currentVehicleIndex", &UpgradeManager::currentVehicleIndex);
    t.field("currentWeapon", &UpgradeManager::currentWeapon);
    t.field("currentPerk", &UpgradeManager::currentPerk);
    t.field("rateOfFire", &UpgradeManager::rateOfFire);
    t.field("lukko", &UpgradeManager::lukko);
    t.field("manualDeck", &UpgradeManager::manualDeck);
    t.field("purchaseFeedback", &UpgradeManager::purchaseFeedback);
    t.readout("cribLevel", &UpgradeManager::getCurrentTrophyLevel);
    t.readout("cribLevelName", &UpgradeManager::getCurrentTrophyLevelName);
    t.readout("nextCardName", &UpgradeManager::getNextCardName);
    t.readout("itemList", &UpgradeManager::strItemList);
    t.op("ResetRound", &UpgradeManager::ResetRound);
    t.op("ResetItems", &UpgradeManager::ResetItems);
    t.op("PrepareNextItem", &UpgradeManager::PrepareNextItem);
    t.op("ActivateNextItem", &UpgradeManager::ActivateNextItem);
    t.op("UpdateMileage", &UpgradeManager::UpdateMileage);
    t.op("CurrentVehicle", &UpgradeManager::CurrentVehicle);
    t.op("UnlockCar", &UpgradeManager::UnlockCar);
    t.op("browseItem", &UpgradeManager::browseItem);
    t.op("ConfirmPurchase", &UpgradeManager::ConfirmPurchase);
    t.op("ResetShop", &UpgradeManager::ResetShop);
    t.op("ResetStats", &UpgradeManager::ResetStats);
}

namespace {

using eng::PlayerPrefs;

size_t at(int i) { return static_cast<size_t>(i); }

// Metres as kilometres in single precision, in the shortest form with up to 7 digits.
std::string kilometres(int meters) {
    char buf[32];
    // Trailing zeros are dropped: 1500 gives "1.5" and 2000 gives "2". A caller that needs fixed
    // decimals has to pad them itself.
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(static_cast<float>(meters) / 1000.0f));
    return buf;
}

// One wrap of a stepped choice over `count` entries.
int wrap(int value, int count) {
    // Goes to the opposite end and does not carry the rest over: over 10 entries, 12 becomes 0 and
    // -3 becomes 9. The count must be at least 1 for the result to be a valid index.
    if (value >= count) return 0;
    if (value < 0) return count - 1;
    return value;
}

}  // namespace

// The nickname is cleaned and upper-cased for display, while savename keeps the name exactly as
// given.
PerkItem::PerkItem(int id, const std::string& name, bool power, const std::string& text, int xpStep)
    : index(id), nickname(MyUtils::ToUpper(MyUtils::strCleanUp(name))), savename(name), xpUnlockStep(xpStep),
      description(text), powerful(power) {}

void ShopItem::PurchaseMe(bool status) {
    // The flag and its stored copy are written together, so the two agree after each change.
    purchased = status;
    PlayerPrefs::SetInt(savename, status ? 1 : 0);
}

std::string Vehicle::formattedDistance() const {
    // 999 reads "999 meters" and 1500 reads "1.5 km".
    return mileage < 1000 ? std::to_string(mileage) + " meters" : kilometres(mileage) + " km";
}

// ---------------------------------------------------------------- lifecycle

void UpgradeManager::Awake() {
    // An instance whose claim is refused builds nothing and keeps its tables empty.
    if (!single_instance::Claim(Instance, this)) return;
    // Set before buildCars, which hands these flags to the Vehicle records as it makes them.
    purchased[0] = purchased[1] = true;
    weaponPurchased[0] = true;
    perkPurchased[0] = true;
    for (const catalogue::Mod& mod : catalogue::kMods) modInfo.emplace_back(mod.info);
    buildCars(9);
    buildShop();
    buildDeck();
}

void UpgradeManager::Start() {
    if (currentVehicleName.empty()) CurrentVehicle(0);
    // Replaces the default car set above with the stored one; an invalid stored index falls back
    // to car 0.
    Load();
    Save();
    // Runs before UnlockAll, so an unowned weapon or mod is still put back to 0; after it, any
    // choice within range would pass.
    CheckPurchased();
    ResetItems();
    MoneyStairs();
    MakeTrophyTree();
    UnlockAll();
}

void UpgradeManager::OnDestroy() {
    // Only the registered instance clears the handle, so destroying a duplicate leaves the live
    // one reachable.
    if (Instance.get() == this) Instance = nullptr;
}

// Paint `(i + 1) mod n`, with n no more than the paints there are.
void UpgradeManager::buildCars(int paintCount) {
    if (const GameManager* gm = GameManager::Instance.get(); gm && gm->getTextureCount() > 0)
        paintCount = std::min(paintCount, gm->getTextureCount());
    // Keeps the remainder below from dividing by zero. With 9 paints car 0 starts with paint 1 and
    // car 8 with paint 0.
    paintCount = std::max(paintCount, 1);
    // Rebuilding drops the old records together with paints chosen since, and pointers obtained
    // from current() are no longer valid afterwards.
    vehicles.clear();
    for (int i = 0; i < kCarCount; ++i) {
        const catalogue::Car& c = catalogue::kCars[i];
        // Keyed by the catalogue name, the same text CurrentVehicle stores, which is what lets
        // current() find the record.
        vehicles.try_emplace(c.name, i, c.name, c.speed, c.turbo, c.hp, c.weapon, (i + 1) % paintCount, c.price,
                             purchased[at(i)], c.multiplier);
    }
}

void UpgradeManager::buildShop() {
    shopItemList.clear();
    auto add = [this](int index, const std::string& save, const std::string& nick, int price, bool owned) {
        // Making an item records its owned state under its shown name.
        PlayerPrefs::SetInt(nick, owned ? 1 : 0);
        // If the save name is already present, the first item stays and this one is dropped.
        shopItemList.try_emplace(save, ShopItem{index, save, nick, price, owned});
    };
    for (int m = 0; m < kMapCount; ++m) {
        const catalogue::MapForSale& map = catalogue::kMaps[m];
        // Map 0 is owned whatever is stored; the others need a stored 1.
        add(m, map.savename, map.nickname, map.price, m == 0 || PlayerPrefs::GetInt(map.savename) == 1);
    }
    for (int i = 0; i < kCarCount; ++i) {
        const catalogue::Car& c = catalogue::kCars[i];
        bool owned = PlayerPrefs::GetInt(c.name) == 1;
        purchased[at(i)] = owned;
        // Car items are numbered from 5, so car 2 is item 7. A name already in the list is not
        // added again; the next line can only mark that item as bought, not take the mark away.
        if (!shopItemList.count(c.name)) add(5 + i, c.name, c.name, c.price, owned);
        if (owned) shopItemList[c.name].purchased = true;
    }
}

// ---------------------------------------------------------------- selection

void UpgradeManager::CurrentVehicle(int curr) {
    // An index out of range leaves the selection as it was. The new choice is not written to
    // SelectedVehicle here; that takes Save or cacheIndex.
    if (curr < 0 || curr >= kCarCount) return;
    currentVehicleIndex = curr;
    currentVehicleName = catalogue::kCars[curr].name;
    browseItem(currentVehicleName);
}

// The stored choice is the car the next round spawns, whether or not a garage screen runs
// first.
void UpgradeManager::Load() {
    int stored = PlayerPrefs::GetInt("SelectedVehicle", 0);
    // The index is used on the catalogue just below, so a bad stored value is replaced by 0 first
    // and the corrected value is written back.
    if (stored < 0 || stored >= kCarCount) {
        eng::Debug::Log("SelectedVehicle ", stored, " is no car; car 0 is chosen");
        stored = 0;
    }
    currentVehicleIndex = stored;
    currentVehicleName = catalogue::kCars[stored].name;
    PlayerPrefs::SetInt("SelectedVehicle", currentVehicleIndex);
    valuesChanged = true;
}

void UpgradeManager::Save() {
    // Stores whichever car is current at this moment, so the calls from Paint and UpdateMileage
    // also make it the selected car for the next load.
    PlayerPrefs::SetInt("SelectedVehicle", currentVehicleIndex);
    valuesChanged = true;
}

// Sets both the car a row returns to when it is disabled and the stored selection. The index is
// not checked here, so the caller must pass a valid one.
void UpgradeManager::cacheIndex(int idx) {
    cachedIndex = idx;
    PlayerPrefs::SetInt("SelectedVehicle", idx);
}

void UpgradeManager::browseItem(const std::string& itemName) {
    if (!lukko) upgradeOffer = false;   // a new browse outside the pop-up ends an old offer
    PlayerPrefs::SetString("Browsing", MyUtils::ToUpper(itemName));
}

void UpgradeManager::EquipWeapon(int playerIndex, int weaponIndex) {
    if (playerIndex < 0 || playerIndex >= static_cast<int>(currentWeaponMultiplayer.size()) || weaponIndex < 0 ||
        weaponIndex >= kWeaponCount) {
        eng::Debug::Log("EquipWeapon: no weapon ", weaponIndex, " for slot ", playerIndex);
        return;
    }
    currentWeaponMultiplayer[at(playerIndex)] = weaponIndex;
    // Player 0's weapon is also read through currentWeapon, so the two are set to the same value.
    // Ownership is not checked here.
    if (playerIndex == 0) currentWeapon = weaponIndex;
}

void UpgradeManager::EquipNextWeapon(int playerIndex) {
    if (playerIndex < 0 || playerIndex >= static_cast<int>(currentWeaponMultiplayer.size())) return;
    int start = wrap(currentWeaponMultiplayer[at(playerIndex)] + 1, kWeaponCount);
    int chosen = start;
    // Tries the weapon after the held one first and the held one last. With 5 weapons of which 0
    // and 3 are owned, holding 3 tries 4 and then takes 0. If none is owned, the plain next weapon
    // is taken.
    for (int k = 0, i = start; k < kWeaponCount; ++k, i = wrap(i + 1, kWeaponCount)) {
        if (weaponPurchased[at(i)]) {
            chosen = i;
            break;
        }
    }
    currentWeaponMultiplayer[at(playerIndex)] = chosen;
    if (playerIndex == 0) currentWeapon = chosen;
}

void UpgradeManager::Weapon(int step) {
    // Steps over unowned weapons too, which is how the garage can show one and offer it for sale.
    currentWeapon = wrap(currentWeapon + step, kWeaponCount);
    currentWeaponMultiplayer[0] = currentWeapon;
}

void UpgradeManager::MultiplayerWeapon(int playerIndex, int step) {
    if (playerIndex < 0 || playerIndex >= static_cast<int>(currentWeaponMultiplayer.size())) return;
    int& slot = currentWeaponMultiplayer[at(playerIndex)];
    slot = wrap(slot + step, kWeaponCount);
}

void UpgradeManager::Perk(int step) { currentPerk = wrap(currentPerk + step, kModCount); }

void UpgradeManager::EquipMod(int id) {
    // Unlike Perk, which browses all mods, this takes only an owned one and otherwise leaves the
    // choice alone.
    if (id >= 0 && id < kModCount && perkPurchased[at(id)]) currentPerk = id;
}

void UpgradeManager::Paint(int step) {
    const GameManager* gm = GameManager::Instance.get();
    Vehicle* v = current();
    // Excludes a count of zero, for which wrap has no valid index to give.
    if (!gm || !v || gm->getTextureCount() <= 0) return;
    v->paint = wrap(v->paint + step, gm->getTextureCount());
    Save();
}

void UpgradeManager::Level(int step) {
    // The map choice is handed to NaviManager as a step; without one the call does nothing.
    if (NaviManager* navi = NaviManager::Instance.get()) navi->SendMessage("LevelSelect", step);
}

// ---------------------------------------------------------------- ownership and resets

void UpgradeManager::CheckPurchased() {
    // The range is tested before the ownership flag, so a bad index never reaches the list.
    if (currentWeapon < 0 || currentWeapon >= kWeaponCount || !weaponPurchased[at(currentWeapon)]) {
        currentWeapon = 0;
        eng::Debug::Log("Error, reset weapon");
    }
    if (currentPerk < 0 || currentPerk >= kModCount || !perkPurchased[at(currentPerk)]) {
        currentPerk = 0;
        eng::Debug::Log("Error, reset perk");
    }
}

void UpgradeManager::UnlockCar(const std::string& myName) {
    auto it = vehicles.find(myName);
    if (it == vehicles.end()) return;
    it->second.Hello();
    purchased[at(it->second.index)] = true;
    // Makes the unlocked car the stored selection as well as the current one; an unknown name
    // changes nothing.
    cacheIndex(it->second.index);
    CurrentVehicle(it->second.index);
}

// Everything is on offer in the garage from here on; the shop's flags still say what was
// bought with money.
void UpgradeManager::UnlockAll() {
    for (auto& [name, car] : vehicles) {
        car.Hello();
        // Only the flag in memory is set here, so getVehiclePurchaseStatus now says yes for cars
        // that getVehiclePurchasePrefs may still deny.
        purchased[at(car.index)] = true;
    }
    weaponPurchased.assign(kWeaponCount, true);
    perkPurchased.assign(kModCount, true);
}

void UpgradeManager::ResetShop() {
    for (int m = 1; m < kMapCount; ++m) PlayerPrefs::SetInt(catalogue::kMaps[m].savename, 0);
    // Starts at 2, and the map loop at 1, so the first two cars and the first map are left out of
    // the clearing.
    for (int i = 2; i < kCarCount; ++i) {
        PlayerPrefs::SetInt(catalogue::kCars[i].name, 0);
        purchased[at(i)] = false;
    }
    purchased[0] = purchased[1] = true;
    PlayerPrefs::SetInt("SEDAN", 1);
    PlayerPrefs::SetInt("VAN", 1);
    PlayerPrefs::SetString("CurrentLevel", "desert");
    PlayerPrefs::SetInt("SelectedLevel", 1);
    // Reads the purchase flags back from PlayerPrefs, so it has to follow the writes above; the
    // commit comes last to take in what this writes too.
    buildShop();
    ProgressSave::Commit();
}

void UpgradeManager::ResetStats() {
    // The flags are cleared before buildCars, because the new Vehicle records take their owned
    // state from them.
    for (int i = 2; i < kCarCount; ++i) purchased[at(i)] = false;
    for (int w = 1; w < kWeaponCount; ++w) weaponPurchased[at(w)] = false;
    for (int m = 1; m < kModCount; ++m) perkPurchased[at(m)] = false;
    currentVehicleIndex = currentWeapon = currentPerk = 0;
    const GameManager* gm = GameManager::Instance.get();
    buildCars(gm ? gm->getTextureCount() : 9);
    CurrentVehicle(0);
    Save();
    if (GameManager* bank = GameManager::Instance.get()) bank->ResetMoney();
    else ProgressSave::Commit();
}

void UpgradeManager::Delete() {
    vehicles.clear();
    // Cleared before Destroy, so code asking for the instance gets null from here on.
    if (Instance.get() == this) Instance = nullptr;
    eng::Destroy(this);
}

bool UpgradeManager::getVehiclePurchaseStatus(int vehicleIndex) const {
    // An index out of range counts as not owned, so callers need not check it first.
    return vehicleIndex >= 0 && vehicleIndex < kCarCount && purchased[at(vehicleIndex)];
}

bool UpgradeManager::getVehiclePurchasePrefs(int vehicleIndex) const {
    if (vehicleIndex < 0 || vehicleIndex >= kCarCount) return false;
    // Answers from the stored purchase and not from the flags in memory that UnlockAll opens.
    return PlayerPrefs::GetInt(catalogue::kCars[vehicleIndex].name) == 1;
}

// ---------------------------------------------------------------- current car

const Vehicle* UpgradeManager::current() const {
    // The name may have no record, as after Delete empties the table; the getters below then
    // answer 0.
    auto it = vehicles.find(currentVehicleName);
    return it == vehicles.end() ? nullptr : &it->second;
}

Vehicle* UpgradeManager::current() {
    auto it = vehicles.find(currentVehicleName);
    return it == vehicles.end() ? nullptr : &it->second;
}

int UpgradeManager::getMyCarID() const {
    const Vehicle* v = current();
    // Gives car 0 when the current car's own record is not marked as bought, while getCVIndex
    // gives the index either way.
    return v && v->purchased ? v->index : 0;
}

int UpgradeManager::getBaseLevelHP() const {
    const Vehicle* v = current();
    return v ? v->hp : 0;
}

int UpgradeManager::getCVTurbo() const {
    const Vehicle* v = current();
    return v ? v->turbo : 0;
}

int UpgradeManager::getCVFirepower() const {
    const Vehicle* v = current();
    return v ? v->firepower : 0;
}

int UpgradeManager::getCVIndex() const {
    const Vehicle* v = current();
    return v ? v->index : 0;
}

int UpgradeManager::getCVMileage() const {
    const Vehicle* v = current();
    return v ? v->mileage : 0;
}

int UpgradeManager::getCurrentWeapon(int playerIndex) const {
    // An unknown player reads slot 0.
    if (playerIndex < 0 || playerIndex >= static_cast<int>(currentWeaponMultiplayer.size())) playerIndex = 0;
    return currentWeaponMultiplayer[at(playerIndex)];
}

std::string UpgradeManager::getCVMileageFormatted() const {
    int m = getCVMileage();
    // Below a kilometre the metres are the decimals and only need leading zeros: 7 gives "0.007",
    // 45 gives "0.045" and 320 gives "0.320".
    if (m < 10) return "0.00" + std::to_string(m);
    if (m < 100) return "0.0" + std::to_string(m);
    if (m < 1000) return "0." + std::to_string(m);
    std::string s = kilometres(m);
    size_t dot = s.find('.');
    // Pads back the zeros that kilometres drops: 1500 becomes "1.5" and then "1.500". For 2000
    // there is no dot, so the whole "2" is kept and the result is "2.000".
    std::string decimals = dot == std::string::npos ? "" : s.substr(dot + 1);
    while (decimals.size() < 3) decimals += '0';
    return s.substr(0, dot) + "." + decimals;
}

void UpgradeManager::UpdateMileage(int meters) {
    // The distance is added to the current car and also passed to GameManager; each part is
    // skipped by itself if its object is absent.
    if (Vehicle* v = current()) v->Mileage(meters);
    if (GameManager* gm = GameManager::Instance.get()) gm->UpdateMileage(meters);
    Save();
}
