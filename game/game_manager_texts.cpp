// The texts the HUD, the game-over panel and the result screen show. Colours are rich-text
// tags of eight hex digits; the money counters count up towards the real value, a step per
// call, and all of them share `prevMoney`.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/data/settings.h"
#include "game/GameManager.h"
#include "game/LocalizationManager.h"
#include "game/MyUtils.h"
#include "garage/UpgradeManager.h"
#include "ui/NaviManager.h"

using namespace eng;

namespace {
// Turns round, bank and garage state into finished strings for display. Small builders such as
// strRobberies and strEnemy are nested in larger ones such as getResultContent and
// getTargetPlaceName, so a change to one can show in several places. The live money texts
// strMoney, strMoneyClean and strMoneyWMultiplier also change state, so a second call in the same
// frame moves the count a second time.
constexpr const char* kBlue = "<color=#35A4C9FF>";
constexpr const char* kWhite = "<color=#FFFFFFFF>";
constexpr const char* kRed = "<color=#F2093EFF>";
constexpr const char* kOrange = "<color=#FF6600FF>";
constexpr const char* kYellow = "<color=#FFFF00FF>";
constexpr const char* kEnd = "</color>";

// Without a NaviManager nothing counts as animating and the real figures show. RealGameOver
// switches the animation on and GameStart switches it off.
bool counting() {
    const NaviManager* navi = NaviManager::Instance.get();
    return navi && navi->getCounterAnimationStatus();
}

std::string upper(std::string s) {
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // bytes of non-ASCII text can have.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// One code point as UTF-8.
std::string utf8(int cp) {
    std::string out;
    // The lower bound keeps a zero byte out of the text, and the upper one is the last Unicode
    // code point.
    const auto u = static_cast<unsigned>(std::clamp(cp, 1, 0x10FFFF));
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        // Three bytes carry 4, 6 and 6 bits: 0x2588 becomes E2 96 88.
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (u >> 18));
        out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
    return out;
}
}  // namespace

std::string GameManager::formattedTime() const {
    std::string out;
    formattedTime(out);
    return out;
}

void GameManager::formattedTime(std::string& out) const {
    // Replaces the old content, so a caller can pass the same string again and again.
    out.assign(timeRecord ? kBlue : kWhite);
    out += MyUtils::floatToTimecodeString(chaseTime);
    out += kEnd;
}

std::string GameManager::formattedTime(float arvo) const { return MyUtils::floatToTimecodeString(arvo); }

// The four titles must stay in the order of the lines from getResultContent: time, jobs, base
// reward, bonus. The two texts match only by line position.
std::string GameManager::getResultTitles() const {
    using L = LocalizationManager;
    return str(L::Translate("lang_chaseTime"), ":\n", L::Translate("lang_jobsDone"), ":\n",
               L::Translate("lang_baseReward"), ":\n", L::Translate("lang_jobBonus"), " ", kBlue, "X",
               moneyMultiplier, kEnd, ":");
}

std::string GameManager::getResultContent() {
    return str(formattedTime(), "\n", strRobberies(), "\n$", nAnimatedMoney(), "\n", strAnimatedMultiBonus());
}

// Gives a new random figure on each call while the counters animate, so it is for display and
// never for sums.
int GameManager::nAnimatedMoney() const { return counting() ? Random::Range(1000, 9999) : currentMoney; }

std::string GameManager::strAnimatedMultiBonus() const { return str(kBlue, "$", AnimatedMultiplierBonari(), kEnd); }

// A win with 3 of 5 bags reads as escaped, and with 5 of 5 as completed.
std::string GameManager::getGameOverTitle() const {
    if (!win) return LocalizationManager::Translate("lang_busted");
    return LocalizationManager::Translate(moneyBagsCollected >= moneyBagLocations ? "lang_completed" : "lang_escaped");
}

std::string GameManager::strRobberies() const { return str(moneyBagsCollected, "/", moneyBagLocations); }

// Counts the job in progress as well: with 2 of 5 done it shows 3/5.
std::string GameManager::strUnfinishedRobberies() const {
    return str(moneyBagsCollected + 1, "/", moneyBagLocations);
}

std::string GameManager::getTargetsDone() const { return jobsDoneTranslated + strRobberies(); }

std::string GameManager::strMoneyWMultiplier() {
    const char* colour = kWhite;
    int shown = currentMoney;
    if (prevMoney < currentMoney) {
        // Rounding up keeps the count moving: a gap of 100 gives a step of 4 and a gap of 1 still
        // gives 1. Integer division would stall at gaps below 27.
        const int step = static_cast<int>(std::ceil(static_cast<float>(currentMoney - prevMoney) / 27.0f));
        shown = std::min(currentMoney, prevMoney + step);
        colour = kBlue;
    }
    // Also stored when the money has dropped, so a loss shows at once and only gains are counted
    // up.
    prevMoney = shown;
    std::string text = str(colour, "$", shown, kEnd);
    if (moneyBagsCollected > 0) text = str(kRed, strMultiplier(), kEnd, " ", text);
    return text;
}

