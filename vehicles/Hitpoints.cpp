// The damage model's life: set-up, enabling, the per-frame checks (the player's hit points,
// death, tipping), contacts and triggers, and what scene data and messages may reach.
#include "vehicles/Hitpoints.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/random.h"
#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "game/GameManager.h"
#include "vehicles/CarControl.h"
#include "vehicles/car_links.h"

using namespace eng;

namespace {
constexpr float kTippedUp = 0.5f;        // up vector's height below which the car is tipped
constexpr float kPlayerStuckDeath = 60;  // seconds tipped before the car dies
constexpr float kOtherStuckDeath = 3;
constexpr int kTippedSmoke = 10;
constexpr int kTippedFlames = 20;
// Damage of a turbo ram by the player's car, where an ordinary crash does 1.
constexpr int kRamUnderTurbo = 4;
constexpr int kShock = 3;

// Layers by number: see the layer list of the project.
constexpr int kIgnored = 2, kPlayerBody = 16, kWater = 17, kSpikes = 21;
bool harmless(int layer) { return layer == 1 || layer == 8 || layer == 11 || layer == 12 || layer == 15; }

GameManager* round() { return GameManager::Instance.get(); }
}  // namespace

// Coin value is a whole-number share: value 10 over 5 coins gives 2, while value 1 over 5 would
// round to 0 and is raised to 1. A count of 0 skips the division. initHp keeps the starting hit
// points, from which OnEnable refills a spent car.
void Hitpoints::Awake() {
    valuePerCoin = count > 0 ? std::max(1, value / count) : 1;
    if (!myRb) myRb = GetComponent<Rigidbody>();
    smokeRate = 0;
    initHp = hp;
    SetupParticles();
}

// Readies a car that is switched on again: death flags and smoke are cleared, and hit points
// refilled if they had run out. An enemy tier above 0 then overrides hp with the round's figure;
// without a round the refilled value stands.
void Hitpoints::OnEnable() {
    drowned = strongKill = dead = deactivated = removedQuietly = false;
    smokeRate = 0;
    if (!disableParticles) SetEmission(0, 0);
    if (hp <= 0) hp = initHp;
    if (enemyTierHP > 0)
        if (GameManager* gm = round()) hp = gm->getEnemyHP(enemyTierHP);
}

void Hitpoints::Start() {
    // Any earlier wreck copy is removed before a new one is made from the visible body.
    if (kopio) {
        RemoveDuplicate();
        CreateDuplicate();
    }
    // The hit router belongs to the weapons code; a car gets one when that type exists.
    if (!carlinks::OnObject(gameObject(), "Osuma"))
        if (Component* router = carlinks::AddByName<Component>(gameObject(), "Osuma"))
            if (const FieldInfo* module = router->type().findField(Name("myModule"))) {
                // The router's type is not known here, so its myModule field is set to 0 through
                // the type's field table, as if read from scene data.
                LoadContext ctx;
                std::string error;
                module->read(router, nlohmann::json(0), ctx, error);
            }
    // Depends on isPlayer being set already; PC::Start sets it for the car it drives.
    if (isPlayer) SetupHP();
    if (!myCtrl) myCtrl = GetComponent<CarControl>();
    reshuffle();
    std::vector<CapsuleCollider*> found;
    gameObject()->GetComponentsInChildren<CapsuleCollider>(found, true);
    capCols.assign(found.begin(), found.end());
}

// Shuffles the loose parts in place: slot i swaps with a random slot from i to the end, so a part
// already placed is not moved again. It relies on Range leaving out its upper bound, since
// parts.size() is no valid index.
void Hitpoints::reshuffle() {
    currentIndex = 0;
    if (parts.size() < 2) return;
    for (size_t i = 0; i < parts.size(); ++i) {
        const int pick = Random::Range(static_cast<int>(i), static_cast<int>(parts.size()));
        std::swap(parts[i], parts[static_cast<size_t>(pick)]);
    }
}

// The player's hit points are copied from the round before the death check, so a local change to
// hp does not last. Godmode leaves before that, skipping death and tipping too. Another car
// already marked dead is put through Kill and switched off.
void Hitpoints::Update() {
    GameManager* gm = round();
    if (isPlayer) {
        if (godmode) return;
        UpdatePlayerHP();
    } else if (dead) {
        Kill();
        gameObject()->SetActive(false);
        return;
    }
    if (hp <= 0) Kill();
    // Kill may have switched the object off, and then tipping and visibility no longer matter.
    if (!gameObject()->activeInHierarchy()) return;

    // An up height of 0.5 is a lean of 60 degrees, since cos 60 = 0.5. GotStuck and GotFree run
    // only on the change, so the deadline is set once for each tipping.
    const bool tipped = transform()->up().y < kTippedUp;
    if (tipped && !upsidedown) GotStuck();
    else if (!tipped && upsidedown) GotFree();
    // An enemy that tips at 12 s dies once the clock passes 15 s, the player's car after 72 s.
    // Righting the car in time cancels it, and a finished round holds the death back.
    if (!dead && upsidedown && Time::time() > gotStuckTime && !(gm && gm->gameOver)) Kill();

    if (Renderer* mesh = myMesh.get()) curVisibility = mesh->isVisible();
}

