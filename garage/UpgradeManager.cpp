#include "garage/UpgradeManager.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/register.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/data/settings.h"
#include "game/GameManager.h"
#include "game/MyDebug.h"
#include "game/MyUtils.h"
#include "game/SingleInstance.h"
#include "garage/Catalogue.h"
#include "presentation/SoundManager.h"

eng::Handle<UpgradeManager> UpgradeManager::Instance;

REGISTER_COMPONENT(UpgradeManager) {
    t.field("currentVehicleName", &UpgradeManager::currentVehicleName);
    t.field("currentVehicleIndex", &UpgradeManager::currentVehicleIndex);
    t.field("currentWeapon", &UpgradeManager::currentWeapon);
    t.field("currentPerk", &UpgradeManager::currentPerk);
    t.field("rateOfFire", &UpgradeManager::rateOfFire);
    t.field("lukko", &UpgradeManager::lukko);
    t.op("ResetRound", &UpgradeManager::ResetRound);
    t.op("ResetItems", &UpgradeManager::ResetItems);
    t.op("PrepareNextItem", &UpgradeManager::PrepareNextItem);
    t.op("ActivateNextItem", &UpgradeManager::ActivateNextItem);
    t.op("UpdateMileage", &UpgradeManager::UpdateMileage);
}

PerkItem::PerkItem(int id, const std::string& name, bool power, const std::string& text, int xpStep)
    : index(id), nickname(MyUtils::ToUpper(MyUtils::strCleanUp(name))), savename(name), xpUnlockStep(xpStep),
      description(text), powerful(power) {}

void UpgradeManager::Awake() {
    if (!single_instance::Claim(Instance, this)) return;
    purchased[0] = purchased[1] = true;
    weaponPurchased[0] = true;
    perkPurchased[0] = true;
    buildCars();
    buildShop();
    buildDeck();
}

void UpgradeManager::Start() {
    if (currentVehicleName.empty()) CurrentVehicle(0);
    Load();
    Save();
    CheckPurchased();
    ResetItems();
    // Everything is on offer in the garage from here on; the shop's flags still say what
    // was bought with money.
    for (int i = 0; i < kCarCount; ++i) {
        purchased[static_cast<size_t>(i)] = true;
        auto it = vehicles.find(catalogue::kCars[i].name);
        if (it != vehicles.end()) it->second.Hello();
    }
    weaponPurchased.assign(kWeaponCount, true);
    perkPurchased.assign(kModCount, true);
}

void UpgradeManager::buildCars() {
    vehicles.clear();
    for (int i = 0; i < kCarCount; ++i) {
        const catalogue::Car& c = catalogue::kCars[i];
        vehicles.try_emplace(c.name, i, c.name, c.speed, c.turbo, c.hp, c.weapon, (i + 1) % 9, c.price,
                             purchased[static_cast<size_t>(i)], c.multiplier);
    }
}

void UpgradeManager::buildShop() {
    using eng::PlayerPrefs;
    shopItemList.clear();
    auto add = [this](int index, const std::string& save, const std::string& nick, int price, bool owned) {
        // Making an item records its owned state under its shown name.
        PlayerPrefs::SetInt(nick, owned ? 1 : 0);
        shopItemList.try_emplace(save, ShopItem{index, save, nick, price, owned});
    };
    for (int m = 0; m < 5; ++m) {
        const catalogue::MapForSale& map = catalogue::kMaps[m];
        add(m, map.savename, map.nickname, map.price, m == 0 || PlayerPrefs::GetInt(map.savename) == 1);
    }
    for (int i = 0; i < kCarCount; ++i) {
        const catalogue::Car& c = catalogue::kCars[i];
        bool owned = PlayerPrefs::GetInt(c.name) == 1;
        purchased[static_cast<size_t>(i)] = owned;
        if (!shopItemList.count(c.name)) add(5 + i, c.name, c.name, c.price, owned);
        if (owned) shopItemList[c.name].purchased = true;
    }
}

void UpgradeManager::buildDeck() {
    perkItemList.clear();
    for (const catalogue::Card& c : catalogue::kCards)
        perkItemList.emplace_back(c.id, c.name, c.power, c.description, c.xpStep);
    ResetRound();
}

// ---------------------------------------------------------------- selection

void UpgradeManager::CurrentVehicle(int curr) {
    if (curr < 0 || curr >= kCarCount) return;
    currentVehicleIndex = curr;
    currentVehicleName = catalogue::kCars[curr].name;
    browseItem(currentVehicleName);
}

