// The round object: the one persistent component that carries a round. Every other
// component reaches it through GameManager::Instance and reads and writes its public fields
// directly. It is made once in "preload" and kept across every scene change.
//
// Its work is split by concern: game_manager_round.cpp (creation, round start and end),
// game_manager_time.cpp (per-frame work, pause, bullet time), game_manager_player.cpp (the
// player's car, hit points, heal requests), game_manager_turbo.cpp (turbo meter and card
// powers), game_manager_continue.cpp (the continue after a rewarded video),
// game_manager_links.cpp (what it asks of the input layer and the tutorial),
// game_manager_waves.cpp (alerts, waves and the arrest meter), game_manager_camera.cpp (chase
// camera, screen shake, compass), game_manager_photo.cpp (photo mode), game_manager_paints.cpp
// (paints, the garage's mesh-only copy, developer keys), game_manager_results.cpp (results,
// bank, achievements), game_manager_experience.cpp (experience steps) and
// game_manager_pending.cpp (operations whose rules belong to the option code).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/gameobject.h"
#include "engine/core/routine.h"
#include "engine/core/templates.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "game/MapRecords.h"

namespace eng {
// Handles and pointers need no more than these names, so the header stays free of the physics and
// camera headers. Code that calls into a Rigidbody or a Camera has to include its full definition
// itself.
class Rigidbody;
class Camera;
}  // namespace eng

// These two belong to the global namespace; declared inside eng they would be different, unrelated
// types.
class MoneySpawnpoint;
class Shake;

// Callers start from Instance.get() and test it for null, as ExitZone and DriveThroughBonus do,
// because a scene can run without a round object. Many setters here do more than store a value, or
// store less than their name suggests, so check the body before replacing a call with a direct
// write to the field, or the reverse.
class GameManager : public eng::Component {
public:
    // Each phase has its number written out, so adding one in the middle does not renumber the
    // others.
    enum class GamePhase : int {
        Null = 0,
        Freeride = 1,
        Chase = 2,
        GameOver = 3,
        Paused = 4,
        Win = 5,
        WinResult = 6,
        Lose = 7,
        LoseResult = 8,
    };

    // Reads empty until the first round object wakes, and again once it is destroyed.
    static eng::Handle<GameManager> Instance;

    // ---- Round state ----
    GamePhase currentPhase = GamePhase::Null;
    GamePhase prevPhase = GamePhase::Null;
    // These flags are stored apart from currentPhase, and nothing in the declarations ties them
    // together. Code that ends a round has to keep them in agreement: ExitZone, for one, tests
    // gameOver and not the phase.
    bool gameStarted = false;
    bool gameOver = false;
    bool win = false;
    bool restart = false;
    float restartDelay = 1.3f;
    float gameOverTime = 0;
    bool loadingDone = false;
    bool omegaManMode = false;
    bool debugNoCops = false;
    bool doDebug = false;
    bool lukko = false;
    // Starts true, so isTutorialDone answers yes unless something clears it first. TutorialDone
    // can only set it again.
    bool tutorialDone = true;
    std::string currentLeaderboardCode;

    // ---- Clocks and chase records ----
    float wholeStartTime = 0;
    float wholeTime = 0;
    float chaseStartTime = 0;
    float beingDeadDuration = 0;
    float chaseTime = 0;
    float bestTime = 0;
    bool timeRecord = false;
    bool timeAchievementDone = false;

    // ---- Pause and time scale ----
    bool isPaused = false;
    bool unpausing = false;
    float pausingTime = -1000;   // no pause toggle yet: nothing is "unpausing" at start-up
    // The start value of pausingTime has to lie further back than this delay: at time 0 the last
    // toggle counts as 1000 s ago, far more than 0.45.
    float pausingDelay = 0.45f;
    float nextTick = 0;
    float origFixedDeltaTime = 0.02f;
    float regularTimeScale = 1;
    float currentTimeScale = 1;
    // A share of normal speed: at 0.17, ten seconds on the wall clock are 1.7 seconds of game
    // time.
    float bulletTimeScale = 0.17f;
    bool bulletTime = false;
    float bulletTimeEnd = 0;

    // ---- Flags that run out ----
    bool prohibited = false;
    float prohibitedDuration = 0;
    bool warning = false;
    float warningDuration = 0;
    // Starts true, unlike the other flags in this group, so getRewardNotifier answers yes until
    // something switches it off.
    bool rewardNotifier = true;
    float rewardNotifierTimer = 0;
    bool timeBonus = false;
    float timeBonusTime = 0;
    float timeBonusTextDuration = 1.4f;
    // While this is true getCurrentDistText gives an empty string. TimerDone clears this flag
    // alone and leaves timerUntil as it was.
    bool timerWorking = false;
    float timerUntil = 0;

    // ---- Waves, alerts and enemies ----
    bool cops = false;
    bool raiders = false;
    bool helicopters = false;
    float helicopterDuration = 10;
    bool helicopterNearPlayer = false;
    eng::Handle<eng::GameObject> enemyHelicopter;
    int currentWave = 0;
    // The cap that maxEnemyCountReached tests; limitMaxEnemies plays no part in that test. With
    // the starting value of 1 a single living enemy already reaches it.
    int maxEnemies = 1;
    int limitMaxEnemies = 20;
    int currentEnemies = 0;
    int currentObstacles = 0;
    // Starts at 0, so ObstaclesAtMax is true from the outset (0 >= 0) and turns false only once
    // this has been raised above the current count.
    int maxObstacles = 0;
    int limitMaxObstacles = 8;
    float NPCFireRate = 2;
    float helicopterFireRate = 0.076f;
    float minNPCFireRate = 0.06f;
    float catchMeter = 0;
    float catchMeterMax = 5;
    int extraDelay = 0;
    int difficulty = 0;
    int thisRoundEnemyDeaths = 0;
    // The three tables have the same length and rise from left to right. At each index light lies
    // below medium and medium below heavy, as 8, 9 and 12 at index 2; a new entry should go into
    // all three.
    std::vector<int> lightHitpoints{3, 5, 8, 11};
    std::vector<int> mediumHitpoints{5, 7, 9, 13};
    std::vector<int> heavyHitpoints{6, 8, 12, 18};
    std::vector<eng::TemplateRef> enemyBullets;
    std::vector<eng::TemplateRef> enemyDamage;
    std::vector<eng::TemplateRef> helicopterBullets;
    // The index that getEnemyBullet() passes on when it is called without a kind.
    int currentEnemyBullet = 0;
    int currentHelicopterBullet = 0;
    eng::AudioClip* waveUpSFX = nullptr;
    eng::TemplateRef helicopterPrefab;
    eng::TemplateRef helperPrefab;
    eng::TemplateRef drone;