void Hitpoints::UpdatePlayerHP() {
    if (GameManager* gm = round()) hp = gm->currentHitpoints;
}

void Hitpoints::GotStuck() {
    upsidedown = true;
    gotStuckTime = Time::time() + (isPlayer ? kPlayerStuckDeath : kOtherStuckDeath);
    SetEmission(kTippedSmoke, kTippedFlames);
}

void Hitpoints::GotFree() {
    upsidedown = false;
    gotStuckTime = 0;
    ApplyEmission(true, true);
}

// The order of the checks matters: water kills at any speed, a pending fall uses up the contact,
// and only then do layer, speed and cooldown decide on crash damage. lastCollider is stored even
// for a dead car.
void Hitpoints::OnCollisionEnter(const Collision& collision) {
    GameObject* other = collision.gameObject;
    lastCollider = other;
    if (dead || !other || other->layer() == kIgnored) return;
    if (other->layer() == kWater) {
        InstaKill();
        return;
    }
    GameManager* gm = round();
    const bool byPlayer = other->layer() == kPlayerBody;
    // The shock perk comes before the speed test, so even a gentle touch by the player's car sets
    // it off.
    if (!isPlayer && byPlayer && gm && !gm->gameOver && UpgradeActive(21)) {
        ShockEffect();
        GotHit(kShock);
    }
    if (terminalVelocity) {
        CarControl* car = myCtrl.get();
        // A player's car with at least one wheel down takes the partial fall damage; other falls
        // go to FallDamage.
        if (isPlayer && car && car->groundedWheels > 0) PartialFallDamage();
        else FallDamage();
        return;
    }
    // Contacts slower than minMagnitude, 20 by default, are treated as brushes and do no damage.
    if (harmless(other->layer()) || collision.relativeVelocity.magnitude() < minMagnitude) return;
    if (DamagePrevented()) return;
    int damage = 1;
    if (!isPlayer && gm && byPlayer && gm->getTurbo()) damage = kRamUnderTurbo;
    GotHit(damage);
    lastDamage = Time::time();
}

// Trigger water calls Drowned before the kill, unlike the water contact in OnCollisionEnter.
// Spikes do no damage here; a message leaves the response to whatever on the car handles SpikeMat.
void Hitpoints::OnTriggerEnter(Collider* other) {
    if (dead || !other) return;
    const int layer = other->gameObject()->layer();
    if (layer == kSpikes) {
        gameObject()->SendMessage("SpikeMat");
    } else if (layer == kWater) {
        Drowned();
        InstaKill();
    }
}

REGISTER_COMPONENT(Hitpoints) {
    using H = Hitpoints;
    t.order(-100);  // right after PC: see PC.h
    t.field("hp", &H::hp).field("initHp", &H::initHp).field("enemyTierHP", &H::enemyTierHP);
    t.field("isPlayer", &H::isPlayer).field("godmode", &H::godmode).field("deactivated", &H::deactivated);
    t.field("dead", &H::dead).field("silentKill", &H::silentKill).field("alertMode", &H::alertMode);
    t.field("giveMoney", &H::giveMoney).field("count", &H::count).field("value", &H::value);
    t.field("spawnArea", &H::spawnArea).field("exploForce", &H::exploForce);
    t.field("parts", &H::parts).field("exploPower", &H::exploPower).field("particleSpot", &H::particleSpot);
    t.field("disableParticles", &H::disableParticles).field("smokeThickness", &H::smokeThickness);
    t.field("maxSmokeRate", &H::maxSmokeRate).field("igniteFlamesAt", &H::igniteFlamesAt);
    t.field("minMagnitude", &H::minMagnitude).field("damageRate", &H::damageRate).field("gotShotRate", &H::gotShotRate);
    t.field("lastDamage", &H::lastDamage).field("lastShot", &H::lastShot);
    t.field("upsidedown", &H::upsidedown).field("drowned", &H::drowned).field("strongKill", &H::strongKill);
    t.field("terminalVelocity", &H::terminalVelocity).field("curVisibility", &H::curVisibility);
    t.field("kopio", &H::kopio).field("myMesh", &H::myMesh).field("kulmat", &H::kulmat);
    // Ops are reached by name, so a changed string cuts off the callers that use it.
    t.op("GotShot", &H::GotShot).op("GotHit", &H::GotHit).op("InstaKill", &H::InstaKill);
    t.op("Kill", &H::Kill).op("SilentKill", &H::SilentKill).op("Disintegrate", &H::Disintegrate);
    t.op("RemoveEnemy", &H::RemoveEnemy).op("Reset", &H::Reset).op("TerminalVelocity", &H::TerminalVelocity);
    t.op("GainHP", &H::GainHP).op("SetupHP", &H::SetupHP).op("UpdatePlayerHP", &H::UpdatePlayerHP);
    t.op("Drowned", &H::Drowned).op("FallDamage", &H::FallDamage).op("PartialFallDamage", &H::PartialFallDamage);
    t.op("SetDamageTimer", &H::SetDamageTimer);
}
