// Prices, the purchase pop-up's offer, buying the browsed map or car with banked money, and
// the shop's advert line of cars still for sale.
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/templates.h"
#include "engine/data/settings.h"
#include "game/GameManager.h"
#include "game/LocalizationManager.h"
#include "game/MyUtils.h"
#include "game/ProgressSave.h"
#include "garage/Catalogue.h"
#include "garage/UpgradeManager.h"

namespace {

using eng::PlayerPrefs;

// A step price times the car's factor, in single precision, rounded half to even.
int stepPrice(const int (&table)[10], int level, float multiplier) {
    // A level outside the ten table entries costs 0. Halves go to the even neighbour: 1001 at a
    // factor of 0.5 is 500.5 and becomes 500, while 1003 gives 501.5 and becomes 502.
    if (level < 0 || level >= 10) return 0;
    return static_cast<int>(eng::Mathf::RoundToEven(static_cast<float>(table[level]) * multiplier));
}

// The achievement identifiers are game-services configuration.
constexpr const char* kAllMapsAchievement = "achievement_all_maps";
constexpr const char* kCars20Achievement = "achievement_20_cars";
constexpr const char* kCars10Achievement = "achievement_10_cars";
constexpr const char* kCars5Achievement = "achievement_5_cars";

// Without a LocalizationManager the key itself is returned, so the pop-up still has some text.
std::string translated(const char* key) {
    LocalizationManager* texts = LocalizationManager::Instance.get();
    return texts ? texts->getTranslation(key) : key;
}

}  // namespace

std::string MoneyStep::getPriceTag() const {
    return getStoreName() + "\n\"" + MyUtils::ToUpper(nickname) + "\", $" + std::to_string(price);
}

std::string MoneyStep::getSpecs() const {
    return nickname + " - $" + std::to_string(price) + " - (" + std::to_string(type) + ")";
}

// ---------------------------------------------------------------- prices

int UpgradeManager::getSpeedPrice() const {
    // The car's present level picks the entry, so this is the price of the next step. Armor and
    // firepower work the same way, and all three answer 0 without a current car.
    const Vehicle* v = current();
    return v ? stepPrice(catalogue::kTurboPrices, v->turbo, v->priceMultiplier) : 0;
}

int UpgradeManager::getArmorPrice() const {
    const Vehicle* v = current();
    return v ? stepPrice(catalogue::kArmorPrices, v->armor, v->priceMultiplier) : 0;
}

int UpgradeManager::getFirepowerPrice() const {
    const Vehicle* v = current();
    return v ? stepPrice(catalogue::kFirepowerPrices, v->firepower, v->priceMultiplier) : 0;
}

// Takes the same codes as Prepare: 0 turbo, 2 armor, 3 firepower, each capped at 3. Any other
// code, or no current car, answers false, so a caller that goes on to change the car must check
// that there is one. A true answer also writes a log line.
bool UpgradeManager::isMaxed(int arvo) const {
    const Vehicle* v = current();
    if (!v) return false;
    const char* line = nullptr;
    if (arvo == 0 && v->turbo >= 3) line = "turbo already maxed out.";
    else if (arvo == 2 && v->armor >= 3) line = "armor already maxed out.";
    else if (arvo == 3 && v->firepower >= 3) line = "firepower already maxed out.";
    if (!line) return false;
    eng::Debug::Log(line);
    return true;
}

// Follows the same switch as ConfirmPurchase, so the pop-up judges the price that would be
// charged.
bool UpgradeManager::CreditOK() const { return CreditOK(upgradeOffer ? hinta : getCurrentItemPrice()); }

// A bank equal to the price is enough. Without a GameManager nothing can be paid, not even a price
// of 0.
bool UpgradeManager::CreditOK(int ostos) const {
    const GameManager* gm = GameManager::Instance.get();
    return gm && gm->stashMoney >= ostos;
}

// ---------------------------------------------------------------- the offer

void UpgradeManager::Prepare(int laji) {
    // Stays as a deliberately high price for any code other than 0, 2 and 3; such a code also
    // leaves upgradeNimi as it was.
    hinta = 999999;
    tavara = laji;
    upgradeOffer = laji == 0 || laji == 2 || laji == 3;
    if (laji == 3) {
        upgradeNimi = "Firepower";
        hinta = getFirepowerPrice();
    } else if (laji == 2) {
        upgradeNimi = "Armor";
        hinta = getArmorPrice();
    } else if (laji == 0) {
        upgradeNimi = "Turbo";
        hinta = getSpeedPrice();
    }
}

// Sets only what the pop-up getters report. With upgradeOffer false, ConfirmPurchase buys the item
// stored under "Browsing", not the car at this index.
void UpgradeManager::PrepareCarPurchase(int indeksi) {
    tavara = 99;
    upgradeOffer = false;
    upgradeNimi = getCarName(indeksi);
    hinta = getVehiclePrice(indeksi);
}

