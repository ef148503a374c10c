// The round object's view of the player's car: the cached car, its spawn spot, the ring of
// recent positions, hit points and heal requests, and the calls that end the car.
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/GameManager.h"
#include "game/MyDebug.h"
#include "garage/UpgradeManager.h"

using namespace eng;

namespace {
constexpr float kRingScatter = 20;   // a fresh ring scatters within this many metres of the car
constexpr int kRingSpacing = 15;     // metres between places kept in the ring
// Stands in for the garage's figure when there is no UpgradeManager.
constexpr int kFallbackMaxHP = 5;
}  // namespace

void GameManager::CachePlayer(GameObject* car) {
    // A null car leaves the earlier one cached; RemoveCurrentPlayer is the way to clear it.
    if (!car) {
        MyDebug::Log("CachePlayer without a car");
        return;
    }
    player = car;
    cachePlayerBody(car);
    playerTransform = car->transform();
    // The ring starts as places scattered round the car, so early look-ups already find one.
    const Vector3 origin = car->transform()->position();
    // At least one place is kept even if playerPosHistory is zero or negative, so the ring is
    // never empty after this call.
    trackPositions.assign(static_cast<size_t>(playerPosHistory > 0 ? playerPosHistory : 1), Vector3());
    for (Vector3& p : trackPositions) {
        const float u = Random::value();
        const float v = Random::value();
        // Maps a random value from 0 to 1 onto -20 to 20 on each axis: 0.75 gives 10. The height
        // stays that of the car.
        p = origin + Vector3::right() * (u * 2 * kRingScatter - kRingScatter) +
            Vector3::forward() * (v * 2 * kRingScatter - kRingScatter);
    }
    const int size = static_cast<int>(trackPositions.size());
    // The indexes outlive a change of car, and a shorter new ring could leave them past its end.
    if (trackIndex >= size) trackIndex = 0;
    if (trackReturnIndex >= size) trackReturnIndex = 0;
}

void GameManager::CachePlayerSpawnSpot(Vector3 position, Quaternion rotation) {
    playerBirthSpot = position;
    playerBirthRot = rotation;
}

// The handles are cleared at once, so until the next CachePlayer getPlayerCurrentPos answers with
// the world origin. The ring of recent positions is kept.
void GameManager::RemoveCurrentPlayer() {
    if (GameObject* car = player.get()) Destroy(car);
    player.reset();
    playerRB.reset();
    playerTransform.reset();
}

void GameManager::RegisterSpawnspots(const std::vector<GameObject*>& spots) {
    playerSpawnspots.assign(spots.begin(), spots.end());
}

Vector3 GameManager::getPlayerCurrentPos() const {
    const Transform* t = playerTransform.get();
    return t ? t->position() : Vector3();
}

// The result is the distance moved since the previous call, not a speed per second, so it depends
// on how often this runs. Without a car both values stay as they were.
void GameManager::calculatePlayerVelocity() {
    const Transform* t = playerTransform.get();
    if (!t) return;
    playerVelocity = t->position() - playerPrevPos;
    playerPrevPos = t->position();
}

bool GameManager::tooClose(Vector3 position, const std::vector<Vector3>& positions, int radius) {
    // Compares squares: a radius of 15 gives 225. A place exactly 15 m away doesn't count as too
    // close.
    const float limit = static_cast<float>(radius) * static_cast<float>(radius);
    for (const Vector3& p : positions)
        if ((p - position).sqrMagnitude() < limit) return true;
    return false;
}

void GameManager::TrackPlayer(Vector3 position) {
    // A place is kept only if it lies at least 15 m from every one in the ring, so a car that
    // stands still or circles doesn't fill it with near copies. Once the ring is full, the oldest
    // place is overwritten.
    if (trackPositions.empty() || tooClose(position, trackPositions, kRingSpacing)) return;
    if (trackIndex < 0 || trackIndex >= static_cast<int>(trackPositions.size())) trackIndex = 0;
    trackPositions[static_cast<size_t>(trackIndex)] = position;
    trackIndex = (trackIndex + 1) % static_cast<int>(trackPositions.size());
}

