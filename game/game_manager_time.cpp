// The per-frame work of the round object, pause and unpause, bullet time and the engine's
// time scale.
#include "engine/core/time.h"
#include "game/GameManager.h"
#include "presentation/SoundManager.h"

using namespace eng;

namespace {
// A fraction of boostMeterMax: with a maximum of 1.5, boost mode ends below 0.105. The turbo
// source keeps its own constant of this name for getTurbo, so change both together.
constexpr float kTurboCutOff = 0.07f;
constexpr float kPauseLock = 0.4f;
constexpr float kBaseFixedStep = 0.02f;
// The two-minute chase without damage; game-services configuration.
constexpr const char* kUndamagedChaseAchievement = "achievement_two_minutes_untouched";
}  // namespace

void GameManager::Update() {
    // While a continue is being prepared the whole frame goes to DoContinue; no timer below runs
    // out and the time scale is not written.
    if (prepareContinueInProgress) {
        DoContinue();
        return;
    }
    const float now = Time::time();
    // Measured in real time because game time stands still during a pause. This overwrites the
    // true that Pause sets, once pausingDelay has passed since pausingTime.
    unpausing = Time::realtimeSinceStartup() < pausingTime + pausingDelay;
    if (now > rewardNotifierTimer) rewardNotifier = false;
    if (!loadingDone) return;

    if (timeBonus && now > timeBonusTime) timeBonus = false;
    if (photoModeOn && cancelPressed()) ExitPhotoMode();
    // Despite its name, prohibitedDuration holds the game time at which the notice ends, as
    // setProhibited stores it; warningDuration works the same way.
    if (prohibited && now > prohibitedDuration) {
        prohibitedDuration = now;
        prohibited = false;
    }
    if (warning && now > warningDuration) {
        warningDuration = now;
        warning = false;
    }
    calculatePlayerVelocity();
    CalculateTimeLeft();
    CalculateChaseMoney();
    if (gameStarted && !gameOver && inputManagerExists() && turboBoost && boostMeter / boostMeterMax < kTurboCutOff)
        TurboBoost(false);

    // Skipped while paused, or the zero time scale set by Pause would be overwritten on the next
    // frame.
    if (!isPaused) {
        if (bulletTime) {
            currentTimeScale = bulletTimeScale;
            // Follows the scale applied last frame, so the step shrinks one frame after the clock.
            Time::setFixedDeltaTime(Time::timeScale() * kBaseFixedStep);
            // The slow scale chosen above still applies to this frame; the regular scale and fixed
            // step come back on the next unpaused one.
            if (now >= bulletTimeEnd) bulletTime = false;
        } else {
            currentTimeScale = regularTimeScale;
            Time::setFixedDeltaTime(origFixedDeltaTime);
        }
        Time::setTimeScale(currentTimeScale);
    }

    if (!gameOver && cops) {
        // With now at 200, a chase begun at 50 and 10 seconds spent dead, chaseTime is 140.
        chaseTime = now - chaseStartTime - beingDeadDuration;
        if (chaseTime > bestTime) {
            bestTime = chaseTime;
            timeRecord = true;
        }
    }
    if (cops && !timeAchievementDone && thisRoundPlayerDamage <= 0 && chaseTime >= 120) {
        timeAchievementDone = true;
        ReportAchievement(kUndamagedChaseAchievement);
    }
    if (gameStarted && !gameOver) wholeTime = now - wholeStartTime;
    if (now > timerUntil && timerWorking) timerWorking = false;
    if (gameOver && now > gameOverTime + restartDelay && !restart) RestartEnabled();
}

void GameManager::LateUpdate() {
    // A delivery's flag lasts exactly the frame it was raised in.
    if (heistEnd) {
        heistEnd = false;
        healthBonus = false;
    }
}

// A toggle: a call while paused resumes. After game over it can still resume but no longer pause.
void GameManager::Pause() {
    if (prepareContinueInProgress) return;
    if (gameOver && !isPaused) return;
    pausingTime = Time::realtimeSinceStartup();
    if (tutorialPaused()) return;
    // The lock is in game time, so after a resume it covers the first 0.4 game seconds.
    nextTick = Time::time() + kPauseLock;
    const bool pausing = !isPaused;
    if (pausing) {
        prevPhase = currentPhase;
        currentPhase = GamePhase::Paused;
    } else {
        currentPhase = prevPhase;
    }
    unpausing = true;
    isPaused = pausing;
    // Update leaves the running scale in currentTimeScale, so a pause taken during bullet time
    // resumes at the slow scale.
    Time::setTimeScale(Time::timeScale() == 0 ? currentTimeScale : 0);
    if (SoundManager* sound = SoundManager::Instance) {
        if (pausing) sound->PauseAudio();
        else sound->UnPauseAudio();
    }
}

void GameManager::ForceUnPause() {
    isPaused = false;
    // Backdated by the full delay, so that Update finds the unpausing window already over.
    pausingTime = Time::realtimeSinceStartup() - pausingDelay;
    currentTimeScale = regularTimeScale;
    Time::setFixedDeltaTime(origFixedDeltaTime);
    Time::setTimeScale(currentTimeScale);
}

void GameManager::OnApplicationFocus(bool hasFocus) {
    // Pause toggles, so without the isPaused test losing the focus in a paused game would resume
    // it.
    if (!hasFocus && gameStarted && !isPaused) Pause();
}

void GameManager::OnApplicationPause(bool paused) {
    if (paused && gameStarted && !isPaused) Pause();
}

void GameManager::TimeDelayLock(float seconds) { nextTick = Time::time() + seconds; }

// At time scale 0 nothing counts as locked, since a lock could not run out while the game clock
// stands still.
bool GameManager::isTimeDelayLocked() const { return Time::time() < nextTick && Time::timeScale() > 0; }

// A second call replaces the end instead of adding to it. At a scale of 0.5, a duration of 4 sets
// the end 2 game seconds ahead.
void GameManager::BulletTime(float duration) {
    if (SoundManager* sound = SoundManager::Instance) sound->SlowMo();
    // Game time runs at the slow scale, so this lasts about `duration` seconds of real time.
    bulletTimeEnd = Time::time() + bulletTimeScale * duration;
    bulletTime = true;
}

void GameManager::BulletTimeStop() {
    bulletTimeEnd = Time::time();
    bulletTime = false;
}

void GameManager::setProhibited(bool status, float duration) {
    prohibited = status;
    prohibitedDuration = Time::time() + duration;
}

void GameManager::setWarning(bool status, float duration) {
    warning = status;
    warningDuration = Time::time() + duration;
}

void GameManager::setRewardNotifier(bool status, float duration) {
    rewardNotifier = status;
    rewardNotifierTimer = Time::time() + duration;
}
