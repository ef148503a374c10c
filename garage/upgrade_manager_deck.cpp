// The perk card deck: shuffling, dealing, the cards' effects and the queries about them.
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/templates.h"
#include "engine/data/settings.h"
#include "game/GameManager.h"
#include "game/MyDebug.h"
#include "game/MyUtils.h"
#include "garage/Catalogue.h"
#include "garage/UpgradeManager.h"
#include "presentation/SoundManager.h"

namespace {

// Only casts, so a negative position would turn into a huge index; callers have to pass a value
// already known to be in range.
size_t at(int i) { return static_cast<size_t>(i); }

bool isOneOf(int id, std::initializer_list<int> ids) {
    for (int i : ids)
        if (i == id) return true;
    return false;
}

// Where the dealt card's name shows: the small interface text, at the screen's side.
const eng::Vector3 kCardTextPosition{-9999, 2.2f, 4};

}  // namespace

// Fills the list in catalogue order and then deals a fresh round, because the draw pile holds
// positions in this list and would mean nothing without it.
void UpgradeManager::buildDeck() {
    perkItemList.clear();
    for (const catalogue::Card& c : catalogue::kCards)
        perkItemList.emplace_back(c.id, c.name, c.power, c.description, c.xpStep);
    ResetRound();
}

// The list of positions is made anew only when its size no longer matches the cards; otherwise
// last round's order is shuffled again.
void UpgradeManager::ResetRound() {
    if (perkDeckRandom.size() != perkItemList.size()) {
        perkDeckRandom.clear();
        for (size_t k = 0; k < perkItemList.size(); ++k) perkDeckRandom.push_back(static_cast<int>(k));
    }
    MyUtils::Shuffle(perkDeckRandom);
    // The pile is a copy: dealing eats it from the front, while perkDeckRandom keeps the full
    // order of the round for getDeckOrder.
    perkDeckInUse = perkDeckRandom;
}

// Puts back the neutral values, multipliers at 1 and bonus points at 0, and takes the new slots by
// value so that a caller can hand over a list it built from the old one.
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

// Slot 4 is copied out before clearCards replaces activeItems; the size test keeps the access in
// range if the list is shorter than five. Unlike ResetItems, this does not call ResetPassiveItems
// and only ends amok.
void UpgradeManager::ResetItemsExceptExtraLife() {
    std::vector<bool> slots(activeItems.size(), false);
    if (slots.size() > 4) slots[4] = activeItems[4];
    clearCards(std::move(slots));
    if (GameManager* gm = GameManager::Instance.get()) gm->amok = false;
}

// Any id outside the slots answers false, so the bonus sums and ItemSettings can ask without
// checking first.
bool UpgradeManager::isItemActive(int id) const {
    return id >= 0 && id < static_cast<int>(activeItems.size()) && activeItems[at(id)];
}

// What a card does as it goes on (when dealt) or off; the other cards act while on, through
// isItemActive. No card goes off during a round, but switching one off undoes it.
void UpgradeManager::ItemSettings(int id, bool on) {
    GameManager* gm = GameManager::Instance.get();
    switch (id) {
        case 4:
            if (on && gm) gm->CreateHelper();
            break;
        case 7:
            // The prize is stored as well as paid, because ActivateNextItem reads it back to show
            // the amount under the card's name.
            if (on) {
                int prize = LotteryPrize(eng::Random::value());
                eng::PlayerPrefs::SetInt("PrizeMoney", prize);
                if (gm) gm->RewardPlayer(prize);
            }
            break;
        case 9:
            if (gm) gm->setExtraTurbo(on ? 8 : 0);
            break;
        case 13:
            if (on && gm) gm->fallDamage = 0;
            break;
        case 15:
            rateOfFire = on ? 0.75f : 1.0f;
            break;
        case 19:
            if (on && gm && gm->playerTransform) gm->CreateDrone(gm->playerTransform->gameObject());
            break;
        default:
            break;
    }
    // Going off frees the slot and drops the name from the round's list. Switching on does neither
    // of the reverse steps here: ActivateNextItem sets the slot and adds the name before it calls
    // this.
    if (!on && isItemActive(id)) {
        activeItems[at(id)] = false;
        std::erase(itemList, getPerkNameByID(id));
    }
}

// The limits are cumulative and exclusive: below 0.05 pays 2000, from there to below 0.2 pays 750,
// to below 0.5 pays 500, and the rest 250. A draw of exactly 0.05 therefore pays 750, and an even
// draw gives chances of 5, 15, 30 and 50 percent.
int UpgradeManager::LotteryPrize(float r) { return r < 0.05f ? 2000 : r < 0.2f ? 750 : r < 0.5f ? 500 : 250; }

// Summed afresh from the active slots on each call, so nothing needs undoing when a card goes off.
// Cards 1 and 3 together give 1 + 2 = 3 points; all seven give 5 + 4 = 9.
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

