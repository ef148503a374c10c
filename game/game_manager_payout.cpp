// Payments, the bag bonus, the money texts, the item box after a delivery and the small
// rewards of hidden passengers.
#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/GameManager.h"
#include "presentation/SoundManager.h"
#include "ui/NaviManager.h"
#include "ui/ShowText.h"
#include "weapons/GUIPooler.h"
#include "weapons/ItemPooler.h"

using namespace eng;

void GameManager::RewardPlayer(int arvo) {
    // Each payment turns the direction by 40 degrees, so texts shown shortly after one another
    // don't cover each other. After nine payments it is back where it began.
    cycleDir = Quaternion::Euler(0, -40, 0) * cycleDir;
    myGUIString(0, str("$", arvo), getPlayerCurrentPos() + cycleDir + Vector3::up() * 5, true, false);
    GotMoney(arvo);
    if (SoundManager* sound = SoundManager::Instance.get()) sound->CollectedMoney();
}

void GameManager::GotMoney(int money) {
    // The bigger the sum, the larger the notifier's second value: 1000 gives 2, 100 gives 1.4 and
    // 50 gives 0.85. A payment of zero or less shows none.
    if (money > 999) setRewardNotifier(true, 2);
    else if (money >= 100) setRewardNotifier(true, 1.4f);
    else if (money >= 1) setRewardNotifier(true, 0.85f);
    prevMoney = currentMoney;
    currentMoney += money;
    // The cops are alerted by the new total, not by the single payment, so once 100 is reached
    // each further payment alerts them too. The cap comes last: with a maximum of 5000, 4900 plus
    // 300 ends at 5000.
    if (currentMoney >= 100) AlertCops();
    if (currentMoney > maxMoney) currentMoney = maxMoney;
}

void GameManager::MoneyUp() {
    ++moneyBagsCollected;
    // Sets the multiplier to the bag count again, replacing whatever it held before.
    moneyMultiplier = moneyBagsCollected;
    if (SoundManager* sound = SoundManager::Instance.get()) sound->RobbedMoney();
}

void GameManager::myGUIString(int size, const std::string& teksti, Vector3 pos, bool colorRandom, bool colorFlicker) {
    GUIPooler* texts = GUIPooler::current.get();
    if (!texts) return;
    // 0, 1, 98 and 99 each have their own pool; any other size takes a large text. Without a
    // pooler, or when the pool has nothing to give, no text appears.
    GameObject* text = size == 0    ? texts->GetTiny()
                       : size == 1  ? texts->GetSmall()
                       : size == 98 ? texts->GetUITextSmall()
                       : size == 99 ? texts->GetUIText()
                                    : texts->GetLarge();
    if (!text) return;
    text->transform()->setPosition(pos);
    text->SetActive(true);
    ShowText* show = text->GetComponent<ShowText>();
    if (!show) return;
    show->Show(teksti);
    if (colorFlicker) show->ColorFlicker();
    if (colorRandom) show->ColorRandom();
}

void GameManager::RewardItem() {
    // Cleared before the pool is asked, so the flag drops even when no box is available.
    robbersOnTheRun = false;
    ItemPooler* items = ItemPooler::current.get();
    GameObject* box = items ? items->getItemBox() : nullptr;
    if (!box) return;
    box->transform()->setPosition(getPlayerCurrentPos() + Vector3::up() * 5);
    box->SetActive(true);
}

int GameManager::MultiplierBonari() const {
    if (omegaManMode || bonusTable.empty()) return 0;
    // Before the first bag the first entry applies. Past the end the last one is used: with 6
    // entries a multiplier of 8 reads index 5.
    int index = moneyBagsCollected > 0 ? moneyMultiplier : 0;
    if (index < 0) index = 0;
    if (index >= static_cast<int>(bonusTable.size())) index = static_cast<int>(bonusTable.size()) - 1;
    return bonusTable[static_cast<size_t>(index)];
}

// While the counter animates, each call gives a different random number. Use it for display only;
// MultiplierBonari has the real bonus.
int GameManager::AnimatedMultiplierBonari() const {
    const NaviManager* navi = NaviManager::Instance.get();
    if (navi && navi->getCounterAnimationStatus()) return Random::Range(10000, 99999);
    return MultiplierBonari();
}

int GameManager::getRatio() {
    if (wholeTime <= 0) return 0;
    int m = omegaManMode ? 0 : currentMoney + MultiplierBonari();
    if (m < 0) m = 0;
    // Rounds to hundredths before the fraction is cut off, so 12996 over 1000, or 12.996, counts
    // as 13 instead of 12. The result is held between 0 and 999999, and CPM is updated along with
    // it.
    const double q = std::nearbyint(static_cast<double>(m) / wholeTime * 100.0) / 100.0;
    long long whole = static_cast<long long>(q);
    if (whole < 0) whole = 0;
    if (whole > 999999) whole = 999999;
    CPM = static_cast<float>(whole);
    return static_cast<int>(whole);
}

int GameManager::getTotalLoss() const {
    if (win) return 0;
    // The loss is negative: a kerrannainen of 1000 with a multiplier of 3 gives -1200.
    // getTotalLossString turns the sign round and shows -$1200, or "-" when nothing is lost.
    return -static_cast<int>(std::nearbyint(static_cast<double>(kerrannainen) * moneyMultiplier * 0.4));
}

std::string GameManager::getTotalLossString() const {
    const int loss = getTotalLoss();
    if (loss >= 0) return "-";
    return str("<color=#FF1100FF>-$", -loss, "</color>");
}

// Besides the count and the 10 XP this raises healthBonus, a flag that nothing here lowers again.
void GameManager::SecretFound() {
    healthBonus = true;
    ++secretsFound;
    addBonusXP(10);
}

void GameManager::addBonusXP(int luku) {
    bonusXP += luku;
    myGUIString(0, str(luku, "XP"), getPlayerCurrentPos() + Vector3::up(), false, true);
}