std::string GameManager::strMoney() {
    const char* colour = kWhite;
    int shown = currentMoney;
    // Once the round is over the count is skipped and the real sum shows.
    if (!gameOver && prevMoney < currentMoney) {
        // A sixth of the gap, but at least 1, so that a gap below 6 still closes.
        shown = prevMoney + std::max(1, (currentMoney - prevMoney) / 6);
        colour = kBlue;
    }
    prevMoney = shown;
    return str(colour, "$", shown, kEnd);
}

std::string GameManager::strMoneyClean() {
    // Called for its effect on prevMoney; its coloured text is dropped and the plain figure is
    // built below.
    strMoney();
    return str("$", prevMoney);
}

std::string GameManager::strMultiplier() const {
    return moneyMultiplier <= 0 ? std::string("1x") : str(moneyMultiplier, "x");
}

std::string GameManager::strChaseMoney() const { return str(lostChaseMoney ? kRed : kBlue, "$", moneyOnBoard, kEnd); }

std::string GameManager::strHP() const {
    // Rounded up so that the last hitpoints still show a block: 45 hitpoints at 20 a block give
    // 2.25, shown as 3.
    const int blocks = static_cast<int>(std::ceil(static_cast<float>(currentHitpoints) / static_cast<float>(armorMultiplier)));
    // Being hurt overrides the level colours. At exactly 10 hitpoints the bar is already red.
    const char* colour = playerHurt ? kOrange : currentHitpoints > 10 ? kBlue : kRed;
    return str(colour, myAscii("", blocks), kEnd);
}

std::string GameManager::strTurbo() const {
    const float f = boostMeterMax != 0 ? boostMeter / boostMeterMax : 0;
    // The clamp keeps the bar within 0 to 6 blocks. A meter at 45 of 100 gives 2.7, shown as 3
    // blocks in orange.
    const int blocks = static_cast<int>(std::nearbyint(std::clamp(f, 0.0f, 1.0f) * 6.0f));
    const char* colour = f < 0.2f ? kRed : f < 0.6f ? kOrange : kYellow;
    return str(colour, myAscii("", blocks), kEnd);
}

std::string GameManager::strEnemy() const {
    // The full test comes first, so 0 of 0 shows as full. With a maximum of 2, the counts 2, 1 and
    // 0 give the three colours in turn.
    const char* colour = currentEnemies >= maxEnemies ? "#FF6600FF" : currentEnemies > 0 ? "#AACCBBFF" : "#44FF44FF";
    return str("Cops: <color=", colour, ">", currentEnemies, "/", maxEnemies, kEnd);
}

std::string GameManager::strWave() const { return str("WAVE ", currentWave, "\n", strEnemy()); }

std::string GameManager::strNextPerk() const {
    const UpgradeManager* garage = UpgradeManager::Instance.get();
    return str("Next: ", garage ? garage->getNextCardName() : std::string());
}

std::string GameManager::getTargetPlaceName() const {
    std::string head = currentTarget.size() > 1 ? str("TARGET: <color=#33FF44>", upper(currentTarget), kEnd)
                                                : str("JOBS DONE: ", strRobberies());
    return str(head, "\n", strEnemy(), "\n", strNextPerk());
}

std::string GameManager::strTotalJobs() const { return str("TOTAL JOBS: ", PlayerPrefs::GetInt("robbery_total", 0)); }

std::string GameManager::strRank() const {
    const int rank = PlayerPrefs::GetInt("robbery_rank", 0);
    const int change = PlayerPrefs::GetInt("robbery_rankChange", 0);
    std::string text = str("#", rank);
    // A smaller rank number is a better place, so a negative change is a rise.
    if (change < 0) text += str("<color=#11DD22> (+", -change, ")", kEnd);
    else if (change > 0) text += str("<color=#DD2211> (-", change, ")", kEnd);
    return text;
}

std::string GameManager::strSpecs() const {
    std::string text = str("Hitpoints:", getCurrentMaxHP());
    if (const UpgradeManager* garage = UpgradeManager::Instance.get())
        text += str("\nOdometer: ", garage->getCVMileageFormatted());
    return text;
}

std::string GameManager::getAlaviite() const {
    return str("BEST TIME: ", MyUtils::floatToTimecodeString(bestTime), "\nBANK: ", kBlue, "$ ", stashMoney, kEnd);
}

// While debugging is on the mark shows whatever the condition says. The blank keeps the result
// from being empty.
std::string GameManager::Ruksi(bool peruste) const {
    return peruste || debugging ? str("<color=", bonusTaskColor, ">X", kEnd) : std::string(" ");
}

// The text argument is ignored; only the count matters, and 0 or less gives an empty string. The
// glyph is encoded once and may take several bytes, so the length in bytes can exceed maara.
std::string GameManager::myAscii(const std::string&, int maara) const {
    std::string out;
    const std::string glyph = utf8(asciiCode);
    for (int i = 0; i < maara; ++i) out += glyph;
    return out;
}
