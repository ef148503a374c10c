// The turbo meter and the card powers kept on the round object.
#include <algorithm>

#include "game/GameManager.h"
#include "game/MyDebug.h"
#include "garage/UpgradeManager.h"
#include "presentation/SoundManager.h"

using namespace eng;

namespace {
constexpr float kTurboCutOff = 0.07f;
constexpr float kBrakeRefusesTurbo = 0.5f;

// Without a garage object the car counts as turbo level 0.
int carTurboLevel() {
    UpgradeManager* garage = UpgradeManager::Instance;
    return garage ? garage->getCVTurbo() : 0;
}
}  // namespace

void GameManager::UpdateTurbo() {
    boostPower = static_cast<float>(extraTurbo);
    // Extra turbo 5 with car level 3 gives 1 + 0.75 + 1 = 2.75. boostMeter itself is untouched, so
    // a larger maximum lowers the filled share.
    boostMeterMax = static_cast<float>(extraTurbo) * 0.2f + (static_cast<float>(carTurboLevel()) * 0.25f + 1);
}

void GameManager::setExtraTurbo(int amount) {
    MyDebug::Log("setExtraTurbo ", amount);
    // The car's level joins only a positive amount: 2 on a level 3 car stores 5, while 0 stores 0.
    extraTurbo = amount <= 0 ? 0 : amount + carTurboLevel();
    UpdateTurbo();
}

// More than a getter: a meter under the cut-off also clears usingTurbo, which then stays off until
// it is set again.
bool GameManager::getTurbo() {
    if (boostMeter / boostMeterMax < kTurboCutOff) {
        usingTurbo = false;
        return false;
    }
    return usingTurbo;
}

// Returns a fraction, not a percentage: 0.6 of 1.2 gives 0.5.
float GameManager::getBoostPercent() const {
    if (boostMeter < 0 || boostMeterMax <= 0) return 1;
    return boostMeter / boostMeterMax;
}

// Switching off always works; a refused switch-on leaves turboBoost as it was.
void GameManager::TurboBoost(bool on) {
    if (!on) {
        turboBoost = false;
        return;
    }
    // Boost mode starts only on a full meter, and never while the player brakes.
    if (boostMeter / boostMeterMax < 1 || brakeReverseValue() > kBrakeRefusesTurbo) {
        MyDebug::Log("CANCEL TURBO");
        return;
    }
    turboBoost = true;
    if (SoundManager* sound = SoundManager::Instance) sound->PlaySingle(sound->turboSFX);
}

void GameManager::setNudgePower(int power) {
    nudge = std::max(0, power);
    maximumVelocityForNudge = 50;
}

void GameManager::setExtraLife(int lives) {
    MyDebug::Log("setExtraLife ", lives);
    extraLife = lives;
}

// Does not test for a remaining life, so the caller must know there is one.
void GameManager::useExtraLife() {
    MyDebug::Log("useExtraLife");
    --extraLife;
}

int GameManager::getExtraLife() const {
    MyDebug::Log("getExtraLife ", extraLife);
    return extraLife;
}

void GameManager::ResetPassiveItems() {
    extraDelay = 0;
    // Goes through the setter so that boostPower and boostMeterMax are worked out again.
    setExtraTurbo(0);
    setExtraLife(0);
    amok = false;
}
