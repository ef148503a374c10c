// Creation, the first frame, the round start and the ways a round ends.
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/data/settings.h"
#include "engine/render/screen.h"
#include "game/GameManager.h"
#include "game/LocalizationManager.h"
#include "game/MyDebug.h"
#include "garage/UpgradeManager.h"
#include "presentation/SoundManager.h"
#include "ui/ChallengeManager.h"
#include "ui/NaviManager.h"

using namespace eng;

// Runs a round as a chain of phases on one shared object. Awake claims Instance, Start loads the
// stored state, and GameStart resets the round and enters Freeride. GameOver, Home or Abort then
// close it, and RestartEnabled turns the closed round into Win or Lose. LoadingDone(true) has to
// come before GameStart, which otherwise stops before the reset.
Handle<GameManager> GameManager::Instance;

namespace {
// Leaderboard ids of the main maps, in the order of mapNames; game-services configuration.
constexpr const char* kLeaderboardIds[][2] = {
    {"desert", "leaderboard_desert"}, {"winter", "leaderboard_winter"}, {"peaks", "leaderboard_peaks"},
    {"dtroit", "leaderboard_dtroit"}, {"vegas", "leaderboard_vegas"},
};
}  // namespace

// Gives a valid board from the start; GameStart picks the one that fits the scene.
GameManager::GameManager() : currentLeaderboardCode(kLeaderboardIds[0][1]) {}

// Matches the whole scene name, case included. A scene without a row gets "unknown", which stays
// the current code until the next GameStart.
std::string GameManager::leaderboardCodeFor(const std::string& sceneName) {
    for (const auto& entry : kLeaderboardIds)
        if (sceneName == entry[0]) return entry[1];
    return "unknown";
}

void GameManager::Awake() {
    MyDebug::Log("GameManager wakes, CurrentLevel ", PlayerPrefs::GetString("CurrentLevel"));
    if (!Instance) {
        Instance = this;
    } else if (Instance.get() != this) {
        Debug::Log("<color=#ff8800>Removing extra GM</color>");
        Destroy(gameObject());
    }
    origFixedDeltaTime = Time::fixedDeltaTime();
    // Only a root object is marked here; a child lives and dies with its parent.
    if (!transform()->parent()) DontDestroyOnLoad(gameObject());
}

void GameManager::Start() {
    thirdPersonMode = PlayerPrefs::GetInt("ThirdPersonMode", 0) > 0;
    thisRoundScore = 0;
    Maps();
    PlayerPrefs::SetInt("FPS", 60);
    Application::setTargetFrameRate(60);
    currentPhase = GamePhase::Null;
    // Must come before Save, which would otherwise write the unloaded bank and best time over the
    // stored ones.
    Load();
    MapsUpdate();
    Save();
    tutorialDone = true;
    setCompleteStatus("tutorial", true);
    if (PlayerPrefs::HasKey("CurrentLevel")) setCurrentLevelSelection(PlayerPrefs::GetString("CurrentLevel"));
    else DefaultLevel();
    if (!PlayerPrefs::HasKey("SelectedLevel")) PlayerPrefs::SetInt("SelectedLevel", 1);
}

