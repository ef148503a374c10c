/*
 * Turns values of the round into one string per frame and hands it to the text mesh when it
 * differs. Update checks that the label applies now, UpdateText picks the source by `myProperty`
 * and fills `teksti`, and Update then applies upper case. Several labels ask inputsChanged first
 * and keep the old string while their inputs stand still. Shake and Colorize are called again on
 * each frame an effect lasts, and `shaking` tells the next quiet frame to undo it. Start has to
 * run first, since it records the resting position that shakes are measured from.
 */
#include "ui/HUDText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>

#include "engine/core/random.h"
#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/data/settings.h"
#include "engine/render/text_mesh.h"
#include "game/GameManager.h"
#include "game/MyUtils.h"
#include "garage/UpgradeManager.h"
#include "presentation/SoundManager.h"
#include "ui/NaviManager.h"

using namespace eng;

REGISTER_COMPONENT(HUDText) {
    t.field("myTextMesh", &HUDText::myTextMesh);
    t.field("myBg", &HUDText::myBg);
    t.field("myProperty", &HUDText::myProperty);
    t.field("onlyChase", &HUDText::onlyChase);
    t.field("onlyGameOver", &HUDText::onlyGameOver);
    t.field("disabledInTutorial", &HUDText::disabledInTutorial);
    t.field("disabledInSurvival", &HUDText::disabledInSurvival);
    t.field("uppercase", &HUDText::uppercase);
    t.field("endInt", &HUDText::endInt);
    t.field("teksti", &HUDText::teksti);
    t.field("wantedScale", &HUDText::wantedScale);
    t.field("flickerRate", &HUDText::flickerRate);
    t.field("fadeColor", &HUDText::fadeColor);
    t.field("c1", &HUDText::c1);
    t.field("c2", &HUDText::c2);
    t.field("shaking", &HUDText::shaking);
}

std::string RankMovementText(int m) {
    // Only the gain needs a written plus: a loss brings its minus sign with the number, so -2
    // prints as (-2).
    if (m > 0) return str("\n ", MyUtils::strBlinkingColorTag(), "(+", m, ")</color>");
    if (m < 0) return str("\n <color=#515151FF>(", m, ")</color>");
    return "";
}

void HUDText::Start() {
    shaking = false;
    originalPos = transform()->localPosition();
    animStarted = false;
    // Forgetting the inputs makes the first inputsChanged call answer true, so the label is built
    // at least once even if all its inputs are zero.
    inputsKnown_ = false;
    if (myTextMesh) myTextMesh->text.clear();
    if (Renderer* bg = myBg.get()) {
        // The background stays hidden from here until timeLeft switches it on.
        bg->setEnabled(false);
        if (MaterialPtr m = bg->sharedMaterial()) myBgColor = m->color();
    }
}

void HUDText::Update() {
    GameManager* gm = GameManager::Instance.get();
    // UpdateText, timeLeft and AnimateString dereference the manager without a check of their own,
    // so this test has to come before them.
    if (!myTextMesh || !gm) return;
    // A label that does not apply is skipped, not cleared: its mesh keeps the last text it was
    // given.
    if ((onlyChase && !gm->cops) || (onlyGameOver && !gm->gameOver) || (disabledInSurvival && gm->isTestLevel()))
        return;
    UpdateText();
    if (uppercase)
        for (char& c : teksti) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Setting the same text keeps the laid-out mesh.
    if (myTextMesh->text != teksti) myTextMesh->text = teksti;
}

namespace {
int64_t hashOf(const std::string& s) { return static_cast<int64_t>(std::hash<std::string>{}(s)); }
int64_t hashOf(const std::vector<std::string>& list) {
    // Starting from the length and multiplying by 31 at each step makes count and order matter, so
    // swapping two items also counts as a change.
    size_t h = list.size();
    for (const std::string& s : list) h = h * 31 + std::hash<std::string>{}(s);
    return static_cast<int64_t>(h);
}
}  // namespace

// Compares the inputs with those of the last call and stores them when they differ, so a second
// call with the same values answers false. Callers must therefore rebuild the text whenever it
// answers true. Unused slots are zero, and inputs beyond the sixth are cut off and would never
// trigger a rebuild.
bool HUDText::inputsChanged(std::initializer_list<int64_t> inputs) {
    std::array<int64_t, 6> now{};
    std::copy_n(inputs.begin(), std::min(inputs.size(), now.size()), now.begin());
    if (inputsKnown_ && now == shownInputs_) return false;
    shownInputs_ = now;
    inputsKnown_ = true;
    return true;
}

