// The escalation of a round: alerts that wake the police, the raiders and the helicopter,
// the wave number with its enemy and roadblock allowances and enemy fire interval, enemy
// hit points by wave band, the arrest meter, and the helicopter, drone and sidekick cars.
#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/core/typeinfo.h"
#include "game/GameManager.h"
#include "game/MyDebug.h"
#include "presentation/SoundManager.h"
#include "weapons/ExplosionPooler.h"

using namespace eng;

namespace {
constexpr int kWaveEnemyJump = 10;          // enemies a jump to a robbed spot's wave allows at least
constexpr int kFireRateDropFromWave = 6;    // ordinary raises speed enemy fire from this wave on
constexpr float kFireRateStep = 0.04875f;
constexpr int kHelicopterAfterWave = 5;     // waves before the helicopter comes, plus the delay card
const Vector3 kHelicopterParking{1425, 777, 1623};

void playWaveUp(AudioClip* clip) {
    if (!clip) return;
    if (SoundManager* sound = SoundManager::Instance.get()) sound->PlaySingle(clip);
}

// The hit-point table's column for a wave: up to 9, 10 to 14, 15 to 19, 20 on.
size_t waveBand(int wave) { return wave >= 20 ? 3 : wave >= 15 ? 2 : wave >= 10 ? 1 : 0; }

// Gives null for an index outside the list, so an unfilled scene list must be expected by whoever
// asks.
GameObject* entry(const std::vector<TemplateRef>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(index)].get();
}

// The drone's brain belongs to the opponents code; it is told its master through its declared
// object field "myMaster", whatever its type.
void setMaster(GameObject* drone, GameObject* master) {
    const Name field("myMaster");
    for (Component* c : drone->components()) {
        const FieldInfo* info = c->type().findField(field);
        if (!info) continue;
        LoadContext ctx;
        // The field is filled through the scene loader's reference reader. This resolver ignores
        // the identifier it is given and always answers with the master, so the "master" text in
        // the JSON is a mere placeholder.
        ctx.resolve = [master](std::string_view) { return master; };
        std::string error;
        info->read(c, nlohmann::json{{"ref", "master"}}, ctx, error);
        // Steps the reader put off are run here, while the context and the captured master are
        // still alive.
        for (auto& later : ctx.deferred) later();
        return;
    }
    MyDebug::Log("drone without a master field");
}
}  // namespace

void GameManager::WaveUp() {
    playWaveUp(waveUpSFX);
    // Raised before the calls below, because AlertHelicopters and the fire interval test both read
    // the new wave number.
    ++currentWave;
    maxEnemies = std::min(limitMaxEnemies, maxEnemies + 1);
    maxObstacles = std::min(limitMaxObstacles, maxObstacles + 1);
    MyDebug::Log("CURRENT WAVE: ", currentWave, ", MAX ENEMIES: ", maxEnemies, ", MAX OBSTACLES: ", maxObstacles);
    if (!cops) AlertCops();
    // Called on every ordinary raise, also when the helicopter is already out: past the threshold
    // each wave adds 1 to helicopterDuration.
    AlertHelicopters(false);
    // NPCFireRate is an interval, so a smaller value means faster fire. Waves 6 to 9 take off four
    // steps, 0.195 in all, unless minNPCFireRate is reached first.
    if (currentWave >= kFireRateDropFromWave) NPCFireRate = std::max(minNPCFireRate, NPCFireRate - kFireRateStep);
}

// Jumps to a given wave but never back: in wave 12 a call with 8 leaves 12. Even then the
// roadblock allowance goes to its limit and the fire interval to its minimum.
void GameManager::WaveUp(int wave) {
    playWaveUp(waveUpSFX);
    currentWave = std::max(currentWave, wave);
    MyDebug::Log("CURRENT WAVE: ", currentWave);
    if (maxEnemies < kWaveEnemyJump) maxEnemies = kWaveEnemyJump;
    maxObstacles = limitMaxObstacles;
    NPCFireRate = minNPCFireRate;
    if (!cops) AlertCops();
    // Asked only when no helicopter is out, so unlike an ordinary raise this does not lengthen the
    // stay of one already flying.
    if (!helicopters) AlertHelicopters(false);
}

void GameManager::AlertCops() {
    // The cops test keeps a repeated alert from moving chaseStartTime, which would set the chase
    // time in Update back to zero.
    if (debugNoCops || cops || gameOver) return;
    currentPhase = GamePhase::Chase;
    MyDebug::Log("cops alerted.");
    chaseStartTime = Time::time();
    cops = true;
    if (SoundManager* sound = SoundManager::Instance.get()) sound->ChasePhase();
}

void GameManager::AlertRaiders() {
    if (raiders || gameOver) return;
    MyDebug::Log("raiders alerted.");
    raiders = true;
}

// The override sends the helicopter whatever the wave and leaves helicopterDuration alone.
void GameManager::AlertHelicopters(bool overrideWave) {
    if (overrideWave) {
        helicopters = true;
        MyDebug::Log("helicopters alerted.");
        return;
    }
    // With extraDelay 0 the first helicopter wave is 6; with 3 it is 9.
    if (currentWave > extraDelay + kHelicopterAfterWave) {
        helicopters = true;
        helicopterDuration += 1;
    }
}