    // ---- Player car and spawn ----
    eng::Handle<eng::GameObject> player;
    // The body and the transform belong to the car in `player`. The three handles have to change
    // together when the car is replaced, or callers would combine the old car's body with the new
    // car's position.
    eng::Handle<eng::Rigidbody> playerRB;
    eng::Handle<eng::Transform> playerTransform;
    eng::Vector3 playerBirthSpot;
    eng::Quaternion playerBirthRot;
    eng::Vector3 playerVelocity;
    eng::Vector3 playerPrevPos;
    float playerMagnitude = 0;
    // Not zero, so a division by the top speed gives a finite number even before SetTopSpeed has
    // been called.
    float currentCarTopSpeed = 0.1f;
    // Created with five elements, so that a slot can be written by index from the start without
    // growing the list. An index has to stay below that size.
    std::vector<eng::Vector3> trackPositions = std::vector<eng::Vector3>(5);
    int trackIndex = 0;
    int trackReturnIndex = 0;
    int playerPosHistory = 12;
    std::vector<eng::Handle<eng::GameObject>> playerSpawnspots;
    // The round brackets give four zeros. Written with braces as {4, 0} it would be a list of two
    // elements, 4 and 0.
    std::vector<int> chosenVehicles = std::vector<int>(4, 0);
    std::vector<eng::TemplateRef> vehicles;
    bool playerVisibility = true;
    bool playerDrowned = false;

    // ---- Hit points and healing ----
    int currentHitpoints = 0;
    int thisRoundPlayerDamage = 0;
    bool playerHurt = false;
    float playerLastHurt = 0;
    float playerHurtColorDelay = 0.4f;
    bool healthBonus = false;
    bool pointHeal = false;
    int healthBonusPoint = 1;
    bool percentualHeal = false;
    float healthBonusPercent = 0.5f;
    bool healthRestore = false;
    int extraLife = 0;

    // ---- Turbo and card powers ----
    float boostMeter = 0;
    // getTurboPercent and getPerkPercent divide by this without a check, so it has to stay above
    // zero.
    float boostMeterMax = 2;
    float boostPower = 0;
    float boostRecoverSpeed = 0.35f;
    bool turboBoost = false;
    bool usingTurbo = false;
    int extraTurbo = 0;
    bool intercooler = false;
    bool amok = false;
    bool spiderCar = false;
    int nudge = 16;
    int maximumVelocityForNudge = 2;
    float frictionFactor = 0.77f;
    int fallDamage = 1;

    // ---- Continue ----
    bool extraLifeUsed = false;
    bool prepareContinueInProgress = false;
    float earliestContinueClickPossibleAt = 0;
    int prevMoney = 0;
    eng::TemplateRef reBirth;

    // ---- Camera, compass, photo mode, aim and paints ----
    float cameraDist = 56;
    float cameraAngle = -2;
    int cameraSetting = 1;
    eng::Handle<eng::GameObject> tChaseCamera;
    eng::Handle<eng::GameObject> tChaseCameraRoot;
    eng::Handle<eng::Camera> cChaseCamera;
    bool thirdPersonMode = false;
    eng::Handle<Shake> mainCamShake;
    bool currentCompass = true;
    // An index into compassDir, so the default 1 is "CLOSEST TARGET". Whether the compass is on is
    // kept separately in currentCompass, although the list has an "OFF" entry of its own.
    int currentCompassDir = 1;
    std::vector<std::string> compassDir{"OFF", "CLOSEST TARGET", "CLOSEST EXIT"};
    float curDist = 0;
    std::string currentDistText;
    std::string currentClosest;  // the place name of the nearest waiting spot, kept by the compass
    eng::Vector3 playerForward;
    bool photoModeOn = false;
    bool isTakingPhoto = false;
    eng::Handle<eng::GameObject> mainCam;
    eng::Handle<eng::GameObject> photoCam;
    eng::Handle<eng::GameObject> photoModeHUD;
    eng::TemplateRef photoModeHUDPrefab;
    bool mouseHit = false;
    eng::Vector3 mouseHitPoint;
    eng::Vector3 playerMouseAim;
    float playerAimX = 0;
    float playerAimY = 0;
    // getOriginalPaint takes a car id, so the position in this list matters. A new car's number
    // belongs at the end; inserted in the middle it would shift the numbers of the cars after it.
    std::vector<int> originalPaint{5, 3, 7, 8, 4, 6, 1, 7, 6, 1, 2, 7, 7, 1, 3, 1, 0, 6,
                                   0, 7, 3, 0, 5, 6, 1, 7, 6, 5, 100, 1, 5, 2, 9, 10, 11};
    std::vector<eng::TexturePtr> vehiclePaints;
    std::vector<eng::TexturePtr> copPaints;
    std::vector<eng::TexturePtr> humanPaints;
    std::vector<eng::TexturePtr> humanRobberPaints;
    int sshotindex = 0;
    bool selectionDone = false;
    bool waitingAnimations = false;
    bool steamStatus = false;
    std::string currentLevelSelection = "title";

