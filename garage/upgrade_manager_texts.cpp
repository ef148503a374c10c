// What the garage, shop and HUD screens ask every frame: names, levels, prices, ownership,
// the mod cooldown and the few texts built from them.
#include <algorithm>

#include "engine/core/time.h"
#include "engine/data/settings.h"
#include "game/GameManager.h"
#include "game/MyUtils.h"
#include "garage/Catalogue.h"
#include "garage/UpgradeManager.h"
#include "input/GamepadManager.h"

namespace {

size_t at(int i) { return static_cast<size_t>(i); }

// The upper end is excluded. The getters below test with this before they index a table or a
// vector, and answer with a default instead.
bool inRange(int i, int count) { return i >= 0 && i < count; }

const std::string kDarkArrowOpen = "<color=#333333FF>";
const std::string kDarkArrowClose = "</color>";
const std::string kModColour = "<color=#35A4C9FF>";

// Three arrows; the second and third dark unless the value is exactly 3.
std::string arrows(int value) {
    const std::string arrow = MyUtils::intToAscii(9658);
    std::string rest = value == 3 ? arrow : kDarkArrowOpen + arrow + kDarkArrowClose;
    return arrow + rest + rest;
}

}  // namespace

// ---------------------------------------------------------------- car

std::string UpgradeManager::getCVName() const {
    const Vehicle* v = current();
    if (!v) return "CAR";
    // The star marks a car whose turbo, armor and firepower have all reached 3.
    return isCVFullyUpgraded() ? v->nickname + "*" : v->nickname;
}

std::string UpgradeManager::getCarNickname(int i) const {
    if (!inRange(i, kCarCount)) return "CAR";
    auto it = vehicles.find(catalogue::kCars[i].name);
    if (it == vehicles.end()) return "CAR";
    return isCVFullyUpgraded() ? it->second.nickname + "*" : it->second.nickname;
}

// Gives the catalogue name, the key under which the car is kept in vehicles and shopItemList, and
// not the nickname shown to the player.
std::string UpgradeManager::getCarName(int i) const { return inRange(i, kCarCount) ? catalogue::kCars[i].name : "N/A"; }

bool UpgradeManager::isCVFullyUpgraded() const {
    const Vehicle* v = current();
    return v && v->turbo > 2 && v->armor > 2 && v->firepower > 2;
}

std::string UpgradeManager::getCVSpecs() const {
    const Vehicle* v = current();
    return "TURBO\t" + arrows(v ? v->turbo : 0) + "\nARMOR\t" + "\nFIREPOWER\t" + arrows(v ? v->firepower : 0);
}

std::string UpgradeManager::getCVDescription() const {
    return inRange(currentVehicleIndex, kCarCount) ? catalogue::kCarDescriptions[currentVehicleIndex] : "";
}

std::string UpgradeManager::getCurrentMileage() const {
    const Vehicle* v = current();
    // Without a car, a default Vehicle supplies the text, so the screen keeps the same format.
    return v ? v->formattedDistance() : Vehicle().formattedDistance();
}

int UpgradeManager::getCVSpeedNormalized() const {
    const Vehicle* v = current();
    int speed = v ? v->speed : 0;
    // Sorts the speed into five grades: below 100 is 0, 100 to 106 is 1, 107 to 113 is 2, 114 to
    // 117 is 3, and 118 or more is 4. A speed of 110 gives 2; no car counts as speed 0.
    return speed < 100 ? 0 : speed < 107 ? 1 : speed < 114 ? 2 : speed < 118 ? 3 : 4;
}

// These codes are not those of Prepare: here 1 asks for the hit points and 0 for the speed grade,
// and anything else gives the firepower.
int UpgradeManager::getCurrentSpec(int skillType) const {
    if (skillType == 1) return getBaseLevelHP();
    if (skillType == 0) return getCVSpeedNormalized();
    return getCVFirepower();
}

int UpgradeManager::getCurrentVehiclePaint() const {
    const Vehicle* v = current();
    return v ? v->paint : 0;
}

int UpgradeManager::getVehiclePaint(int index) const {
    if (!inRange(index, kCarCount)) return 0;
    auto it = vehicles.find(catalogue::kCars[index].name);
    return it == vehicles.end() ? 0 : it->second.paint;
}

// The plain catalogue price; the car's priceMultiplier applies only to its upgrade steps.
int UpgradeManager::getVehiclePrice(int index) const { return inRange(index, kCarCount) ? catalogue::kCars[index].price : 0; }

// Reads the flag held in memory, while AffordableForPlayer goes by the stored one.
bool UpgradeManager::getCurrentVehiclePurchaseStatus() const {
    const Vehicle* v = current();
    return v && v->purchased;
}

bool UpgradeManager::getCurrentLevelPurchaseStatus() const {
    const GameManager* gm = GameManager::Instance.get();
    // Asks the GameManager about the stored "CurrentLevel"; without a manager the map counts as
    // not owned.
    return gm && gm->isMapUnlocked(eng::PlayerPrefs::GetString("CurrentLevel", ""));
}

// ---------------------------------------------------------------- weapon

std::string UpgradeManager::getWeaponName(int i) const { return inRange(i, kWeaponCount) ? catalogue::kWeapons[i].name : "N/A"; }

int UpgradeManager::getWeaponPrice(int index) const { return inRange(index, kWeaponCount) ? catalogue::kWeapons[index].price : 0; }