// Reading has its own index, separate from writing. Repeated calls walk through the ring one by
// one, so the place returned isn't necessarily the newest.
Vector3 GameManager::getPlayerRecentPos() {
    if (trackPositions.empty()) return Vector3();
    if (trackReturnIndex < 0 || trackReturnIndex >= static_cast<int>(trackPositions.size())) trackReturnIndex = 0;
    const Vector3 p = trackPositions[static_cast<size_t>(trackReturnIndex)];
    trackReturnIndex = (trackReturnIndex + 1) % static_cast<int>(trackPositions.size());
    return p;
}

// Zero or less becomes 0.1, because the shortest time of a getaway is a distance divided by this
// speed.
void GameManager::SetTopSpeed(float metresPerSecond) { currentCarTopSpeed = metresPerSecond > 0 ? metresPerSecond : 0.1f; }

int GameManager::getVehicle(int playerNumber) {
    MyDebug::Log("getVehicle for player ", playerNumber);
    if (playerNumber < 0 || playerNumber >= static_cast<int>(chosenVehicles.size())) {
        MyDebug::Log("no such player slot, car 0");
        return 0;
    }
    // With a garage present the slot is overwritten by its current car before it is returned, so
    // the stored choice counts only without one.
    if (UpgradeManager* garage = UpgradeManager::Instance) chosenVehicles[static_cast<size_t>(playerNumber)] = garage->getMyCarID();
    MyDebug::Log("car id ", chosenVehicles[static_cast<size_t>(playerNumber)]);
    return chosenVehicles[static_cast<size_t>(playerNumber)];
}

void GameManager::KillPlayer() {
    if (gameOver) return;
    MyDebug::Log("Kill player via GM");
    // Only sends the message. The round isn't ended here, so the car has to answer to "Kill".
    if (GameObject* car = player.get()) car->SendMessage("Kill");
}

void GameManager::PlayerDrowned() {
    MyDebug::Log("Player drowned");
    // Just a note that the car drowned; unlike CarCrash, this doesn't call GameOver.
    playerDrowned = true;
}

void GameManager::CarCrash() {
    MyDebug::Log("Car crashed");
    GameOver();
}

void GameManager::PlayerShots() {
    ++bulletsShot;
    ScreenShake(0.22f, 0.19f);
}

void GameManager::UpdateChaseCamTarget(GameObject* target) {
    if (!thirdPersonMode || !target) return;
    // The camera rig is reached by message name, so renaming its handler would break the link
    // without a compile error.
    if (GameObject* rig = tChaseCameraRoot.get()) rig->SendMessage("VaihdaTarget", Value(target));
}

int GameManager::getCurrentMaxHP() const {
    if (UpgradeManager* garage = UpgradeManager::Instance) return garage->getBaseLevelHP() + garage->getExtraHP();
    return kFallbackMaxHP;
}

void GameManager::PlayerHealth(int hitpoints) {
    // The hurt flag set by ColorDamage is dropped here, on the first health report after its time
    // has run out.
    if (Time::time() > playerLastHurt) playerHurt = false;
    const int most = getCurrentMaxHP();
    // Limited at the top only; a negative value is stored as it is.
    currentHitpoints = hitpoints > most ? most : hitpoints;
}

float GameManager::getHealthPercent() const {
    const int most = getCurrentMaxHP();
    // The casts keep the fraction, 3 of 5 giving 0.6, where an integer division would give 0. A
    // maximum of zero gives 0 instead of dividing.
    return most > 0 ? static_cast<float>(currentHitpoints) / static_cast<float>(most) : 0.0f;
}

std::string GameManager::strHealth() const { return str(currentHitpoints, "/", getCurrentMaxHP()); }

// Another hit restarts the delay from now, so the hurt state lasts until the latest hit has worn
// off.
void GameManager::ColorDamage() {
    playerHurt = true;
    playerLastHurt = Time::time() + playerHurtColorDelay;
}

void GameManager::setPointHeal(bool on, int amount) {
    pointHeal = on;
    healthBonusPoint = amount;
}