    // ---- Getaway rules ----
    bool playerCarPopulated = false;
    bool robbersOnTheRun = false;
    bool heistEnd = false;
    bool lostChaseMoney = false;
    int crewOnBoard = 0;
    int moneyOnBoard = 0;
    // Both getCurrentMoneyBags and nRobberies return this counter, and getCurrentRobberyValue
    // grows with it, so a change here reaches the value of the robberies too.
    int moneyBagsCollected = 0;
    int moneyBagLocations = 0;
    int moneyMultiplier = 0;
    int currentMoney = 0;
    int bonusXP = 0;
    int secretsFound = 0;
    int bulletsShot = 0;
    int robberyBaseValue = 2000;
    int robberyValue = 2000;
    int plusValuePerBag = 1000;
    int maxActiveRobberies = 5;
    std::vector<eng::Handle<eng::GameObject>> robberyStart;
    std::vector<eng::Handle<MoneySpawnpoint>> robberyStartScript;
    std::vector<eng::Handle<eng::GameObject>> robberyEnd;
    std::vector<float> robberyDistance;
    eng::Handle<eng::GameObject> heistGoal;
    eng::Handle<eng::GameObject> valotorni;
    eng::TemplateRef heistGoalPrefab;
    eng::TemplateRef valotorniHelper;
    std::string lastHeistStartpoint;
    std::string currentTarget;
    eng::Vector3 currentTargetPos{0, 0, 1};
    float linnuntie = 0;
    float lyhinAika = 0;
    float tavoiteAika = 0;
    float heistStartTime = 0;
    float heistDuration = 0;
    float aikaaJaljella = 0;
    float aikaaJaljellaRound = 0;
    float lastLoss = 0;
    int helpotus = 8;
    std::string strAikaaJaljella;
    float moneyLossRate = 0.967f;
    int lossStep = 73;
    int minChaseMoney = 100;
    int speedBonusInARow = 0;
    int speedBonusBasePercent = 10;
    int speedBonusPercent = 10;
    float escapeBonus = 0.4f;
    bool fieryBullets = false;
    float CPM = 0;
    // Kept in ascending order with gaps that widen: 250 between neighbours from 500 to 4000, and
    // 12000 between the last two. Insert a new value in its sorted place.
    std::vector<int> bonusTable{100,   500,   750,   1000,  1250,  1500,  1750,  2000,  2250,  2500,  2750,
                                3000,  3250,  3500,  3750,  4000,  4500,  5000,  5500,  6000,  6500,  7000,
                                7500,  8000,  8500,  9000,  10000, 11000, 12000, 13000, 14000, 15000, 18000,
                                20000, 24000, 27000, 30000, 35000, 40000, 48000, 60000};
    int kerrannainen = 100;
    eng::Vector3 cycleDir{0, 0, 3};
    std::vector<std::string> shoutPrefix;
    std::vector<std::string> shoutSuffix;
    std::vector<std::string> thanksSuffix;
    eng::AudioClip* gainMoneySFX = nullptr;
    eng::AudioClip* spendMoneySFX = nullptr;

    // ---- Results, bank, experience, map records and texts ----
    int stashMoney = 0;
    int prevStashMoney = 0;
    int thisRoundScore = 0;
    int totalEnemyDeaths = 0;
    int totalPlayerDeaths = 0;
    int totalHomerunCount = 0;
    int reputation = 0;
    // The largest amount that still fits in six digits.
    int maxMoney = 999999;
    long long lScore = 0;
    std::string strLevelCode;
    std::string latestAchievement;
    std::string jobsDoneTranslated = "JOBS DONE";
    bool homerunDone = false;
    bool nextLevelUnlockedAtStart = false;
    float previousXp = 0;
    float xpMultiplier = 0.04159f;
    std::vector<int> XPSteps{5000, 10000, 17000, 25000, 35000, 50000};
    // Has as many entries as XPSteps, so a step added there needs a name in the same place here.
    std::vector<std::string> XPMapNames{"Misty Fields", "Sunny Coast", "Martins Valley", "Motor Bay",
                                        "Golden Sands", ""};
    std::vector<int> kaikkiExpPortaat;
    std::vector<ExperienceStep> stepit;
    float animTime = 3;
    int asciiCode = 9646;
    int armorMultiplier = 5;
    bool debugging = false;
    std::string bonusTaskColor = "#99FF11";
    // Reading a std::map with [] adds an empty record for a name it does not hold. A lookup that
    // must leave the records as they are should use find.
    std::map<std::string, Map> maps;
    std::map<std::string, bool> unlockedMaps;
    // This list carries the order of the maps. The std::map records above are sorted by name
    // instead, which would put "dtroit" before "peaks" and "vegas" before "winter".
    std::vector<std::string> mapNames{"desert", "winter", "peaks", "dtroit", "vegas"};
    // Runs parallel to mapNames: "winter" at index 1 goes with "Misty Fields" and "vegas" at index
    // 4 with "Golden Sands". The two lists have to be reordered or extended together.
    std::vector<std::string> mapNicknames{"Zirir'i Zoduve", "Misty Fields", "Martin's Valley", "Motor Bay",
                                          "Golden Sands"};
    JourneyBook MyJourneyBook;
    std::string playerName = "Player One";
    bool firstRunDone = false;   // set by the first result of a level visit, cleared by its load
    void setFirstRunDone(bool done) { firstRunDone = done; }
    // FirstRunOnly reads this once, in its Start. The flag therefore has to hold its value for the
    // new visit before the scene's objects start; a later change does not bring a hidden object
    // back.
    bool isFirstRunDone() const { return firstRunDone; }

    // ---- Templates other subsystems read ----
    eng::TemplateRef headlight;
    eng::TemplateRef gunHeatUp;
    eng::TemplateRef gunCoolDown;
    eng::TemplateRef shockwave;
    eng::TemplateRef flameBullet;
    eng::MaterialPtr damageMat;  // the blinking red copy of a hurt player car
    eng::TemplateRef mouseOverCursor;
    eng::TemplateRef debugItem;

    // The initial values written at the fields are set before the constructor's body runs, so
    // whatever the body assigns replaces them.
    GameManager();

    // ---- Engine callbacks ----
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