// The range test has to stand first, as vector's operator[] does no checking of its own.
bool UpgradeManager::getWeaponPurchaseStatus(int index) const {
    return inRange(index, kWeaponCount) && weaponPurchased[at(index)];
}

// ---------------------------------------------------------------- mod

std::string UpgradeManager::getModName(int i) const { return inRange(i, kModCount) ? catalogue::kMods[i].name : "N/A"; }

int UpgradeManager::getModPrice(int index) const { return inRange(index, kModCount) ? catalogue::kMods[index].price : 0; }

bool UpgradeManager::getModPurchaseStatus(int id) const { return inRange(id, kModCount) && perkPurchased[at(id)]; }

bool UpgradeManager::isCurrentModUsable() const { return inRange(currentPerk, kModCount) && catalogue::kMods[currentPerk].usable; }

// The mod's text names the player's own control for the mod action.
std::string UpgradeManager::getCurrentModInfo() {
    // The single space stands for no text. Mod 0 keeps its fixed entry; the others are rebuilt on
    // each call so that a change of control shows at once, which is why this method is not const.
    // Without a GamepadManager the last text stays.
    if (!inRange(currentPerk, kModCount)) return " ";
    const catalogue::Mod& mod = catalogue::kMods[currentPerk];
    if (currentPerk > 0)
        if (const GamepadManager* pads = GamepadManager::Instance.get())
            modInfo[at(currentPerk)] = mod.verb + pads->CtrlDependentButtonNameInGame(1) + mod.action;
    return modInfo[at(currentPerk)];
}

float UpgradeManager::getCurrentModUseRate() const {
    // A mod without a cooldown counts as 1 second, which keeps getCurrentModPercent from dividing
    // by zero as long as the multiplier is not 0. A cooldown of 20 with a multiplier of 0.5 gives
    // 10.
    float cooldown = inRange(currentPerk, kModCount) ? catalogue::kMods[currentPerk].cooldown : 0;
    if (cooldown <= 0) cooldown = 1;
    return cooldown * perkUseRateMultiplier;
}

bool UpgradeManager::getCurrentModReadiness() const {
    float now = eng::Time::time(), cooldown = getCurrentModUseRate();
    return now < cooldown || now > lastUsed + cooldown;
}

float UpgradeManager::getCurrentModPercent() const {
    float now = eng::Time::time(), cooldown = getCurrentModUseRate();
    // The share of the cooldown that has passed. With a cooldown of 10, last used at 100 and the
    // time now 104, 6 seconds remain and the result is 1 - 6 / 10 = 0.4. The inner max stops it at
    // 1 once the time is up, and the last line keeps it just above 0.
    float percent = 1 - std::max(0.0f, cooldown + lastUsed - now) / cooldown;
    return percent <= 0 ? 0.001f : percent;
}

std::string UpgradeManager::strPerkStatus() const {
    // Mod 0 shows nothing. For the others the name appears only when the mod is ready.
    if (currentPerk <= 0) return " ";
    return getCurrentModReadiness() ? "MOD " + kModColour + getCurrentModName() + "</color>" : "MOD ";
}

std::string UpgradeManager::strPerkCooldown() const {
    return getCurrentModReadiness() ? "<color=#35A4C9FF>READY</color>" : "<color=#ff4444ff>LOADING</color>";
}

// ---------------------------------------------------------------- statistics

int UpgradeManager::nPurchasedCars() const {
    int owned = 0;
    // shopItemList holds cars and maps together, so the catalogue's names pick out the cars. A car
    // missing from the shop list is not counted.
    for (const catalogue::Car& c : catalogue::kCars)
        if (auto it = shopItemList.find(c.name); it != shopItemList.end() && it->second.purchased) ++owned;
    return owned;
}

int UpgradeManager::nPurchasedMaps() const {
    int owned = 0;
    // Maps are listed under their savename, unlike cars, which go by name.
    for (const catalogue::MapForSale& m : catalogue::kMaps)
        if (auto it = shopItemList.find(m.savename); it != shopItemList.end() && it->second.purchased) ++owned;
    return owned;
}

int UpgradeManager::getWeaponPurchaseCount() const {
    return static_cast<int>(std::count(weaponPurchased.begin(), weaponPurchased.end(), true));
}

int UpgradeManager::getModPurchaseCount() const {
    // Starts at the second entry because mod 0 is left out, matching getTotalModCount, which gives
    // 5 - 1 = 4. The list must hold at least one entry for this start to be valid.
    return static_cast<int>(std::count(perkPurchased.begin() + 1, perkPurchased.end(), true));
}

int UpgradeManager::getMapUnlockCount() const {
    const GameManager* gm = GameManager::Instance.get();
    return gm ? gm->getMapUnlockCount() : 0;
}

int UpgradeManager::getTotalMapCount() const {
    const GameManager* gm = GameManager::Instance.get();
    return gm ? gm->getMapCount() : 0;
}

int UpgradeManager::getUpgradePurchaseCount() const {
    int upgrades = 0;
    // Levels of 1 in all three skills count as no upgrades, hence the 3 taken off per owned car:
    // turbo 3, armor 2 and firepower 1 make 6 - 3 = 3. Cars not owned are passed over.
    for (const auto& [name, car] : vehicles)
        if (car.purchased) upgrades += car.turbo + car.armor + car.firepower - 3;
    return upgrades;
}