void UpgradeManager::Load() {
    currentVehicleIndex = eng::PlayerPrefs::GetInt("SelectedVehicle", 0);
    if (currentVehicleIndex < 0 || currentVehicleIndex >= kCarCount) currentVehicleIndex = 0;
    eng::PlayerPrefs::SetInt("SelectedVehicle", currentVehicleIndex);
    valuesChanged = true;
}

void UpgradeManager::Save() {
    eng::PlayerPrefs::SetInt("SelectedVehicle", currentVehicleIndex);
    valuesChanged = true;
}

void UpgradeManager::cacheIndex(int idx) {
    cachedIndex = idx;
    eng::PlayerPrefs::SetInt("SelectedVehicle", idx);
}

void UpgradeManager::browseItem(const std::string& itemName) {
    eng::PlayerPrefs::SetString("Browsing", MyUtils::ToUpper(itemName));
}

void UpgradeManager::EquipWeapon(int playerIndex, int weaponIndex) {
    if (playerIndex < 0 || playerIndex >= static_cast<int>(currentWeaponMultiplayer.size())) return;
    currentWeaponMultiplayer[static_cast<size_t>(playerIndex)] = weaponIndex;
    if (playerIndex == 0) currentWeapon = weaponIndex;
}

void UpgradeManager::CheckPurchased() {
    if (currentWeapon < 0 || currentWeapon >= kWeaponCount || !weaponPurchased[static_cast<size_t>(currentWeapon)]) {
        currentWeapon = 0;
        eng::Debug::Log("Error, reset weapon");
    }
    if (currentPerk < 0 || currentPerk >= kModCount || !perkPurchased[static_cast<size_t>(currentPerk)]) {
        currentPerk = 0;
        eng::Debug::Log("Error, reset perk");
    }
}

void UpgradeManager::Delete() {
    vehicles.clear();
    eng::Destroy(this);
}

// ---------------------------------------------------------------- current car

const Vehicle* UpgradeManager::current() const {
    auto it = vehicles.find(currentVehicleName);
    return it == vehicles.end() ? nullptr : &it->second;
}

int UpgradeManager::getMyCarID() const {
    const Vehicle* v = current();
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

int UpgradeManager::getCurrentWeapon(int playerIndex) const {
    if (playerIndex < 0 || playerIndex >= static_cast<int>(currentWeaponMultiplayer.size())) playerIndex = 0;
    return currentWeaponMultiplayer[static_cast<size_t>(playerIndex)];
}

std::string UpgradeManager::getCVMileageFormatted() const {
    const Vehicle* v = current();
    int m = v ? v->mileage : 0;
    if (m < 10) return "0.00" + std::to_string(m);
    if (m < 100) return "0.0" + std::to_string(m);
    if (m < 1000) return "0." + std::to_string(m);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(static_cast<float>(m) / 1000.0f));
    std::string s = buf;
    size_t dot = s.find('.');
    std::string decimals = dot == std::string::npos ? "" : s.substr(dot + 1);
    while (decimals.size() < 3) decimals += '0';
    return s.substr(0, dot) + "." + decimals;
}

void UpgradeManager::UpdateMileage(int meters) {
    auto it = vehicles.find(currentVehicleName);
    if (it != vehicles.end()) it->second.Mileage(meters);
    if (GameManager* gm = GameManager::Instance.get()) gm->SendMessage("UpdateMileage", meters);
    Save();
}

int UpgradeManager::getCurrentItemPrice() const {
    auto it = shopItemList.find(eng::PlayerPrefs::GetString("Browsing", ""));
    return it == shopItemList.end() ? 0 : it->second.price;
}

bool UpgradeManager::CreditOK() const {
    GameManager* gm = GameManager::Instance.get();
    return gm && gm->stashMoney >= getCurrentItemPrice();
}

// ---------------------------------------------------------------- perk cards

void UpgradeManager::ResetRound() {
    if (perkDeckRandom.size() != perkItemList.size()) {
        perkDeckRandom.clear();
        for (size_t k = 0; k < perkItemList.size(); ++k) perkDeckRandom.push_back(static_cast<int>(k));
    }
    MyUtils::Shuffle(perkDeckRandom);
    perkDeckInUse = perkDeckRandom;
}

void UpgradeManager::clearCards(std::vector<bool> slots) {
    powerBullets = false;
    perkUseRateMultiplier = 1;
    rateOfFire = 1;
    itemFirepower = 0;
    activeItems = std::move(slots);
    itemList.clear();
}

void UpgradeManager::ResetItems() {
    clearCards(std::vector<bool>(kCardSlots, false));
    if (GameManager* gm = GameManager::Instance.get()) gm->ResetPassiveItems();
}