    // ---- Round start and end ----
    void GameStart();
    void GameOver();
    // ExitZone calls this when the player's car touches an exit. It checks gameOver and latches
    // itself first, because its callback repeats for as long as the car stands in the zone.
    void Home();
    void Abort();
    void RetryPressed();
    void ExitMap();
    void RestartEnabled();
    void LoadingDone(bool done);
    void ToggleOmegaMan();
    bool isOmegaMan() const { return omegaManMode; }
    bool isGameStarted() const { return gameStarted; }
    bool isGameOver() const { return gameOver; }
    // The leaderboard of a scene: one per main map, "unknown" for any other scene.
    static std::string leaderboardCodeFor(const std::string& sceneName);

    // ---- Pause and time ----
    void Pause();
    void ForceUnPause();
    // Also true while unpausing, when isPaused may already be false, so code that waits on this
    // holds still a little longer than the pause itself. Read isPaused where that alone is meant.
    bool getPauseStatus() const { return unpausing || isPaused; }
    void TimeDelayLock(float seconds);
    bool isTimeDelayLocked() const;
    void BulletTime(float duration);
    void BulletTimeStop();
    // The three scales are separate fields: the normal one, the one stored as current and the one
    // for bullet time. These getters hand back the stored number and compute nothing from the
    // others.
    float getRegularTimeScale() const { return regularTimeScale; }
    float getCurrentTimeScale() const { return currentTimeScale; }
    float getBulletTimeScale() const { return bulletTimeScale; }
    float getChaseTime() const { return chaseTime; }

    // ---- Flags that run out ----
    void setProhibited(bool status, float duration);
    void setWarning(bool status, float duration);
    // Returns the bare flag and looks at no clock. The duration given to setProhibited ends
    // nothing by itself; the flag stays true until some code clears it. isWarned and
    // getRewardNotifier work the same way.
    bool isProhibited() const { return prohibited; }
    bool isWarned() const { return warning; }
    void setRewardNotifier(bool status, float duration);
    bool getRewardNotifier() const { return rewardNotifier; }
    bool getTimeBonus() const { return timeBonus; }
    // Lowers the flag only, after which the distance text shows again in getCurrentDistText.
    void TimerDone() { timerWorking = false; }

    // ---- Player car ----
    void CachePlayer(eng::GameObject* car);
    void CachePlayerSpawnSpot(eng::Vector3 position, eng::Quaternion rotation);
    void RemoveCurrentPlayer();
    void RegisterSpawnspots(const std::vector<eng::GameObject*>& spots);
    // Null while there is no car or after it was destroyed, so test the result on each use and do
    // not keep the raw pointer across frames. getPlayerTransform follows the same rule.
    eng::GameObject* getPlayer() const { return player.get(); }
    eng::Rigidbody* getPlayerRB() const;
    eng::Transform* getPlayerTransform() const { return playerTransform.get(); }
    eng::Vector3 getPlayerCurrentPos() const;
    eng::Vector3 getPlayerVelocity() const;
    // Hands back the stored vector without recomputing it, so it is only as fresh as the last
    // write to playerVelocity. getPlayerVelocity is a separate query.
    eng::Vector3 getCalculatedPlayerVelocity() const { return playerVelocity; }
    void calculatePlayerVelocity();
    void TrackPlayer(eng::Vector3 position);
    // Static, so the answer depends on the arguments alone and not on the round. The radius is a
    // whole number: a caller's 2.7 is cut to 2.
    static bool tooClose(eng::Vector3 position, const std::vector<eng::Vector3>& positions, int radius);
    eng::Vector3 getPlayerRecentPos();
    void setPlayerMagnitude(float m) { playerMagnitude = m; }
    // The value last handed to setPlayerMagnitude. It is not worked out from playerVelocity here,
    // so the two can differ within a frame.
    float getPlayerMagnitude() const { return playerMagnitude; }
    void SetTopSpeed(float metresPerSecond);
    int getVehicle(int playerNumber);
    // Converted to int so that callers can compare it with signed indices. On an empty list, count
    // - 1 then gives -1 and not a huge unsigned number.
    int getVehicleCount() const { return static_cast<int>(vehicles.size()); }
    eng::Vector3 getSpawnPos(float heightOffset);
    void RespawnPlayer() {}
    void KillPlayer();
    void PlayerDrowned();
    bool isPlayerDrowned() const { return playerDrowned; }
    void CarCrash();
    void PlayerVisibility(bool visible) { playerVisibility = visible; }
    bool getPlayerVisibility() const { return playerVisibility; }
    void PlayerShots();
    void UpdateChaseCamTarget(eng::GameObject* target);

    // ---- Hit points and healing ----
    int getCurrentMaxHP() const;
    void PlayerHealth(int hitpoints);
    // Uses >= so that hit points above the maximum also count as full, which can happen when the
    // maximum drops or a heal overshoots.
    bool isPlayerHealthMaxed() const { return currentHitpoints >= getCurrentMaxHP(); }
    int getPlayerHP() const { return currentHitpoints; }
    // Reads the same field as getPlayerHP, so the two cannot disagree.
    int getCurrentHP() const { return currentHitpoints; }
    float getHealthPercent() const;
    std::string strHealth() const;
    // Adds to the round's damage tally only. currentHitpoints does not change here, so a hit that
    // should cost health needs its own call for that.
    void PlayerDamage(int amount) { thisRoundPlayerDamage += amount; }
    void ColorDamage();
    bool getPlayerHurt() const { return playerHurt; }
    void setHealthBonus(bool on) { healthBonus = on; }
    // The flag, not an amount: getHealthBonusPoint and getHealthBonusPercent return the sizes of
    // the heals. The flags for the kinds of heal are independent, and several can be on at once.
    bool getHealthBonus() const { return healthBonus; }
    void setPointHeal(bool on, int amount);
    bool getPointHeal() const { return pointHeal; }
    int getHealthBonusPoint() const { return healthBonusPoint; }
    void setPercentualHeal(bool on) { percentualHeal = on; }
    bool getPercentualHeal() const { return percentualHeal; }
    // A fraction despite the name: 0.5 stands for one half.
    float getHealthBonusPercent() const { return healthBonusPercent; }
    void setHealthRestore(bool on) { healthRestore = on; }
    bool getHealthRestore() const { return healthRestore; }