// The index sets the name and the price, while buyUpgradeOffer marks currentWeapon as owned, so
// both must be the same weapon from the offer to the purchase. PreparePerkPurchase ties its index
// to currentPerk in the same way.
void UpgradeManager::PrepareWeaponPurchase(int indeksi) {
    tavara = 100;
    upgradeOffer = true;
    upgradeNimi = getWeaponName(indeksi);
    hinta = getWeaponPrice(indeksi);
}

void UpgradeManager::PreparePerkPurchase(int indeksi) {
    tavara = 101;
    upgradeOffer = true;
    upgradeNimi = getModName(indeksi);
    hinta = getModPrice(indeksi);
}

// The argument is not used: the name comes from the stored "CurrentLevel", or is "MAP" without a
// GameManager.
void UpgradeManager::PrepareLevelPurchase(int) {
    tavara = 102;
    upgradeOffer = false;
    const GameManager* gm = GameManager::Instance.get();
    std::string level = PlayerPrefs::GetString("CurrentLevel", "");
    upgradeNimi = MyUtils::ToUpper(gm ? gm->getMapNickname(level) : "MAP");
    hinta = kLevelPrice;
}

// ---------------------------------------------------------------- the browsed item

const ShopItem* UpgradeManager::browsed() const {
    // The selection lives in the stored settings, so it is looked up anew on each call. The
    // pointer leads into shopItemList and must not be kept past a change that removes the entry.
    auto it = shopItemList.find(PlayerPrefs::GetString("Browsing", ""));
    return it == shopItemList.end() ? nullptr : &it->second;
}

std::string UpgradeManager::getCurrentItemName() const {
    const ShopItem* item = browsed();
    return item ? item->nickname : "?";
}

int UpgradeManager::getCurrentItemPrice() const {
    const ShopItem* item = browsed();
    return item ? item->price : 0;
}

bool UpgradeManager::isCurrentItemPurchased() const {
    // DESERT, SEDAN and VAN count as owned without any stored flag; everything else needs a stored
    // 1.
    std::string name = PlayerPrefs::GetString("Browsing", "");
    return name == "DESERT" || name == "SEDAN" || name == "VAN" || (!name.empty() && PlayerPrefs::GetInt(name) == 1);
}

void UpgradeManager::purchaseCurrentItem() {
    // Writes the stored flag alone: no money is taken and the ShopItem in memory keeps its own
    // purchased value.
    std::string name = PlayerPrefs::GetString("Browsing", "");
    if (!name.empty()) PlayerPrefs::SetInt(name, 1);
}

std::string UpgradeManager::getPurchaseText() const {
    // Name, price and the CreditOK line all turn on upgradeOffer, so they describe the same
    // purchase.
    const std::string name = upgradeOffer ? MyUtils::ToUpper(upgradeNimi) : getCurrentItemName();
    const int price = upgradeOffer ? hinta : getCurrentItemPrice();
    return translated(CreditOK() ? "lang_confirmPurchase" : "lang_notEnoughMoney") + "\n" + name + ", $" +
           std::to_string(price);
}

// The pop-up closing ends its offer.
void UpgradeManager::PopupPhase(bool popuppi) {
    // Opening leaves upgradeOffer as it is, so the offer can be prepared before the pop-up opens.
    lukko = popuppi;
    if (!popuppi) upgradeOffer = false;
}

// A step of the current car, or a weapon or mod, at the price the pop-up showed.
bool UpgradeManager::buyUpgradeOffer() {
    GameManager* gm = GameManager::Instance.get();
    Vehicle* v = current();
    // The price was fixed when the offer was prepared, but the bank is read now, since it may have
    // changed in between.
    if (!gm || gm->stashMoney < hinta) {
        eng::Debug::Log("ConfirmPurchase: the bank cannot pay $", hinta, " for ", upgradeNimi);
        return false;
    }
    // The three step codes need a car below the cap; isMaxed runs only once a car is known to
    // exist. Each refusal returns before money is spent, and the step lines below can use the car
    // without a null test for the same reason.
    const bool step = tavara == 0 || tavara == 2 || tavara == 3;
    if ((step && (!v || isMaxed(tavara))) || (tavara == 100 && getWeaponPurchaseStatus(currentWeapon)) ||
        (tavara == 101 && getModPurchaseStatus(currentPerk))) {
        eng::Debug::Log("ConfirmPurchase: ", upgradeNimi, " is owned already");
        return false;
    }
    // Lives until the function returns, so it spans both the spending and Save below.
    ProgressSave once;
    gm->SpendMoney(hinta);
    // An armor step is the only one that moves two fields: hp rises by 1 along with armor.
    if (tavara == 0) ++v->turbo;
    else if (tavara == 2) ++v->armor, ++v->hp;
    else if (tavara == 3) ++v->firepower;
    else if (tavara == 100) weaponPurchased[static_cast<size_t>(currentWeapon)] = true;
    else if (tavara == 101) perkPurchased[static_cast<size_t>(currentPerk)] = true;
    // Ends the offer, so a second confirmation cannot buy the next step at this step's price.
    upgradeOffer = false;
    Save();
    return true;
}