void UpgradeManager::ResetItemsExceptExtraLife() {
    std::vector<bool> slots(activeItems.size(), false);
    if (slots.size() > 4) slots[4] = activeItems[4];
    clearCards(std::move(slots));
    if (GameManager* gm = GameManager::Instance.get()) gm->amok = false;
}

bool UpgradeManager::isItemActive(int id) const {
    return id >= 0 && id < static_cast<int>(activeItems.size()) && activeItems[static_cast<size_t>(id)];
}

void UpgradeManager::ItemSettings(int id, bool on) {
    GameManager* gm = GameManager::Instance.get();
    switch (id) {
        case 4:
            if (on && gm) gm->SendMessage("CreateHelper");
            break;
        case 7:
            if (on) {
                float r = eng::Random::value();
                int prize = r < 0.05f ? 2000 : r < 0.2f ? 750 : r < 0.5f ? 500 : 250;
                eng::PlayerPrefs::SetInt("PrizeMoney", prize);
                if (gm) gm->SendMessage("RewardPlayer", prize);
            }
            break;
        case 9:
            if (gm) gm->setExtraTurbo(on ? 8 : 0);
            break;
        case 13:
            if (gm) gm->fallDamage = 0;
            break;
        case 15:
            rateOfFire = on ? 0.75f : 1.0f;
            break;
        case 19:
            if (on && gm && gm->playerTransform)
                gm->SendMessage("CreateDrone", gm->playerTransform->gameObject());
            break;
        default:
            break;
    }
    if (!on && id >= 0 && id < static_cast<int>(activeItems.size())) {
        activeItems[static_cast<size_t>(id)] = false;
        for (const PerkItem& card : perkItemList)
            if (card.index == id) std::erase(itemList, card.getName());
    }
}

int UpgradeManager::getExtraHP() const {
    int hp = 0;
    for (int id : {0, 1, 5, 8, 17}) hp += isItemActive(id) ? 1 : 0;
    for (int id : {3, 6}) hp += isItemActive(id) ? 2 : 0;
    return hp;
}

int UpgradeManager::getExtraFP() const {
    int fp = 0;
    for (int id : {11, 12, 20}) fp += isItemActive(id) ? 1 : 0;
    return fp;
}

void UpgradeManager::PrepareNextItem() {
    GameManager* gm = GameManager::Instance.get();
    if (gm && gm->reBirth) {
        eng::Vector3 at = gm->playerTransform ? gm->playerTransform->position() : eng::Vector3{};
        eng::Instantiate(gm->reBirth.get(), at, eng::Quaternion{});
    }
    if (SoundManager* sm = SoundManager::Instance.get())
        if (sm->lottery) sm->PlaySingle(sm->lottery);
}

void UpgradeManager::ActivateNextItem() {
    if (perkDeckInUse.empty()) {
        MyDebug::Log("No more cards available");
        return;
    }
    const PerkItem& card = perkItemList[static_cast<size_t>(perkDeckInUse.front())];
    int id = card.index;
    std::string text = card.getName();
    if (id >= 0 && id < static_cast<int>(activeItems.size())) activeItems[static_cast<size_t>(id)] = true;
    itemList.push_back(text);
    ItemSettings(id, true);
    if (SoundManager* sm = SoundManager::Instance.get())
        if (sm->prize) sm->PlaySingle(sm->prize);
    if (id == 7) text += "\n$" + std::to_string(eng::PlayerPrefs::GetInt("PrizeMoney"));
    MyDebug::Log("Card dealt: ", text);
    perkDeckInUse.erase(perkDeckInUse.begin());
}

bool UpgradeManager::areAllItemsActivated() const {
    for (bool on : activeItems)
        if (!on) return false;
    return true;
}

std::vector<int> UpgradeManager::getPerkXPSteps() const {
    std::vector<int> steps;
    for (const PerkItem& card : perkItemList) steps.push_back(card.xpUnlockStep);
    return steps;
}

std::vector<std::string> UpgradeManager::getPerkXPNames() const {
    std::vector<std::string> names;
    for (const PerkItem& card : perkItemList) names.push_back(card.getName());
    return names;
}

std::string UpgradeManager::getNextCardName() const {
    if (perkDeckInUse.empty()) return "";
    const PerkItem& top = perkItemList[static_cast<size_t>(perkDeckInUse.front())];
    if (eng::PlayerPrefs::GetInt("nExperience", 0) < top.xpUnlockStep) return "N/A";
    return top.getName();
}

void UpgradeManager::setPowerBullets(bool on) {
    powerBullets = on;
    itemFirepower = 3;
}
