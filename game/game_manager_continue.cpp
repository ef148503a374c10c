// The continue: once per round a rewarded video brings a lost round back with a new car.
#include "engine/core/time.h"
#include "game/GameManager.h"
#include "game/PlayerSpawn2.h"
#include "game/MyDebug.h"
#include "presentation/SoundManager.h"
#include "ui/NaviManager.h"

using namespace eng;

namespace {
constexpr float kContinueInputDelay = 0.5f;  // real seconds before input may confirm
constexpr float kRespawnHeight = 4;
}  // namespace

bool GameManager::canContinue() const {
    // Only a lost round that has not reached its result screen: a won round would turn a
    // later wreck into a win, and a round past its results would be banked twice.
    if (extraLifeUsed || !gameOver || win) return false;
    return currentPhase == GamePhase::GameOver || currentPhase == GamePhase::Lose;
}

void GameManager::PrepareContinue() {
    if (!canContinue()) {
        MyDebug::Log("PrepareContinue refused");
        return;
    }
    extraLifeUsed = true;
    restart = false;
    gameOver = false;
    win = false;
    prevMoney = currentMoney;
    currentPhase = cops ? GamePhase::Chase : GamePhase::Freeride;
    BulletTimeStop();
    ForceUnPause();
    if (SoundManager* sound = SoundManager::Instance) {
        sound->PitchAll(1);
        sound->Reset();
    }
    if (NaviManager* navi = NaviManager::Instance) navi->CounterAnimationPhase(false);
    robbersOnTheRun = false;
    MyDebug::Log("PrepareContinue");
    earliestContinueClickPossibleAt = Time::realtimeSinceStartup() + kContinueInputDelay;
    prepareContinueInProgress = true;
    Time::setTimeScale(0);
}

void GameManager::DoContinue() {
    if (Time::realtimeSinceStartup() < earliestContinueClickPossibleAt) return;
    if (!continueInputGiven()) return;
    prepareContinueInProgress = false;
    Time::setTimeScale(1);
    ExtraLife();
}

void GameManager::ExtraLife() {
    MyDebug::Log("ExtraLife");
    if (SoundManager* sound = SoundManager::Instance) sound->ContinueMusic();
    const int carId = getVehicle(0);
    GameObject* carTemplate =
        carId >= 0 && carId < static_cast<int>(vehicles.size()) ? vehicles[static_cast<size_t>(carId)].get() : nullptr;
    if (carTemplate) {
        // The old car stops hearing before the new one starts; the new car is set up as the
        // player's exactly as at the level start, so it can be driven and damaged.
        moveListener(player.get(), nullptr);
        RemoveCurrentPlayer();
        GameObject* car =
            PlayerSpawn2::SpawnPlayerCar(carTemplate, playerBirthSpot + Vector3::up() * kRespawnHeight, playerBirthRot);
        UpdateChaseCamTarget(car);
    } else {
        Debug::LogWarning("No car template for car ", carId, "; the continue keeps the old car");
    }
    beingDeadDuration = cops ? Time::time() - gameOverTime : 0;
    if (GameObject* effect = reBirth.get()) Instantiate(effect, playerBirthSpot, Quaternion::identity());
}
