// What scene data may set on the round object's template, what the headless runner can
// print, and the operations that messages and timed calls reach.
#include "engine/core/register.h"
#include "engine/render/codecs.h"
#include "game/GameManager.h"

using GM = GameManager;

// Binds text names to members of GameManager through one chainable object: field for data, op for
// methods, and readout for the two experience figures. The strings are the contract. The compiler
// checks the member pointers but not the names, so renaming a string breaks whatever data or
// message uses the old one. The cast on WaveUp picks its overload without arguments. Several
// fields hold a template value only until GameStart resets them, so a change to the template may
// not show in play.
REGISTER_COMPONENT(GameManager) {
    // Round state and clocks.
    t.field("currentPhase", &GM::currentPhase).field("prevPhase", &GM::prevPhase);
    // GameStart clears gameOver and win together. Home sets win just before it calls GameOver, so
    // win says how a round ended only once gameOver is true.
    t.field("gameStarted", &GM::gameStarted).field("gameOver", &GM::gameOver).field("win", &GM::win);
    // RestartEnabled raises restart once per finished round. GameOver stamps gameOverTime only
    // while cops is set, and Abort puts it back to 0.
    t.field("restart", &GM::restart).field("restartDelay", &GM::restartDelay).field("gameOverTime", &GM::gameOverTime);
    // While loadingDone is false GameStart returns early without starting a round. With
    // omegaManMode on, getTotalReward pays 0.
    t.field("loadingDone", &GM::loadingDone).field("omegaManMode", &GM::omegaManMode);
    t.field("debugNoCops", &GM::debugNoCops).field("doDebug", &GM::doDebug);
    // The constructor gives the first main map's board and GameStart replaces it by scene name, so
    // a template value does not outlast a round start.
    t.field("currentLeaderboardCode", &GM::currentLeaderboardCode);
    // GameStart zeroes wholeTime and chaseTime, while bestTime is replaced in Load when a stored
    // best exists.
    t.field("wholeTime", &GM::wholeTime).field("chaseTime", &GM::chaseTime).field("bestTime", &GM::bestTime);
    t.field("beingDeadDuration", &GM::beingDeadDuration);
    // Pause and time scale.
    t.field("isPaused", &GM::isPaused).field("unpausing", &GM::unpausing).field("pausingDelay", &GM::pausingDelay);
    t.field("regularTimeScale", &GM::regularTimeScale).field("bulletTimeScale", &GM::bulletTimeScale);
    t.field("currentTimeScale", &GM::currentTimeScale).field("bulletTime", &GM::bulletTime);
    // Waves and enemies.
    t.field("cops", &GM::cops).field("raiders", &GM::raiders).field("helicopters", &GM::helicopters);
    // GameStart sets currentWave to 1, maxEnemies to 2 and maxObstacles to 0, whatever the
    // template holds.
    t.field("currentWave", &GM::currentWave).field("maxEnemies", &GM::maxEnemies).field("maxObstacles", &GM::maxObstacles);
    // RealGameOver adds thisRoundEnemyDeaths to the lifetime total and then zeroes it, so read the
    // round's figure before the results are taken.
    t.field("currentEnemies", &GM::currentEnemies).field("thisRoundEnemyDeaths", &GM::thisRoundEnemyDeaths);
    t.field("limitMaxEnemies", &GM::limitMaxEnemies).field("limitMaxObstacles", &GM::limitMaxObstacles);
    t.field("NPCFireRate", &GM::NPCFireRate).field("extraDelay", &GM::extraDelay);
    t.field("lightHitpoints", &GM::lightHitpoints).field("mediumHitpoints", &GM::mediumHitpoints);
    t.field("heavyHitpoints", &GM::heavyHitpoints);
    t.field("enemyBullets", &GM::enemyBullets).field("enemyDamage", &GM::enemyDamage);
    t.field("helicopterBullets", &GM::helicopterBullets).field("waveUpSFX", &GM::waveUpSFX);
    t.field("helicopterPrefab", &GM::helicopterPrefab).field("helperPrefab", &GM::helperPrefab).field("drone", &GM::drone);
    // Player, turbo and continue.
    t.field("player", &GM::player).field("vehicles", &GM::vehicles).field("reBirth", &GM::reBirth);
    t.field("playerSpawnspots", &GM::playerSpawnspots);
    t.field("currentHitpoints", &GM::currentHitpoints).field("thisRoundPlayerDamage", &GM::thisRoundPlayerDamage);
    // strTurbo divides boostMeter by boostMeterMax and shows an empty gauge when the maximum is 0.
    t.field("boostMeter", &GM::boostMeter).field("boostMeterMax", &GM::boostMeterMax);
    t.field("boostRecoverSpeed", &GM::boostRecoverSpeed).field("turboBoost", &GM::turboBoost);
    t.field("usingTurbo", &GM::usingTurbo).field("frictionFactor", &GM::frictionFactor);
    t.field("extraLife", &GM::extraLife).field("extraLifeUsed", &GM::extraLifeUsed);
    t.field("prepareContinueInProgress", &GM::prepareContinueInProgress);
    // Camera, photo mode and paints.
    t.field("cameraDist", &GM::cameraDist).field("cameraAngle", &GM::cameraAngle);
    t.field("photoModeHUDPrefab", &GM::photoModeHUDPrefab).field("originalPaint", &GM::originalPaint);
    t.field("cameraSetting", &GM::cameraSetting).field("thirdPersonMode", &GM::thirdPersonMode);
    t.field("currentCompass", &GM::currentCompass).field("currentCompassDir", &GM::currentCompassDir);
    t.field("vehiclePaints", &GM::vehiclePaints).field("copPaints", &GM::copPaints);
    t.field("humanPaints", &GM::humanPaints).field("humanRobberPaints", &GM::humanRobberPaints);
    // Getaway rules.
    t.field("currentMoney", &GM::currentMoney).field("moneyOnBoard", &GM::moneyOnBoard);
    // GameStart copies robberyBaseValue into robberyValue, so a new base value takes effect at the
    // next round start.
    t.field("moneyBagsCollected", &GM::moneyBagsCollected).field("robberyBaseValue", &GM::robberyBaseValue);
    t.field("plusValuePerBag", &GM::plusValuePerBag).field("maxActiveRobberies", &GM::maxActiveRobberies);
    // GameStart makes an instance of valotorniHelper only in third-person mode, and skips it when
    // the field is empty.
    t.field("heistGoalPrefab", &GM::heistGoalPrefab).field("valotorniHelper", &GM::valotorniHelper);
    t.field("bonusTable", &GM::bonusTable).field("shoutPrefix", &GM::shoutPrefix);
    t.field("shoutSuffix", &GM::shoutSuffix).field("thanksSuffix", &GM::thanksSuffix);
    t.field("gainMoneySFX", &GM::gainMoneySFX).field("spendMoneySFX", &GM::spendMoneySFX);
    t.field("playerCarPopulated", &GM::playerCarPopulated).field("robbersOnTheRun", &GM::robbersOnTheRun);
    t.field("crewOnBoard", &GM::crewOnBoard).field("moneyBagLocations", &GM::moneyBagLocations);
    // GameStart zeroes moneyMultiplier, which the HUD shows as 1x. A currentTarget of at most one
    // character makes getTargetPlaceName show the job count instead of a place.
    t.field("moneyMultiplier", &GM::moneyMultiplier).field("currentTarget", &GM::currentTarget);
    t.field("lastHeistStartpoint", &GM::lastHeistStartpoint).field("heistGoal", &GM::heistGoal);
    t.field("lyhinAika", &GM::lyhinAika).field("tavoiteAika", &GM::tavoiteAika).field("helpotus", &GM::helpotus);
    t.field("aikaaJaljella", &GM::aikaaJaljella).field("strAikaaJaljella", &GM::strAikaaJaljella);
    t.field("moneyLossRate", &GM::moneyLossRate).field("lossStep", &GM::lossStep);
    t.field("minChaseMoney", &GM::minChaseMoney).field("timeBonusTextDuration", &GM::timeBonusTextDuration);
    t.field("secretsFound", &GM::secretsFound).field("bonusXP", &GM::bonusXP);
    // Results and records.
    t.field("stashMoney", &GM::stashMoney).field("thisRoundScore", &GM::thisRoundScore);
    t.field("mapNames", &GM::mapNames).field("mapNicknames", &GM::mapNicknames);
    t.field("XPSteps", &GM::XPSteps).field("XPMapNames", &GM::XPMapNames);
    // Templates other subsystems read.
    t.field("headlight", &GM::headlight).field("gunHeatUp", &GM::gunHeatUp).field("gunCoolDown", &GM::gunCoolDown);
    t.field("shockwave", &GM::shockwave).field("flameBullet", &GM::flameBullet).field("damageMat", &GM::damageMat);
    t.field("mouseOverCursor", &GM::mouseOverCursor).field("debugItem", &GM::debugItem);

    t.op("GameStart", &GM::GameStart).op("GameOver", &GM::GameOver).op("Home", &GM::Home).op("Abort", &GM::Abort);
    // RetryPressed only resets the phase, while ExitMap also clears gameStarted. RestartEnabled
    // does nothing before the round is over.
    t.op("RetryPressed", &GM::RetryPressed).op("ExitMap", &GM::ExitMap).op("RestartEnabled", &GM::RestartEnabled);
    // LoadingDone takes a bool, so a message that reaches it has to carry the new state. Sending
    // the same state twice has no effect.
    t.op("LoadingDone", &GM::LoadingDone).op("ToggleOmegaMan", &GM::ToggleOmegaMan);
    t.op("Pause", &GM::Pause).op("ForceUnPause", &GM::ForceUnPause);
    t.op("BulletTime", &GM::BulletTime).op("BulletTimeStop", &GM::BulletTimeStop);
    t.op("PrepareContinue", &GM::PrepareContinue).op("KillPlayer", &GM::KillPlayer).op("CarCrash", &GM::CarCrash);
    t.op("RewardPlayer", &GM::RewardPlayer).op("PreRewardItem", &GM::PreRewardItem).op("ResetCol", &GM::ResetCol);
    t.op("MoneyUp", &GM::MoneyUp).op("SecretFound", &GM::SecretFound);
    // What the garage and the menus ask of the round object by name.
    t.op("WaveUp", static_cast<void (GM::*)()>(&GM::WaveUp)).op("CreateHelicopter", &GM::CreateHelicopter);
    t.op("CreateHelper", &GM::CreateHelper).op("CreateDrone", &GM::CreateDrone);
    // Delete empties the bank and the best time and saves at once, so nothing is left to undo it.
    t.op("UpdateMileage", &GM::UpdateMileage).op("CameraSetting", &GM::CameraSetting).op("Delete", &GM::Delete);
    t.op("AlertCops", &GM::AlertCops).op("AlertRaiders", &GM::AlertRaiders);
    t.op("RetreatHelicopters", &GM::RetreatHelicopters).op("CountEnemies", &GM::CountEnemies);
    t.op("EnterPhotoMode", &GM::EnterPhotoMode).op("ExitPhotoMode", &GM::ExitPhotoMode);
    // ViewResults settles the round: each call pays the reward into the bank and raises the
    // lifetime counters, so it belongs once to each round. GainMoney adds to the bank, while
    // SetMoney replaces the balance.
    t.op("ViewResults", &GM::ViewResults).op("GainMoney", &GM::GainMoney).op("SetMoney", &GM::SetMoney);
    // The name thisRoundExperience is bound to getThisRoundExperience, the same figure that
    // RealGameOver adds to the stored experience.
    t.readout("storedExperience", &GM::storedExperience).readout("thisRoundExperience", &GM::getThisRoundExperience);
    t.op("TurboBoost", &GM::TurboBoost).op("PlayerDrowned", &GM::PlayerDrowned).op("TimerDone", &GM::TimerDone);
}
