// The heist rules of the round object: the level's spots and destinations, the start of a
// getaway with its destination and target time, the countdown, the overtime loss and the
// delivery at the goal.
#include <cmath>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/queries.h"
#include "game/GameManager.h"
#include "game/LocalizationManager.h"
#include "game/MoneySpawnpoint.h"
#include "game/MyDebug.h"
#include "game/MyName.h"
#include "garage/UpgradeManager.h"
#include "presentation/SoundManager.h"
#include "weapons/ExplosionPooler.h"

using namespace eng;

namespace {
// Achievement ids of the game services.
constexpr const char* kGetawayAchievement = "achievement_getaway";
constexpr const char* kFourInAMinuteAchievement = "achievement_four_robberies_in_a_minute";

// Distance bands a destination is sought in, nearest first.
constexpr float kBands[][2] = {{80, 500}, {40, 1500}, {20, 3500}};

// Without a LocalizationManager the text is "...", so the speed bonus line still has something to
// show.
std::string translate(std::string_view key) {
    const LocalizationManager* texts = LocalizationManager::Instance.get();
    return texts ? texts->getTranslation(key) : "...";
}

// A null effect is skipped, so callers can pass on whatever the pool returned. The effect is moved
// before it is activated, otherwise it would start at the place of its last use.
void placePooled(GameObject* effect, Vector3 at) {
    if (!effect) return;
    effect->transform()->setPosition(at);
    effect->SetActive(true);
}
}  // namespace

// Each place swaps with itself or a later one, which gives every order the same chance.
// Random::Range excludes its upper bound for integers: with 4 items and i = 2 it picks 2 or 3, so
// the index stays inside the vector.
void GameManager::reShuffle(std::vector<GameObject*>& items) {
    const int n = static_cast<int>(items.size());
    for (int i = 0; i < n; ++i) std::swap(items[static_cast<size_t>(i)], items[static_cast<size_t>(Random::Range(i, n))]);
}

void GameManager::MakeRobberyPairs() {
    robberyStart.clear();
    robberyStartScript.clear();
    robberyEnd.clear();
    std::vector<GameObject*> spots = GameObject::FindGameObjectsWithTag("ScoreSpawnpoint");
    if (spots.empty()) {
        Debug::Log("<color=#FF3300FF>no moneybag locations found...</color>");
        // The count is this level's: an earlier level's spots must not make this one unwinnable.
        moneyBagLocations = 0;
    } else {
        reShuffle(spots);
        // robberyStart and robberyStartScript run in parallel: the same index means the same spot.
        // A spot without a MoneySpawnpoint still adds a null entry, because leaving it out would
        // shift all later pairs.
        for (GameObject* spot : spots) {
            robberyStart.emplace_back(spot);
            robberyStartScript.emplace_back(spot->GetComponent<MoneySpawnpoint>());
        }
        // This also writes the count into the map's record and saves. The empty branch sets only
        // the field, so the record keeps its earlier count.
        MoneyBagCount(static_cast<int>(spots.size()));
    }
    for (GameObject* destination : GameObject::FindGameObjectsWithTag("Finish")) robberyEnd.emplace_back(destination);
    if (robberyEnd.empty()) Debug::Log("<color=#FF3300FF>no robbery destinations found...</color>");
}

// A scene without a record in maps still gets its count in moneyBagLocations, the value that
// decides when the last bag is delivered.
void GameManager::MoneyBagCount(int amount) {
    moneyBagLocations = amount;
    auto it = maps.find(SceneManager::activeSceneName());
    if (it != maps.end()) it->second.MoneyBagCount(amount);
    Save();
}

int GameManager::nRobberySpotsInUse() const {
    int n = 0;
    for (const auto& s : robberyStartScript)
        if (const MoneySpawnpoint* spot = s.get(); spot && spot->occupied) ++n;
    return n;
}

