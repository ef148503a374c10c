/*
 * Keeps the shop's texts and signs matched to the browsed item and the bank. Most widgets poll the
 * managers every frame and set a text or switch a renderer, so they need no notice of a purchase.
 * ForSaleCheck polls once a second instead and stops when its car is owned, and TextAd changes its
 * line on a timer.
 */
#include "garage/ShopWidgets.h"

#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/data/settings.h"
#include "game/GameManager.h"
#include "game/MyUtils.h"
#include "garage/UpgradeManager.h"

REGISTER_COMPONENT(PriceLock) {
    t.field("myText", &PriceLock::myText);
    t.field("prefixGreen", &PriceLock::prefixGreen);
    t.field("prefixRed", &PriceLock::prefixRed);
    t.field("suffix", &PriceLock::suffix);
}
REGISTER_COMPONENT(PriceTag) { t.field("myText", &PriceTag::myText); }
REGISTER_COMPONENT(ShopItemLock) { t.field("myRend", &ShopItemLock::myRend); }
REGISTER_COMPONENT(MapLock) { t.field("myRend", &MapLock::myRend); }
REGISTER_COMPONENT(HideIfNoMoney) { t.field("myRend", &HideIfNoMoney::myRend); }
REGISTER_COMPONENT(ForSaleCheck) {
    t.field("id", &ForSaleCheck::id);
    t.op("Check", &ForSaleCheck::Check);
}
REGISTER_COMPONENT(BankText) { t.field("myText", &BankText::myText); }
REGISTER_COMPONENT(TextAd) {
    t.field("myText", &TextAd::myText);
    t.field("delay", &TextAd::delay);
    t.field("c1", &TextAd::c1);
    t.field("c2", &TextAd::c2);
    t.field("colorSwitch", &TextAd::colorSwitch);
}

namespace {
UpgradeManager* garage() { return UpgradeManager::Instance.get(); }
// Accepts null, so callers can pass an unset renderer handle straight in.
void show(eng::Renderer* r, bool on) {
    if (r) r->setEnabled(on);
}
}  // namespace

void PriceLock::Update() {
    UpgradeManager* um = garage();
    if (!um || !myText) return;
    // The prefix opens a colour tag that the suffix closes, so the two must be changed together.
    myText->text = (um->CreditOK() ? prefixGreen : prefixRed) + "$ " + std::to_string(um->getCurrentItemPrice()) + suffix;
}

// Ownership is the stored flag that buying writes (the two free cars are owned from the
// start): in memory every car is on offer in the garage, so the memory flag would call every
// car purchased.
void PriceTag::Update() {
    UpgradeManager* um = garage();
    if (!um || !myText) return;
    if (um->lukko) {
        myText->text.clear();
        return;
    }
    const std::string name = "\"" + MyUtils::ToUpper(um->getCVName()) + "\"";
    const std::string desc = um->getCVDescription();
    // A price of 0 counts as owned even when no flag is stored.
    if (um->getVehiclePurchasePrefs(um->currentVehicleIndex) || um->getCurrentVehiclePrice() == 0) {
        myText->text = um->isCVFullyUpgraded()
                           ? name + "\n<color=#11FF33>ALREADY PURCHASED\nAND FULLY UPGRADED!</color>\n\n" + desc
                           : name + "\n<color=#11FF33>ALREADY PURCHASED</color>.\nUPGRADE THIS CAR IN YOUR GARAGE.\n\n" + desc;
    } else {
        myText->text = "<color=#FF6611>BUY THIS CAR:</color>\n" + name + ", $" +
                       std::to_string(um->getCurrentVehiclePrice()) + "\n\n" + um->getCVSpecs() + "\n\n" + desc;
    }
}

void ShopItemLock::Update() {
    UpgradeManager* um = garage();
    // The game manager is only required to exist here; its values are not used.
    if (!GameManager::Instance || !um) return;
    show(myRend.get(), !um->isCurrentItemPurchased() && !um->lukko);
}

void MapLock::Update() {
    UpgradeManager* um = garage();
    GameManager* gm = GameManager::Instance.get();
    if (!gm || !um) return;
    // With no level stored, the lookup is made with an empty name.
    show(myRend.get(), !gm->isMapUnlocked(eng::PlayerPrefs::GetString("CurrentLevel", "")) && !um->lukko);
}

void HideIfNoMoney::Update() {
    if (UpgradeManager* um = garage()) show(myRend.get(), um->CreditOK());
}

void ForSaleCheck::Start() {
    Check();
    // The first check may already have switched the sign off, so polling starts only for a car
    // still on sale.
    if (gameObject()->activeSelf()) InvokeRepeating("Check", 1, 1);
}

void ForSaleCheck::Check() {
    UpgradeManager* um = garage();
    if (!um || !um->getVehiclePurchasePrefs(id)) return;
    // Polling ends before the sign is switched off, as it has nothing left to wait for.
    CancelInvoke("Check");
    gameObject()->SetActive(false);
}

void TextAd::Awake() {
    if (myText) myText->text.clear();
}

void TextAd::Start() { Colorize(); }

void TextAd::Colorize() {
    // Each call uses one colour and flips the switch for the next. With the default switch, Start
    // takes c1, so the first advert appears in c2.
    fadeColor = colorSwitch ? c2 : c1;
    if (myText) myText->color = fadeColor;
    colorSwitch = !colorSwitch;
}

// The affordable list is made again before each look, so money that comes in while the
// advert is blank brings it back.
void TextAd::Update() {
    UpgradeManager* um = garage();
    if (!myText || !um) return;
    um->AffordableForPlayer();
    if (um->nothingAvailable) {
        myText->text.clear();
        return;
    }
    // With a delay of 3.5, an advert set at time 10 stays until just after 13.5. The blank branch
    // above leaves nextAd alone, so a cleared line returns only once that time has passed.
    if (eng::Time::time() <= nextAd) return;
    Colorize();
    myText->text = "AVAILABLE IN " + um->getAdForItem();
    nextAd = eng::Time::time() + delay;
}

void BankText::Update() {
    GameManager* gm = GameManager::Instance.get();
    // Falls back to the text mesh on the same object when none was assigned.
    if (!myText) myText = GetComponent<eng::TextMesh>();
    if (gm && myText) myText->text = "BANK: $" + std::to_string(gm->stashMoney);
}