// Only the show before the deal: the effect at the player, or at the origin when there is no
// player, and the sound. The pile is untouched until ActivateNextItem.
void UpgradeManager::PrepareNextItem() {
    GameManager* gm = GameManager::Instance.get();
    if (gm && gm->reBirth) {
        eng::Vector3 pos = gm->playerTransform ? gm->playerTransform->position() : eng::Vector3{};
        eng::Instantiate(gm->reBirth.get(), pos, eng::Quaternion{});
    }
    if (SoundManager* sm = SoundManager::Instance.get())
        if (sm->lottery) sm->PlaySingle(sm->lottery);
}

void UpgradeManager::ActivateNextItem() {
    // An empty pile changes nothing; cards come back only through ResetRound.
    if (perkDeckInUse.empty()) {
        MyDebug::Log("No more cards available");
        return;
    }
    // The pile gives a position in perkItemList, and the card found there gives the id. Slots and
    // effects go by id, so the two numbers must not be swapped.
    const PerkItem& card = perkItemList[at(perkDeckInUse.front())];
    int id = card.index;
    std::string text = card.getName();
    if (id >= 0 && id < static_cast<int>(activeItems.size())) activeItems[at(id)] = true;
    itemList.push_back(text);
    ItemSettings(id, true);
    if (SoundManager* sm = SoundManager::Instance.get())
        if (sm->prize) sm->PlaySingle(sm->prize);
    // Has to follow ItemSettings, which draws and stores the prize. The amount is added to the
    // shown text only; itemList already holds the plain name, which is what ItemSettings compares
    // when it removes a card.
    if (id == 7) text += "\n$" + std::to_string(eng::PlayerPrefs::GetInt("PrizeMoney"));
    if (GameManager* gm = GameManager::Instance.get()) gm->myGUIString(98, text, kCardTextPosition, false, true);
    // Removed last, since the card is looked up through the front of the pile; from here on
    // getNextCardName speaks of the following card.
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

// Three answers: empty text when the pile is used up, "N/A" while the stored experience is below
// the card's step, otherwise the name.
std::string UpgradeManager::getNextCardName() const {
    if (perkDeckInUse.empty()) return "";
    const PerkItem& top = perkItemList[at(perkDeckInUse.front())];
    if (eng::PlayerPrefs::GetInt("nExperience", 0) < top.xpUnlockStep) return "N/A";
    return top.getName();
}

bool UpgradeManager::getNextCardPowerStatus() const {
    return !perkDeckInUse.empty() && perkItemList[at(perkDeckInUse.front())].isPowerPerk();
}

std::string UpgradeManager::strItemList() const {
    std::string list;
    for (const std::string& name : itemList) list += name + "\n";
    return list;
}

// One line per card in catalogue order, with its place in the shuffle counted from 1. With
// perkDeckRandom {2, 0, 1} the three cards get places 2, 3 and 1. Cards already dealt keep their
// place, as the full order is read and not the pile.
std::string UpgradeManager::getDeckOrder() const {
    std::string order;
    for (const PerkItem& card : perkItemList) {
        int position = 0;
        for (size_t k = 0; k < perkDeckRandom.size(); ++k)
            if (perkItemList[at(perkDeckRandom[k])].index == card.index) position = static_cast<int>(k) + 1;
        order += std::to_string(position) + "\t" + card.getName() + "\n";
    }
    return order;
}

// Searches by id, because an id need not equal the card's position in the list.
std::string UpgradeManager::getPerkNameByID(int id) const {
    for (const PerkItem& card : perkItemList)
        if (card.index == id) return card.getName();
    return "N/A";
}

bool UpgradeManager::isItemCampaignOnly(int id) const {
    return id >= 0 && id < kCardSlots && isOneOf(id, {2, 7, 12, 18});
}

// The power cards are the ones the deck marks as such.
bool UpgradeManager::isItemPowerful(int id) const {
    if (id < 0 || id >= kCardSlots) return false;
    for (const PerkItem& card : perkItemList)
        if (card.index == id) return card.isPowerPerk();
    return false;
}

std::vector<int> UpgradeManager::getListOfFreeItems() const {
    std::vector<int> free;
    for (int id = 0; id < static_cast<int>(activeItems.size()); ++id)
        if (!activeItems[at(id)]) free.push_back(id);
    return free;
}

// Narrows the slots that are still off: type 1 keeps only 0, 1 and 4, type 2 drops the
// campaign-only cards, and any other type keeps all but 0, 1 and 4. With no card active, type 1
// gives {0, 1, 4}.
std::vector<int> UpgradeManager::getListOfFreeItems(int type) const {
    std::vector<int> free;
    for (int id : getListOfFreeItems()) {
        bool listed = type == 1 ? isOneOf(id, {0, 1, 4}) : type == 2 ? !isItemCampaignOnly(id) : !isOneOf(id, {0, 1, 4});
        if (listed) free.push_back(id);
    }
    return free;
}

void UpgradeManager::setPowerBullets(bool on) {
    powerBullets = on;
    itemFirepower = 3;
}