    // ---- Turbo and card powers ----
    void setTurbo(bool on) { usingTurbo = on; }
    // Not const, unlike most getters around it, so a call may change the round's state. setTurbo
    // writes usingTurbo, whereas getTurboBoost reads turboBoost, which is a different flag.
    bool getTurbo();
    // A fraction, not a percentage: a meter of 0.5 with a maximum of 2 gives 0.25. There is no
    // clamp, so a meter above the maximum gives more than 1.
    float getTurboPercent() const { return boostMeter / boostMeterMax; }
    float getBoostPercent() const;
    float getBoostPower() const { return boostPower; }
    float getBoostMax() const { return boostMeterMax; }
    // Stores the value as given, with no limit at 0 or at boostMeterMax; the caller has to keep it
    // in range.
    void setBoostMeter(float value) { boostMeter = value; }
    // The intercooler doubles the rate on reading, 0.35 to 0.7, and leaves boostRecoverSpeed
    // untouched. Switching it off therefore restores the old rate with nothing to undo.
    float getBoostRecovery() const { return intercooler ? boostRecoverSpeed * 2 : boostRecoverSpeed; }
    void TurboBoost(bool on);
    bool getTurboBoost() const { return turboBoost; }
    void UpdateTurbo();
    void setExtraTurbo(int amount);
    int getExtraTurbo() const { return extraTurbo; }
    void setIntercooler(bool on) { intercooler = on; }
    void setSpiderCar(bool on) { spiderCar = on; }
    bool isSpiderCar() const { return spiderCar; }
    void setAmok(bool on) { amok = on; }
    bool getAmok() const { return amok; }
    void setNudgePower(int power);
    int getNudgePower() const { return nudge; }
    int getMaximumVelocityForNudge() const { return maximumVelocityForNudge; }
    float getFriction() const { return frictionFactor; }
    void setExtraLife(int lives);
    void useExtraLife();
    int getExtraLife() const;
    void ResetPassiveItems();
    void setExtraDelay(int waves) { extraDelay = waves; }
    int getExtraDelay() const { return extraDelay; }

    // ---- Continue ----
    // True when a rewarded video may bring the round back now.
    bool canContinue() const;
    void PrepareContinue();
    void DoContinue();
    void ExtraLife();
    // Separate from the extraLife count that setExtraLife deals with: this flag belongs to the
    // continue, and reading it says nothing about the lives left.
    bool isExtraLifeUsed() const { return extraLifeUsed; }
    bool isContinueInProgress() const { return prepareContinueInProgress; }

    // ---- Operations whose rules live with the heist, result, map and camera code ----
    void Maps();
    void MapsUpdate();
    void setCompleteStatus(const std::string& mapName, bool complete);
    void setCurrentLevelSelection(const std::string& sceneName);
    void DefaultLevel();
    void MakeRobberyPairs();
    void CalculateTimeLeft();
    void CalculateChaseMoney();
    void PlayerPreferences();

    // ---- Results, bank and achievements (game_manager_results.cpp) ----
    void Load();
    void Save();
    // The options menu's reset: bank and best time back to 0, stored at once.
    void Delete();
    // Never takes the bank below 0.
    void SpendMoney(int amount);
    void GainMoney(int amount);
    void SetMoney(int amount);
    void ResetMoney();
    int getStashMoney() const { return stashMoney; }
    std::string strBank() const;
    void ReportAchievement(const std::string& achievementId);
    // Returns a reference to the stored text, which zeroLatestAchievement empties. Copy the string
    // first if it is still needed after the clearing.
    const std::string& getLatestAchievement() const { return latestAchievement; }
    void zeroLatestAchievement() { latestAchievement.clear(); }
    void ShowLeaderboards();
    // The round money and the bag bonus; 0 in free-ride mode or below 0.
    int getTotalReward() const;
    // Worked out anew on each call from the current reward and widened to long long. getLongScore
    // returns the stored lScore instead, so the two need not match.
    long long getScore() const { return getTotalReward(); }
    // Every robbery spot of a level that has some was robbed.
    bool fullClear() const;
    void ViewResults();
    void RealGameOver();
    void CalculateResults();
    void SumUpEnemyDeathCount();
    void addDebugExperience();
    eng::Routine DelayFetchRank();
    long long getLongScore() const { return lScore; }
    // Returned by reference, here and in getLeaderboard: the text is valid while the round object
    // lives and changes when the field does.
    const std::string& getStringLevel() const { return strLevelCode; }
    const std::string& getLeaderboard() const { return currentLeaderboardCode; }