// Walks both parallel lists by index. An entry whose object or script is gone is skipped, so the
// pointers returned are not null at the time of the call.
std::vector<GameObject*> GameManager::getReadyRobberySpots() const {
    std::vector<GameObject*> ready;
    for (size_t i = 0; i < robberyStart.size() && i < robberyStartScript.size(); ++i) {
        const MoneySpawnpoint* spot = robberyStartScript[i].get();
        GameObject* object = robberyStart[i].get();
        if (spot && object && spot->isReady) ready.push_back(object);
    }
    return ready;
}

// Returns null when no spot is ready, which callers must expect.
GameObject* GameManager::getRandomRobberySpot() const {
    std::vector<GameObject*> ready = getReadyRobberySpots();
    return ready.empty() ? nullptr : ready[static_cast<size_t>(Random::Range(0, static_cast<int>(ready.size())))];
}

// Removes the same index from both lists to keep them parallel. It returns right after erasing,
// since the positions behind it have moved. moneyBagLocations is left alone: it counts the level's
// spots, not those remaining.
void GameManager::targetRobbed(GameObject* spot) {
    for (size_t i = 0; i < robberyStart.size(); ++i)
        if (robberyStart[i].get() == spot) {
            robberyStart.erase(robberyStart.begin() + static_cast<std::ptrdiff_t>(i));
            if (i < robberyStartScript.size())
                robberyStartScript.erase(robberyStartScript.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

// Compares squared distances, which spares a root: the band 80 to 500 becomes 6400 to 250000. Both
// ends count as inside, and height is part of the distance. Returns null when no destination fits.
GameObject* GameManager::SelectRandomFromDistance(float minDist, float maxDist) const {
    const Vector3 car = getPlayerCurrentPos();
    std::vector<GameObject*> candidates;
    for (const auto& d : robberyEnd) {
        GameObject* destination = d.get();
        if (!destination) continue;
        const float d2 = (destination->transform()->position() - car).sqrMagnitude();
        if (d2 >= minDist * minDist && d2 <= maxDist * maxDist) candidates.push_back(destination);
    }
    if (candidates.empty()) return nullptr;
    return candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
}

// Called when a getaway starts, not on arrival. It takes the chosen destination out of robberyEnd
// so that it can't be drawn twice, and clears its tag so that a search for "Finish" no longer
// finds it. The pointer must not be null.
void GameManager::heistGoalReach(GameObject* destination) {
    destination->setTag("Untagged");
    for (size_t i = 0; i < robberyEnd.size(); ++i)
        if (robberyEnd[i].get() == destination) {
            robberyEnd.erase(robberyEnd.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

void GameManager::GetawayStart(const std::string& lahtopiste, int crewAmount) {
    // Stored before the guard, so the start point is updated even when a crew is already aboard
    // and the rest of the call is ignored.
    lastHeistStartpoint = lahtopiste;
    if (playerCarPopulated) return;
    playerCarPopulated = true;
    timeBonus = false;
    TimerSet(0.3f);
    crewOnBoard = crewAmount;
    // The pay grows with the bags already delivered: with a robberyValue of 500, a plusValuePerBag
    // of 100 and 3 bags it is 800. MoneyUp raises the bag count only on delivery, so this bag
    // isn't counted yet.
    moneyOnBoard = robberyValue + moneyBagsCollected * plusValuePerBag;
    const Vector3 car = getPlayerCurrentPos();
    if (UpgradeManager* garage = UpgradeManager::Instance.get(); garage && garage->isItemActive(23))
        KillSurroundings(car, 10, "Enemy", 0);
    WaveUp();

    GameObject* goal = heistGoal.get();
    // The goal is sought in three steps: the stored one, an object of that name in the scene, then
    // a new copy of the prefab. The copy gets the same name so that a later search finds it.
    if (!goal) goal = GameObject::Find("HeistGoal");
    if (!goal)
        if (GameObject* original = heistGoalPrefab.get()) {
            goal = Instantiate(original);
            goal->setName("HeistGoal");
        }
    heistGoal = goal;

    GameObject* destination = nullptr;
    // The bands overlap, and a wider one is tried only when the nearer gave nothing. A destination
    // 60 m away misses the first band but fits the second; one 10 m away fits none. With no goal
    // object or no bags left, destination stays null.
    if (goal && moneyBagsCollected < moneyBagLocations)
        for (const auto& band : kBands)
            if ((destination = SelectRandomFromDistance(band[0], band[1]))) break;
    if (destination) {
        heistGoalReach(destination);
        goal->transform()->setPosition(destination->transform()->position());
        const MyName* place = destination->GetComponent<MyName>();
        currentTarget = place ? place->myName : "";
        // Extra seconds on top of the shortest time, 4 to 7 as the upper bound is excluded. For
        // 1000 m at a top speed of 50 the shortest time is 20, and with 5 extra the target is 25.
        helpotus = Random::Range(4, 8);
        linnuntie = (goal->transform()->position() - car).magnitude();
        if (currentCarTopSpeed > 0) lyhinAika = Mathf::RoundToEven(linnuntie / currentCarTopSpeed * 10) / 10;
        tavoiteAika = lyhinAika + static_cast<float>(helpotus);
        if (place && !gameOver)
            if (SoundManager* sound = SoundManager::Instance.get()) sound->GetawaySpeech(0);
    }
    heistStartTime = Time::time();
    if (ExplosionPooler* fx = ExplosionPooler::current.get()) placePooled(fx->getDusty(1), car);

    if (!destination) {
        // No destination left in reach: rather than carry the crew until the round ends,
        // it is paid where it boarded.
        Debug::Log("<color=#FF3300FF>no robbery destination in reach, the crew is paid at once</color>");
        // GetawayEnd returns at once unless playerCarPopulated is set, so this relies on the flag
        // having been raised at the top.
        GetawayEnd(true);
    }
}

void GameManager::CalculateTimeLeft() {
    const bool running = gameStarted && !gameOver && playerCarPopulated && !getPauseStatus();
    if (!running) {
        // With no getaway running only the text changes. The time fields keep their last values.
        strAikaaJaljella = timeBonus ? str("+", speedBonusPercent, "% ", translate("lang_speedBonus")) : "";
        return;
    }
    // Slow motion moves the start time forward on each call, which stretches the countdown. With a
    // fixed step of 0.02 and a scale of 0.5 the shift is 0.08 s. The cap at the current time keeps
    // heistDuration from going negative.
    if (bulletTime && bulletTimeScale > 0)
        heistStartTime = Mathf::Min(heistStartTime + 2 * origFixedDeltaTime / bulletTimeScale, Time::time());
    heistDuration = Time::time() - heistStartTime;
    // This goes below zero in overtime, which is what CalculateChaseMoney waits for. The rounded
    // value after it is held at 0 and counts whole hundredths.
    aikaaJaljella = lyhinAika + static_cast<float>(helpotus) - heistDuration;
    aikaaJaljellaRound = Mathf::Max(0.0f, std::floor(aikaaJaljella * 100));
    const int hundredths = static_cast<int>(aikaaJaljellaRound);
    if (hundredths == 0) {
        strAikaaJaljella = "";
        return;
    }
    std::string digits = std::to_string(hundredths);
    // Padding to three digits leaves one in front of the point: 7 becomes "007" and shows as 0.07,
    // 45 becomes "045" and shows as 0.45, while 1234 shows as 12.34 unpadded.
    if (digits.size() == 1) digits = "00" + digits;
    else if (digits.size() == 2) digits = "0" + digits;
    strAikaaJaljella = digits.substr(0, digits.size() - 2) + "." + digits.substr(digits.size() - 2);
}

// The share of the target time still left: 5 s of 25 gives 0.2. In overtime, or with no getaway
// running, the bar has the fixed size 0.1.
float GameManager::getTimeBarSize() const {
    const bool running = gameStarted && !gameOver && playerCarPopulated && !getPauseStatus();
    if (running && aikaaJaljella > 0 && tavoiteAika > 0) return aikaaJaljella / tavoiteAika;
    return 0.1f;
}

// Works on the aikaaJaljella that CalculateTimeLeft last set. moneyLossRate is the wait in seconds
// between two losses, and lossStep the amount. With 120 aboard, a step of 50 and a minimum of 100,
// the sum drops to 70 and is lifted back to 100.
void GameManager::CalculateChaseMoney() {
    if (aikaaJaljella > 0 || !gameStarted || gameOver || !playerCarPopulated || getPauseStatus()) return;
    const float now = Time::time();
    if (now <= lastLoss + moneyLossRate) return;
    moneyOnBoard -= lossStep;
    MoneyLoseColor();
    if (moneyOnBoard < minChaseMoney) moneyOnBoard = minChaseMoney;
    lastLoss = now;
}

void GameManager::MoneyLoseColor() {
    lostChaseMoney = true;
    Invoke("ResetCol", 0.26f);
}

void GameManager::GetawayEnd(bool success) {
    // A successful delivery clears this flag, so a second call can't pay the same crew again.
    if (!playerCarPopulated) return;
    if (success) {
        const Vector3 car = getPlayerCurrentPos();
        setCurrentTarget(car + Vector3::up() * 999);
        heistEnd = true;
        currentTarget = "";
        KillSurroundings(car, 30, "Enemy", 2);
        // Tests the rounded time, so less than a hundredth of a second left earns no bonus.
        if (aikaaJaljellaRound > 0) {
            timeBonus = true;
            timeBonusTime = Time::time() + timeBonusTextDuration;
        } else {
            timeBonus = false;
        }
        playerCarPopulated = false;
        // The payment must come before moneyOnBoard is zeroed below. MoneyUp then counts this bag,
        // and the checks after it rely on the new count.
        RewardPlayer(moneyOnBoard);
        MoneyUp();
        if (!gameOver) {
            if (SoundManager* sound = SoundManager::Instance.get()) sound->GetawaySpeech(2);
            // With 5 spots, the fourth delivery leads to PreRewardItem after 0.9 s and the fifth
            // goes to Home.
            if (moneyBagsCollected < moneyBagLocations) Invoke("PreRewardItem", 0.9f);
            else Home();
        }
        ReportAchievement(kGetawayAchievement);
        if (moneyBagsCollected == 4 && chaseTime <= 60) ReportAchievement(kFourInAMinuteAchievement);
    }
    TimerSet(0.7f);
    moneyOnBoard = 0;
    crewOnBoard = 0;
}

void GameManager::KillSurroundings(Vector3 pos, float radius, const std::string& tagi, int particleSize) {
    if (ExplosionPooler* fx = ExplosionPooler::current.get()) placePooled(fx->getCircularExplosion(particleSize), pos);
    const Name tag(tagi);
    // The sphere finds colliders, which may sit on any part of an enemy, so the tag is checked on
    // the root. A root with several colliders in range gets the message once for each.
    for (Collider* c : Physics::OverlapSphere(pos, radius)) {
        GameObject* root = c->transform()->root()->gameObject();
        if (root->CompareTag(tag)) root->SendMessage("Disintegrate");
    }
}

void GameManager::setCurrentTarget(Vector3 p) {
    currentTargetPos = p;
    if (thirdPersonMode)
        if (GameObject* beacon = valotorni.get()) beacon->transform()->setPosition(p);
}

// A new call replaces the running deadline, it does not add to it.
void GameManager::TimerSet(float duration) {
    timerWorking = true;
    timerUntil = Time::time() + duration;
}

// Without a goal this is the world origin, which a caller can't tell from a goal standing there.
Vector3 GameManager::palautusPiste() const {
    const GameObject* goal = heistGoal.get();
    return goal ? goal->transform()->position() : Vector3();
}