void GameManager::GameStart() {
    QualitySettings::setVSyncCount(0);
    extraLifeUsed = false;
    if (thirdPersonMode)
        if (GameObject* helper = valotorniHelper.get())
            valotorni = Instantiate(helper, Vector3(0, 0, 9999), Quaternion::identity());
    // Until loading is reported done only the steps above take effect: no round value is reset and
    // the phase stays as it was.
    if (!loadingDone) return;

    thisRoundScore = 0;
    thisRoundPlayerDamage = 0;
    timeAchievementDone = false;
    robbersOnTheRun = false;
    playerCarPopulated = false;
    if (LocalizationManager* texts = LocalizationManager::Instance)
        jobsDoneTranslated = texts->getTranslation("lang_jobsDone") + ": ";
    UpgradeManager* garage = UpgradeManager::Instance;
    if (garage) garage->ResetRound();
    if (NaviManager* navi = NaviManager::Instance) navi->CounterAnimationPhase(false);
    currentLeaderboardCode = leaderboardCodeFor(SceneManager::activeSceneName());
    MakeRobberyPairs();
    SoundManager* sound = SoundManager::Instance;
    if (sound) sound->PitchAll(1);
    reputation = PlayerPrefs::GetInt("Reputation", 0);
    if (garage) {
        garage->CheckPurchased();
        garage->ResetItems();
    }
    turboBoost = false;
    usingTurbo = false;
    boostMeter = 0;
    PlayerPreferences();

    thisRoundEnemyDeaths = 0;
    speedBonusInARow = 0;
    speedBonusPercent = 10;
    timeBonus = false;
    robberyValue = robberyBaseValue;
    // Read before this round's experience is added in RealGameOver, so it stays the starting point
    // for the round.
    previousXp = static_cast<float>(PlayerPrefs::GetInt("nExperience", 0));

    escapeBonus = 0.4f;
    fallDamage = 1;
    // If restart stayed true, RestartEnabled would return at once in the next round and never
    // reach Win or Lose.
    playerDrowned = spiderCar = fieryBullets = intercooler = timeRecord = isPaused = restart = false;
    bonusXP = bulletsShot = currentEnemies = moneyBagsCollected = currentObstacles = maxObstacles = currentMoney = 0;
    wholeTime = chaseTime = gameOverTime = chaseStartTime = beingDeadDuration = catchMeter = 0;
    nudge = 14;
    maximumVelocityForNudge = 2;
    helicopterDuration = 10;
    catchMeterMax = 5;
    NPCFireRate = 2;
    helicopterFireRate = 0.076f;

    wholeStartTime = Time::time();
    if (sound) sound->GameStart();

    // Home sets win and GameOver leaves it alone, so a win kept from the last round would turn the
    // next loss into a victory.
    win = raiders = cops = helicopters = gameOver = false;
    moneyMultiplier = 0;
    maxEnemies = 2;
    currentWave = 1;
    gameStarted = true;
    currentPhase = GamePhase::Freeride;
    nextLevelUnlockedAtStart = true;

    ExpSystem();
    CreateHelicopter();
    if (ChallengeManager* notices = ChallengeManager::Instance) notices->CancelIlmoitus();
}

// Does not decide the outcome: win must already be right when this is called, as Home sees to.
void GameManager::GameOver() {
    MyDebug::Log("Game over");
    SoundManager* sound = SoundManager::Instance;
    if (sound) sound->PitchAll(0.8f);
    BulletTime(3);
    if (sound) {
        sound->GameOver();
        sound->StopMusic();
    }
    currentPhase = GamePhase::GameOver;
    // A round that ends without cops keeps the 0 that GameStart put here.
    if (cops) gameOverTime = Time::time();
    gameOver = true;
}

// The guard keeps a round that is already lost from becoming a win afterwards.
void GameManager::Home() {
    if (gameOver) return;
    win = true;
    GameOver();
}

// Ends the round without the slow motion and the game-over sound, and leaves win untouched.
void GameManager::Abort() {
    if (SoundManager* sound = SoundManager::Instance) sound->StopMusic();
    gameOverTime = 0;
    currentPhase = GamePhase::GameOver;
    gameOver = true;
    MyDebug::Log(SceneManager::activeSceneName(), " progress aborted ");
}

void GameManager::RestartEnabled() {
    // Only a finished round has a Win or Lose to show.
    if (restart || !gameOver) return;
    // Acts as a latch: the first call after the end picks the phase and later calls return above.
    restart = true;
    currentPhase = win ? GamePhase::Win : GamePhase::Lose;
}

void GameManager::RetryPressed() { currentPhase = GamePhase::Null; }

void GameManager::ExitMap() {
    currentPhase = GamePhase::Null;
    gameStarted = false;
}

void GameManager::LoadingDone(bool done) {
    if (done == loadingDone) return;
    loadingDone = done;
    // Reached only on the change from false to true. RealGameOver sets the flag again when a round
    // is settled.
    if (done) firstRunDone = false;
}

void GameManager::ToggleOmegaMan() {
    // The reward reads this flag when the results are taken, so switching it in mid-round affects
    // all the money of that round.
    omegaManMode = !omegaManMode;
    MyDebug::Log("Free ride mode ", omegaManMode ? "on" : "off");
}