    // ---- HUD and result texts (game_manager_texts.cpp) ----
    // The money counters move the shown value towards the real one on every call and share
    // `prevMoney`, so one label should call one of them once a frame.
    std::string formattedTime() const;
    // The same text written over `out`, whose room is kept: the HUD's clock changes every frame.
    void formattedTime(std::string& out) const;
    std::string formattedTime(float arvo) const;
    std::string getResultTitles() const;
    std::string getResultContent();
    int nAnimatedMoney() const;
    std::string strAnimatedMultiBonus() const;
    std::string getGameOverTitle() const;
    std::string strRobberies() const;
    std::string strUnfinishedRobberies() const;
    std::string getTargetsDone() const;
    std::string strMoneyWMultiplier();
    std::string strMoney();
    std::string strMoneyClean();
    std::string strMultiplier() const;
    std::string strChaseMoney() const;
    // The text and the number that getTimeLeft returns are two stored fields. Code that changes
    // the time left has to renew the text as well, or the display lags behind.
    std::string strTimeLeft() const { return strAikaaJaljella; }
    float getTimeLeft() const { return aikaaJaljella; }
    std::string strHP() const;
    std::string strTurbo() const;
    std::string strEnemy() const;
    std::string strWave() const;
    std::string strNextPerk() const;
    std::string getTargetPlaceName() const;
    std::string strTotalJobs() const;
    std::string strRank() const;
    std::string strSpecs() const;
    std::string getAlaviite() const;
    std::string Ruksi(bool peruste) const;
    std::string myAscii(const std::string& merkki, int maara) const;
    int getCurrentMoneyBags() const { return moneyBagsCollected; }
    // The same counter as getCurrentMoneyBags: one collected bag counts as one robbery.
    int nRobberies() const { return moneyBagsCollected; }
    int getCurrentMoneyBagLocations() const { return moneyBagLocations; }
    int getBullets() const { return bulletsShot; }
    // The same fraction as getTurboPercent, so a change to the meter or its maximum moves both
    // bars.
    float getPerkPercent() const { return boostMeter / boostMeterMax; }
    // A toggle, not a setter: a second call switches it back.
    void setDebugging() { debugging = !debugging; }
    // Stores the flag and touches neither the cameras nor the HUD handle; EnterPhotoMode and
    // ExitPhotoMode are separate operations.
    void SetPhotoMode(bool status) { photoModeOn = status; }
    bool isPhotoMode() const { return photoModeOn; }
    void setFireBullets(bool status) { fieryBullets = status; }
    bool getFireBullets() const { return fieryBullets; }
    const eng::MaterialPtr& getDamageMat() const { return damageMat; }
    float getNPCFireRate() const { return NPCFireRate; }
    float getHelicopterFireRate() const { return helicopterFireRate; }

    // ---- Experience (game_manager_experience.cpp) ----
    void ExpSystem();
    // The experience kept in the settings store, which the crib levels are read from.
    int storedExperience() const;
    int getXPStep(int i) const;
    int NeededXP(const std::string& mapName) const;
    // Gives 1, 0 or -1: for 7 and 3 it is 1 - 0 = 1, for 3 and 7 it is 0 - 1 = -1. Comparing
    // avoids the overflow that a - b can have with large values. It does not suit std::sort as a
    // predicate, since -1 would also count as true.
    static int SortByNumber(int a, int b) { return (a > b) - (a < b); }
    int getPreviousXPStep() const;
    int getNextXPStep() const;
    std::string getXPStepName(int step) const;
    float getXpPercent() const;
    float getRelativeXpPercent() const;
    float getXpAnimPercent() const { return 0; }
    std::string strXp() const { return ""; }
    int getThisRoundExperience() const;

    // ---- Getaway rules (game_manager_getaway.cpp, game_manager_payout.cpp) ----
    static void reShuffle(std::vector<eng::GameObject*>& items);
    void MoneyBagCount(int amount);
    // A new list on each call, so a caller may shuffle or shorten it freely. Its raw pointers do
    // not notice when an object is destroyed, so use them at once or keep handles instead.
    std::vector<eng::GameObject*> getReadyRobberySpots() const;
    eng::GameObject* getRandomRobberySpot() const;
    int nRobberySpotsInUse() const;
    void targetRobbed(eng::GameObject* spot);
    // The live list, not a copy. It can change while a caller holds the reference, and the handles
    // in it can read empty, so test each one in a loop.
    const std::vector<eng::Handle<eng::GameObject>>& getRobberySpot() const { return robberyStart; }
    const std::vector<eng::Handle<MoneySpawnpoint>>& getRobberyScript() const { return robberyStartScript; }
    void setMaxActiveRobberies(int amount) { maxActiveRobberies = amount; }
    int getMaxActiveRobberies() const { return maxActiveRobberies; }
    void GetawayStart(const std::string& lahtopiste, int crewAmount);
    eng::GameObject* SelectRandomFromDistance(float minDist, float maxDist) const;
    void heistGoalReach(eng::GameObject* destination);
    void MoneyLoseColor();
    void ResetCol() { lostChaseMoney = false; }
    float getTimeBarSize() const;
    void GetawayEnd(bool success);
    void KillSurroundings(eng::Vector3 pos, float radius, const std::string& tagi, int particleSize);
    void RewardPlayer(int arvo);
    void GotMoney(int money);
    void MoneyUp();
    void myGUIString(int size, const std::string& teksti, eng::Vector3 pos, bool colorRandom, bool colorFlicker);
    // Runs RewardItem directly, so the reward is given before this returns.
    void PreRewardItem() { RewardItem(); }
    void RewardItem();
    int MultiplierBonari() const;
    int AnimatedMultiplierBonari() const;
    int getRatio();
    int getTotalLoss() const;
    std::string getTotalLossString() const;
    // Also true with no locations at all, since 0 >= 0. A caller that means "there were bags and
    // all are taken" has to check moneyBagLocations as well.
    bool AllBagsCollected() const { return moneyBagsCollected >= moneyBagLocations; }
    void SecretFound();
    void addBonusXP(int luku);
    void setCurrentTarget(eng::Vector3 p);
    // Builds the vector and calls the overload above, so a change to how a target is set belongs
    // there alone.
    void setCurrentTarget(float x, float y, float z) { setCurrentTarget(eng::Vector3(x, y, z)); }
    void TimerSet(float duration);
    int getCrewCount() const { return crewOnBoard; }
    // Starts from robberyValue, not robberyBaseValue, and rises with each bag: with the defaults,
    // three bags give 2000 + 3 * 1000 = 5000.
    int getCurrentRobberyValue() const { return robberyValue + moneyBagsCollected * plusValuePerBag; }
    eng::Vector3 palautusPiste() const;
    // Reports the flag and does not compare timerUntil with the clock, so a timer that has run out
    // still counts as working until the flag is cleared.
    bool TimerWorking() const { return timerWorking; }
    bool getHeistEnd() const { return heistEnd; }
    // Clears healthBonus whichever value is passed, so calling it with false also drops a waiting
    // health bonus.
    void setHeistEnd(bool on) {
        heistEnd = on;
        healthBonus = false;
    }
    // The stored multiplier is a whole number that starts at 0, and a product with it is then 0 as
    // well.
    float getMultiplier() const { return static_cast<float>(moneyMultiplier); }
    int getFallDamage() const { return fallDamage; }
    void setFallDamage(int amount) { fallDamage = amount; }
    void setEscapeBonus(float bonus) { escapeBonus = bonus; }
    void Lukitse(bool on) { lukko = on; }
    void DebugRobberySpots() {}