// The bank, the owned flag and the garage's choice reach the disk together in one save.
bool UpgradeManager::ConfirmPurchase() {
    if (upgradeOffer) return buyUpgradeOffer();
    std::string name = PlayerPrefs::GetString("Browsing", "");
    auto it = shopItemList.find(name);
    if (it == shopItemList.end()) {
        eng::Debug::Log("ConfirmPurchase: \"", name, "\" is nothing for sale");
        return false;
    }
    ShopItem& item = it->second;
    // Ownership is tested before the bank, so an owned item is reported as owned even when the
    // bank is short.
    if (item.purchased) {
        eng::Debug::Log("ConfirmPurchase: ", item.nickname, " is owned already");
        return false;
    }
    GameManager* gm = GameManager::Instance.get();
    if (!gm || gm->stashMoney < item.price) {
        eng::Debug::Log("ConfirmPurchase: the bank cannot pay $", item.price, " for ", item.nickname);
        return false;
    }
    ProgressSave once;
    gm->SpendMoney(item.price);
    // Must come before the achievements are reported, because their counts read the purchased flag
    // of the shop items.
    item.PurchaseMe(true);
    // The effect is optional and appears one unit along z from the camera; the purchase stands
    // without it.
    eng::GameObject* camera = eng::GameObject::Find("GUI_Camera");
    if (camera && purchaseFeedback)
        eng::Instantiate(purchaseFeedback.get(), camera->transform()->position() + eng::Vector3(0, 0, 1),
                         eng::Quaternion{});
    reportPurchaseAchievements();
    Save();
    return true;
}

void UpgradeManager::reportPurchaseAchievements() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    // More than 4 means all five maps. For cars only the highest tier reached is reported: 12 cars
    // report the ten-car achievement and not the five-car one.
    if (nPurchasedMaps() > 4) gm->ReportAchievement(kAllMapsAchievement);
    int cars = nPurchasedCars();
    if (cars >= 20) gm->ReportAchievement(kCars20Achievement);
    else if (cars >= 10) gm->ReportAchievement(kCars10Achievement);
    else if (cars >= 5) gm->ReportAchievement(kCars5Achievement);
}

// ---------------------------------------------------------------- for sale

void UpgradeManager::MoneyStairs() {
    // Rebuilt from the catalogue each time, leaving out cars with no price and those marked as
    // purchased. Type 1 marks a car, and the index lets AffordableForPlayer look up its stored
    // flag.
    stepit.clear();
    for (int i = 0; i < kCarCount; ++i) {
        const catalogue::Car& c = catalogue::kCars[i];
        auto it = vehicles.find(c.name);
        if (c.price > 0 && it != vehicles.end() && !it->second.purchased) stepit.emplace_back(c.name, c.price, 1, i);
    }
}

std::vector<MoneyStep> UpgradeManager::AffordableForPlayer() {
    const GameManager* gm = GameManager::Instance.get();
    int bank = gm ? gm->stashMoney : 0;
    std::vector<MoneyStep> list;
    for (const MoneyStep& step : stepit) {
        // A car counts as owned by its stored flag: in memory every car is on offer.
        bool owned = (step.type == 1 && getVehiclePurchasePrefs(step.index)) ||
                     (step.type == 3 && getWeaponPurchaseStatus(step.index)) ||
                     (step.type == 4 && getModPurchaseStatus(step.index));
        if (!owned && bank >= step.price) list.push_back(step);
    }
    // The filler entry keeps the list from ever being empty, which getAdForItem relies on when it
    // takes an element. NothingAvailable tells the filler from a real offer.
    nothingAvailable = list.empty();
    if (nothingAvailable) list.emplace_back("-", 0, 0, 9999);
    return list;
}

std::string UpgradeManager::getAdForItem() {
    // The list can shrink between calls as money is spent or cars are bought, so the position is
    // checked each time. With three offers the adverts run 0, 1, 2, and the stored 3 wraps to 0 on
    // the next call.
    if (nextAdID < 0 || nextAdID >= static_cast<int>(AffordableForPlayer().size())) nextAdID = 0;
    std::string tag = AffordableForPlayer()[static_cast<size_t>(nextAdID)].getPriceTag();
    ++nextAdID;
    return tag;
}

// Looks only among what the player can afford now; an item that is too dear or already owned gives
// 0.
int UpgradeManager::getItemPrice(const std::string& itemName) {
    int price = 0;
    for (const MoneyStep& step : AffordableForPlayer())
        if (step.nickname == itemName) price = step.price;
    return price;
}

// With nothing to offer, the filler's price of 0 is below the starting 999999, so the answer is
// "-".
std::string UpgradeManager::getCheapestItemName() {
    std::string name = "N/A";
    int lowest = 999999;
    for (const MoneyStep& step : AffordableForPlayer())
        if (step.price < lowest) {
            lowest = step.price;
            name = step.nickname;
        }
    return name;
}

std::string UpgradeManager::getMostExpensiveItemName() {
    std::string name = "N/A";
    // Starting at 1 keeps the filler out, so with nothing to offer the answer is "N/A". On equal
    // prices the first in the list stays.
    int highest = 1;
    for (const MoneyStep& step : AffordableForPlayer())
        if (step.price > highest) {
            highest = step.price;
            name = step.nickname;
        }
    return name;
}