void HUDText::UpdateText() {
    GameManager& gm = *GameManager::Instance.get();
    UpgradeManager* garage = UpgradeManager::Instance.get();
    switch (myProperty) {
        case Property::time:
            // Time is compared in whole hundredths of a second: 12.341 and 12.344 both round to
            // 1234 and keep the string.
            if (inputsChanged({std::lround(gm.chaseTime * 100.0f), gm.timeRecord})) gm.formattedTime(teksti);
            break;
        case Property::hp:
            if (inputsChanged({gm.currentHitpoints, gm.armorMultiplier, gm.playerHurt})) teksti = gm.strHP();
            break;
        case Property::money:
            // The counter steps `prevMoney` towards the money, so it runs until the two meet.
            if (inputsChanged({gm.currentMoney, gm.prevMoney, gm.moneyBagsCollected, gm.moneyMultiplier}))
                teksti = gm.strMoneyWMultiplier();
            // The effects stand outside the input check because they must move on every frame,
            // even when the amount is steady. Once the notifier ends, the `shaking` branch
            // restores position and white a single time, as ResetShake clears the flag.
            if (gm.rewardNotifier) {
                Shake(0.076f);
                Colorize(0, 1, 0.7f, 1, 0.9f, 1);
            } else if (shaking) {
                ResetShake();
                ResetColor({1, 1, 1, 1});
            }
            break;
        case Property::multiplier: teksti = gm.strMultiplier(); break;
        case Property::location:
            // Until the heist ends the label keeps the text it already has.
            if (gm.heistEnd) teksti = gm.getTargetsDone();
            break;
        case Property::robberyCount: teksti = gm.strRobberies(); break;
        case Property::resultTitles: teksti = gm.getResultTitles(); break;
        case Property::resultContent: teksti = gm.getResultContent(); break;
        case Property::titleGameOver: teksti = gm.getGameOverTitle(); break;
        case Property::bank: teksti = gm.strBank(); break;
        case Property::turbo: teksti = gm.strTurbo(); break;
        case Property::resultTotalSum: AnimateString(); break;
        case Property::modStatus:
            if (!garage) teksti.clear();
            else if (inputsChanged({garage->currentPerk, garage->getCurrentModReadiness()})) teksti = garage->strPerkStatus();
            break;
        case Property::rank: teksti = gm.strRank(); break;
        case Property::totalJobs: teksti = gm.strTotalJobs(); break;
        case Property::localBoard: break;
        case Property::mapName: teksti = gm.getMapNickname(PlayerPrefs::GetString("CurrentLevel", "")); break;
        case Property::itemList:
            if (!garage) teksti.clear();
            else if (inputsChanged({hashOf(garage->itemList)})) teksti = garage->strItemList();
            break;
        case Property::weaponName: teksti = garage ? garage->getCurrentWeaponName() : std::string(); break;
        case Property::timeLeft: timeLeft(); break;
        case Property::rankMovement: teksti = RankMovementText(PlayerPrefs::GetInt("RankMovement", 0)); break;
        case Property::chaseMoney:
            // inputsChanged comes last on purpose: while the game is paused or the car is absent
            // it is not called, so a change made meanwhile is not marked as shown and is picked up
            // afterwards.
            if (gm.playerCarPopulated && !gm.isPaused && inputsChanged({gm.moneyOnBoard, gm.lostChaseMoney}))
                teksti = gm.strChaseMoney();
            break;
        case Property::wave:
            if (inputsChanged({gm.currentWave, gm.currentEnemies, gm.maxEnemies})) teksti = gm.strWave();
            break;
        case Property::compass:
            // This takes all six slots, so another input needs a larger `shownInputs_` array
            // first.
            if (inputsChanged({gm.timerWorking, gm.currentCompassDir, gm.playerCarPopulated, hashOf(gm.currentTarget),
                               hashOf(gm.currentClosest), hashOf(gm.currentDistText)})) {
                // Written over the kept text: the distance changes every few frames.
                teksti = gm.getTargetPlaceNameClean();
                const std::string dist = gm.getCurrentDistText();
                if (!teksti.empty() && !dist.empty()) teksti.append(" ").append(dist);
            }
            break;
    }
}