    // ---- Map records and journey log (game_manager_maps.cpp) ----
    void LoadMapData() {}
    void SaveMapData() {}
    void LoadJourneyData() {}
    void SaveJourneyData() {}
    void UnlockAllMaps() {}
    // Counts the names in mapNames and not the loaded records, so it gives 5 even while `maps` is
    // empty.
    int getMapCount() const { return static_cast<int>(mapNames.size()); }
    int getMapUnlockCount() const;
    bool isMapUnlocked(const std::string&) const { return true; }
    bool isNextLevelUnlocked() const { return true; }
    bool allMapsUnlocked() const { return true; }
    void UnlockMap(const std::string& mapName);
    void CheckMapUnlocks() const;
    std::string getMapNickname(const std::string& mapName) const;
    std::string getNextMapName(const std::string& previous, bool next) const;
    std::string getMapStats(const std::string& mapName) const;
    std::string getMapData(const std::string& nimeke) const;
    bool getCompleteStatus(const std::string& mapName) const;
    bool getSecretStatus(const std::string& mapName) const;
    void SpecialTaskDone(const std::string& mapname, int taskID);
    bool isSpecialAchieved(const std::string& mapName, int myIndex) const;
    void UpdateMileage(int meters);
    int nTotalDistance() const;
    // Judged by the stored robbery record of the "tutorial" map, independent of the tutorialDone
    // flag that isTutorialDone reads.
    bool isTutorialBasicsDone() const { return getRobberyRecord("tutorial") > 0; }
    bool isTutorialDone() const { return tutorialDone; }
    void TutorialDone() { tutorialDone = true; }
    bool nextLevelNowUnlocked() const { return !nextLevelUnlockedAtStart; }
    int getRobberyTotal(const std::string& mapName) const;
    int getRobberyRecord(const std::string& mapName) const;
    int getMoneyRecord(const std::string& mapName) const;
    float getFastestClearTime(const std::string& mapName) const;
    float getTimeRecord(const std::string& mapName) const;
    // Despite the name an equal value passes: a total of 10 satisfies a limit of 10. The record
    // and money tests below compare the same way, which matters when a goal is worded as "more
    // than".
    bool isRobberyTotalHigherThan(const std::string& n, int v) const { return getRobberyTotal(n) >= v; }
    bool isRobberyRecordHigherThan(const std::string& n, int v) const { return getRobberyRecord(n) >= v; }
    bool isMoneyRecordHigherThan(const std::string& n, int v) const { return getMoneyRecord(n) >= v; }
    // An equal time passes here too: a clear in exactly v counts as fast enough.
    bool isFastestClearTimeLowerThan(const std::string& n, float v) const { return v >= getFastestClearTime(n); }
    // Runs the other way from the clear time, as a longer time is the better one: the record has
    // to be at least v.
    bool isTimeRecordHigherThan(const std::string& n, float v) const { return v <= getTimeRecord(n); }
    std::string getJourneyData() const { return MyJourneyBook.getData(); }

    // ---- Waves, alerts and the arrest meter (game_manager_waves.cpp) ----
    void WaveUp();
    void WaveUp(int difficulty);
    // DriveThroughBonus calls this on a burst once the round has enough money, without asking
    // whether a chase is already on. Calls during a running chase therefore have to be expected.
    void AlertCops();
    void AlertRaiders();
    void AlertHelicopters(bool overrideWave);
    void RetreatHelicopters();
    void HelicopterOnSight(bool onSight) { helicopterNearPlayer = onSight; }
    // Tells whether the helicopter is near the player, a different flag from isHelicopterAlerted,
    // which tells whether helicopters have been called at all.
    bool isHelicopterOnSight() const { return helicopterNearPlayer; }
    bool isHelicopterAlerted() const { return helicopters; }
    float getHelicopterDuration() const { return helicopterDuration; }
    // Null while there is no helicopter, even if the alert flag is set, so test the result before
    // using it.
    eng::GameObject* getHelicopter() const { return enemyHelicopter.get(); }
    // Looks at the police flag only; raiders or helicopters alone do not count as a chase here.
    bool getChaseStatus() const { return cops; }
    bool getRaidersStatus() const { return raiders; }
    int getCurrentWave() const { return currentWave; }
    void PoliceArresting(bool arresting);
    float getPoliceArrestPercent() const;
    // Counts without checking the cap, so a spawner has to ask maxEnemyCountReached first. Each
    // birth needs its matching death, or the count stays high and blocks later spawns.
    void EnemyBirth() { ++currentEnemies; }
    void EnemyDeath();
    bool maxEnemyCountReached() const { return currentEnemies >= maxEnemies; }
    // Like EnemyBirth this does not check the limit; ask ObstaclesAtMax before placing one.
    void MoreObstacles() { ++currentObstacles; }
    bool ObstaclesAtMax() const { return currentObstacles >= maxObstacles; }
    // Puts a goal enemy 3 m above a ready roadblock spot.
    void Roadblock(eng::Transform* myParent);
    int getEnemyHP(int tier) const;
    eng::GameObject* getEnemyBullet(int kind) const;
    eng::GameObject* getEnemyBullet() const { return getEnemyBullet(currentEnemyBullet); }
    eng::GameObject* getEnemyDamage() const;
    eng::GameObject* getHelicopterBullet() const;
    void setDifficulty();
    int getDifficulty() const { return difficulty; }
    void MoneyLoss(int loss);
    void percentualMoneyLoss(float fraction);
    void CreateHelicopter();
    void CreateDrone(eng::GameObject* master);
    void CreateHelper();
    void CountEnemies();