// Lasts until the next alert: past the threshold, the next ordinary wave raise sends the
// helicopter out again.
void GameManager::RetreatHelicopters() {
    if (!helicopters) return;
    MyDebug::Log("helicopters retreat!");
    helicopters = false;
    helicopterNearPlayer = false;
}

void GameManager::PoliceArresting(bool arresting) {
    // Each call moves the meter by one whole step, so the time to an arrest depends on how often
    // this is called. With a maximum of 100, the arrest comes at 101, not at 100.
    catchMeter = std::max(0.0f, catchMeter + (arresting ? 1.0f : -1.0f));
    if (catchMeter > catchMeterMax) {
        MyDebug::Log("Its over. Player has been arrested by the police.");
        GameOver();
    }
}

float GameManager::getPoliceArrestPercent() const {
    if (catchMeter < 0 || catchMeterMax <= 0) return 0;
    return catchMeter / catchMeterMax;
}

void GameManager::EnemyDeath() {
    --currentEnemies;
    ++thisRoundEnemyDeaths;
}

// Any tier other than 1 or 2 uses the heavy table. Wave 12 is band 1, the second column; a table
// with a single entry gives that entry for every wave.
int GameManager::getEnemyHP(int tier) const {
    const std::vector<int>& table = tier == 1 ? lightHitpoints : tier == 2 ? mediumHitpoints : heavyHitpoints;
    if (table.empty()) return 1;
    // A short table from scene data gives its last band rather than reading past its end.
    return table[std::min(waveBand(currentWave), table.size() - 1)];
}

GameObject* GameManager::getEnemyBullet(int kind) const { return entry(enemyBullets, kind); }
GameObject* GameManager::getEnemyDamage() const { return entry(enemyDamage, 0); }
GameObject* GameManager::getHelicopterBullet() const { return entry(helicopterBullets, currentHelicopterBullet); }

// Takes no value but flips between 0 and 1; a difficulty above 1 goes to 0.
void GameManager::setDifficulty() {
    difficulty = difficulty <= 0 ? 1 : 0;
    MyDebug::Log("difficulty ", difficulty);
}

void GameManager::MoneyLoss(int loss) {
    if (gameOver) return;
    currentMoney = std::max(0, currentMoney - loss);
}

void GameManager::percentualMoneyLoss(float fraction) {
    if (gameOver) return;
    // The fraction is a share from 0 to 1: 0.25 of 1000 takes 250 and leaves 750. Rounding to
    // whole money means 0.25 of 1 takes nothing.
    currentMoney = std::max(0, currentMoney - Mathf::RoundToInt(static_cast<float>(currentMoney) * fraction));
}

void GameManager::CreateHelicopter() {
    GameObject* original = helicopterPrefab.get();
    if (!original) {
        MyDebug::Log("<color=#ff0000ff>helicopterPrefab missing</color>");
        return;
    }
    GameObject* copy = Instantiate(original, kHelicopterParking, Quaternion::identity());
    copy->setName("HELICOPTER");
    enemyHelicopter = copy;
}

void GameManager::CreateDrone(GameObject* master) {
    GameObject* original = drone.get();
    if (!original || !master) {
        MyDebug::Log("drone or its master missing");
        return;
    }
    // The offset is along the world axes, so the drone starts 20 above its master and 5 to the
    // side whichever way the master faces.
    const Vector3 at = master->transform()->position() + Vector3::up() * 20 + Vector3::right() * 5;
    setMaster(Instantiate(original, at, Quaternion::identity()), master);
}

void GameManager::CreateHelper() {
    ExplosionPooler* effects = ExplosionPooler::current.get();
    // The effects pool is a precondition for the helper as well: without it neither dust nor
    // sidekick appears. A pool that merely has no dust to give does not stop the helper.
    if (!effects) return;
    const Vector3 spot = getPlayerCurrentPos() + Vector3::up() * 5 + Vector3::right() * 2;
    if (GameObject* dust = effects->getDusty(1)) {
        dust->setName("tempPooledParticle");
        // Placed before it is activated, so the effect does not start at its former position.
        dust->transform()->setPosition(spot);
        dust->SetActive(true);
    }
    GameObject* original = helperPrefab.get();
    if (!original) return;
    const Transform* car = playerTransform.get();
    GameObject* helper = Instantiate(original, spot, car ? car->rotation() : Quaternion::identity());
    helper->setName("SIDEKICK_HELPER");
}

void GameManager::CountEnemies() {
    MyDebug::Log("enemies alive: ", currentEnemies);
    int n = 0;
    // Lists the tagged objects themselves, so the log shows whether the currentEnemies counter
    // agrees with the scene.
    for (GameObject* enemy : GameObject::FindGameObjectsWithTag(Name("Enemy"))) MyDebug::Log(++n, ": ", enemy->name());
}