// Three states exclude each other, in this order: a time bonus, a running countdown, and anything
// else, which ends a shake and hides the bar. During a bonus the bar keeps its last width.
void HUDText::timeLeft() {
    GameManager& gm = *GameManager::Instance.get();
    bool bar = false;
    if (gm.timeBonus) {
        Shake(0.06f);
        Colorize(0.22f, 0.44f, 0.7f, 1, 0.7f, 1);
        bar = true;
    } else if (gm.playerCarPopulated && !gm.isPaused && gm.aikaaJaljella > 0) {
        if (Renderer* bg = myBg.get()) {
            // The full bar is 2.65 wide, so a size of 0.5 gives 1.325. Only x changes; y and z
            // stay as scene data or the defaults set them.
            wantedScale.x = gm.getTimeBarSize() * 2.65f;
            bg->transform()->setLocalScale(wantedScale);
        }
        if (gm.aikaaJaljella < 3.7f) Shake(0.0199f);
        bar = true;
    } else if (shaking) {
        ResetShake();
    }
    teksti = gm.strAikaaJaljella;
    if (Renderer* bg = myBg.get()) bg->setEnabled(bar);
}

void HUDText::AnimateString() {
    GameManager& gm = *GameManager::Instance.get();
    // The total is read and the sound started on the first call only, so the figure the counter
    // settles on is fixed from then on, even if the reward changes.
    if (!animStarted) {
        animStarted = true;
        endInt = gm.getTotalReward();
        if (SoundManager* sound = SoundManager::Instance.get(); sound && endInt > 0)
            sound->OverridePlaySingle(sound->lottery);
    }
    const NaviManager* navi = NaviManager::Instance.get();
    if (navi && navi->getCounterAnimationStatus()) {
        // The rolling figure always has six digits, from 100000 upwards, so its width stays steady
        // while it changes each frame. The colour swaps more slowly, once per `flickerRate`
        // seconds.
        animatedInt = Random::Range(1, 9) * 100000 + Random::Range(0, 99999);
        if (Time::time() > changeColorTime) {
            colorSwitch = !colorSwitch;
            changeColorTime = Time::time() + flickerRate;
        }
        colorcode = colorSwitch ? c1 : c2;
    } else {
        // With no navigation manager, or once its counter animation is over, the real total shows
        // at once in a steady colour.
        animatedInt = endInt;
        colorcode = "35A4C9FF";
    }
    endString = str("<color=#", colorcode, ">$", animatedInt, "</color>");
    std::string rank = PlayerPrefs::GetString(gm.currentLeaderboardCode + "_rank", "");
    if (PlayerPrefs::GetInt("RankMovement", 0) > 0) rank = str(MyUtils::strBlinkingColorTag(), rank, "</color>");
    teksti = str(endString, "\n", rank);
}

void HUDText::Shake(float radius) {
    shaking = true;
    const Vector2 r = Random::insideUnitCircle() * radius;
    // The offset is taken from the resting position, not the current one, so repeated shakes
    // cannot make the label wander off.
    transform()->setLocalPosition(originalPos + Vector3{r.x, r.y, 0});
}

void HUDText::ResetShake() {
    transform()->setLocalPosition(originalPos);
    shaking = false;
}

void HUDText::Colorize(float hue1, float hue2, float sat1, float sat2, float val1, float val2) {
    // A new random colour is drawn at most once per `flickerRate` seconds of real time; calls in
    // between paint the last one again. The alpha of `fadeColor` is carried over, so only hue,
    // saturation and brightness vary.
    if (Time::realtimeSinceStartup() > nextFlicker) {
        Color c = Color::HSVToRGB(Random::Range(hue1, hue2), Random::Range(sat1, sat2), Random::Range(val1, val2));
        c.a = fadeColor.a;
        fadeColor = c;
        nextFlicker = Time::realtimeSinceStartup() + flickerRate;
    }
    ResetColor(fadeColor);
}

void HUDText::ResetColor(Color c) {
    if (myTextMesh) myTextMesh->color = c;
}