    // ---- Camera and compass (game_manager_camera.cpp) ----
    void RegisterChaseCamera(eng::GameObject* camera);
    // Returns the camera's game object, not its Transform as the name suggests, and null when no
    // chase camera is held.
    eng::GameObject* getChaseCameraTransform() const { return tChaseCamera.get(); }
    eng::Camera* getChaseCamera() const;
    eng::Camera* getCamera() const;
    void setCameraDist(float metres) { cameraDist = metres; }
    float getCameraDist();
    void setCameraAngle(float angle);
    float getCameraAngle() const { return cameraAngle; }
    void CameraSetting(int setting);
    int getCameraSetting() const { return cameraSetting; }
    void setThirdPersonMode(bool on);
    bool getThirdPersonMode() const { return thirdPersonMode; }
    void ScreenShake(int power);
    // The number of arguments chooses the overload. A single float goes to the int version above
    // and loses its fraction: 2.5 becomes 2.
    void ScreenShake(float power, float duration);
    void Compass(bool on);
    // The argument's type chooses the overload: Compass(true) switches the compass, Compass(1)
    // steps to the next mode. The sum is passed on as it is, so a step of 1 from mode 2 hands 3 to
    // setCompassDir.
    void Compass(int step) { setCompassDir(currentCompassDir + step); }
    void setCompassDir(int mode);
    bool isCompassActive() const { return currentCompass; }
    int getCompassDir() const { return currentCompassDir; }
    std::string strCompassDir() const;
    float getUICompassAngle();
    void setCurrentDist(float metres) { curDist = metres; }
    float getCurrentDist() const { return curDist; }
    void setCurrentDistText(const std::string& text) { currentDistText = text; }
    // Blank while the timer is working, though the stored text is kept and shows again afterwards.
    // It returns a copy, since the blank case has no field to refer to.
    std::string getCurrentDistText() const { return timerWorking ? std::string() : currentDistText; }
    // The compass label: the place the compass points at, upper-cased (game_manager_compass.cpp).
    std::string getTargetPlaceNameClean() const;

    // ---- Photo mode, aim, paints and small accessors (game_manager_photo.cpp,
    // game_manager_paints.cpp) ----
    void EnterPhotoMode();
    void ExitPhotoMode();
    void TakePhoto(bool taking) { isTakingPhoto = taking; }
    bool takingPhoto() const { return isTakingPhoto; }
    // The two axes are stored together, so a reader does not see a new X beside an old Y.
    void PlayerAim(float x, float y) {
        playerAimX = x;
        playerAimY = y;
    }
    // The argument is ignored, here and for Y: there is one stored aim, whichever number is
    // passed.
    float getPlayerAimX(int) const { return playerAimX; }
    float getPlayerAimY(int) const { return playerAimY; }
    void PlayerMouseAim(eng::Vector3 aim) { playerMouseAim = aim; }
    eng::Vector3 getPlayerMouseAim() const { return playerMouseAim; }
    // Stores the point and marks it as a hit in one step, so getMouseHit is true whenever a point
    // has been given this way.
    void setMouseHit(eng::Vector3 point) {
        mouseHitPoint = point;
        mouseHit = true;
    }
    // Resets the point whichever value is passed. After setMouseHit(true) there is a hit at the
    // origin, so code that knows the point has to use the overload above.
    void setMouseHit(bool hit) {
        mouseHit = hit;
        mouseHitPoint = eng::Vector3();
    }
    eng::Vector3 getMouseHitPoint() const { return mouseHitPoint; }
    bool getMouseHit() const { return mouseHit; }
    int getTextureCount() const;
    eng::TexturePtr getTexture(int paint) const;
    int getOriginalPaint(int carId) const;
    eng::TexturePtr getOriginalTexture(int carId) const;
    eng::TexturePtr getPlayerTexture();
    eng::TexturePtr getRandomTexture() const;
    eng::TexturePtr getRandomHumanTexture() const;
    eng::TexturePtr getRandomHumanRobberTexture() const;
    eng::TexturePtr getRandomCopTexture() const;
    eng::GameObject* MeshOnlyFromVehiclePrefab(int carId);
    const std::string& getPlayerName() const { return playerName; }
    std::string getCurrentLevelSelection();
    bool isTestLevel() const { return false; }
    // Judges the scene name it is given and reads no round state, so it can be called without a
    // round object. The overload without an argument does not use this test and returns false.
    static bool isTestLevel(const std::string& sceneName) { return sceneName == "testdrive" || sceneName == "arena"; }
    bool isTutorial() const { return false; }
    // Takes its text by value, so it works on a copy and the caller's string is unchanged.
    static std::string ToTitleCase(std::string text);
    void setSteamStatus(bool ready) { steamStatus = ready; }
    bool isSteamReady() const { return steamStatus; }
    void SelectionDone(bool done);
    bool isSelectionDone() const { return selectionDone; }
    void WaitForAnimations(bool waiting) { waitingAnimations = waiting; }
    bool getWaitingStatus() const { return waitingAnimations; }
    void ScreenShot() { ++sshotindex; }
    void RobbersOnTheRun(bool running) { robbersOnTheRun = running; }
    bool areRobbersOnTheRun() const { return robbersOnTheRun; }
    void Analytiikka() {}
    void SetTrajectory(float);
    void DeveloperCheat();
    // The tutorial's controller holds its own pause; the game's pause waits for its end.
    static void SetTutorialPause(bool on);

private:
    // What the round object asks of the input layer and the tutorial.
    static bool inputManagerExists();
    // Static helpers need no round state, and keeping them behind plain declarations spares the
    // users of this header the input layer's own includes.
    static bool cancelPressed();
    static float brakeReverseValue();
    static bool continueInputGiven();
    static bool tutorialPaused();
    static void moveListener(eng::GameObject* from, eng::GameObject* to);
    // Finds the car's physics body; the body code lives with the physics queries.
    void cachePlayerBody(eng::GameObject* car);
};
