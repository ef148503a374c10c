// Damage and heals: shots, hits with their cooldowns, falls, drowning, and the player's heals.
#include <string>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "game/GameManager.h"
#include "garage/UpgradeManager.h"
#include "presentation/SoundManager.h"
#include "vehicles/CarControl.h"
#include "vehicles/Hitpoints.h"
#include "weapons/ExplosionPooler.h"

using namespace eng;

namespace {
// Goes through GotHit as ordinary damage, so it kills only when hp is 999 or less.
constexpr int kInstaKill = 999;
constexpr int kExtraLifeHeal = 1000;
constexpr int kDeliveryHeal = 5;
constexpr int kBulletProofCard = 14;
constexpr float kShotFlames = 30;
constexpr float kHitFlames = 25;
constexpr float kDrownedDrag = 0.4f;
constexpr float kHitCoinPush = 2500;

GameManager* round() { return GameManager::Instance.get(); }
}  // namespace

bool Hitpoints::UpgradeActive(int card) const {
    UpgradeManager* garage = UpgradeManager::Instance.get();
    // Without a garage in the scene no card counts as active.
    return garage && garage->isItemActive(card);
}

void Hitpoints::ShockEffect() {
    if (ExplosionPooler* fx = ExplosionPooler::current.get()) ShowEffect(fx->getElectroShock(0), transform()->position());
    if (SoundManager* sound = SoundManager::Instance.get()) sound->ForcefieldHit();
}

// Reads lastDamage, which shots and hits both restart, so a shot also shields the car from a ram
// for damageRate seconds.
bool Hitpoints::DamagePrevented() const { return Time::time() < lastDamage + damageRate; }

void Hitpoints::SetDamageTimer() { lastShot = lastDamage = Time::time(); }

void Hitpoints::GotShot(int damage) {
    GameManager* gm = round();
    // Kill pays the health bonus only if lastCollider is the player's body, so forgetting it here
    // keeps a death by gunfire from counting as a ram.
    lastCollider.reset();
    if (isPlayer && gm) gm->PlayerDamage(damage);
    // The shake cycles through angles that cancel out over four shots.
    if (!kulmat.empty()) {
        if (n < 0 || n >= static_cast<int>(kulmat.size())) n = 0;
        transform()->Rotate(transform()->up() * static_cast<float>(kulmat[static_cast<size_t>(n)]), false);
        n = (n + 1) % static_cast<int>(kulmat.size());
    }
    const float now = Time::time();
    // The player damage report and the shake above happen even for a shot that this test turns
    // away. Shots wait on lastShot and gotShotRate, hits on lastDamage and damageRate.
    if ((isPlayer && godmode) || deactivated || dead || now < lastShot + gotShotRate) return;
    // A blocked shot still restarts both cooldowns and shows the small explosion, but takes no hp
    // and alerts nobody.
    if (isPlayer && UpgradeActive(kBulletProofCard) && Random::value() < 0.5f) damage = 0;
    lastShot = lastDamage = now;
    if (damage > 0) {
        if (gm && alertMode == AlertMode::cops) gm->AlertCops();
        if (gm && alertMode == AlertMode::raiders) gm->AlertRaiders();
        hp -= damage;
        SmokeAfterDamage(hp <= igniteFlamesAt ? kShotFlames : 0);
        ApplyEmission(true, !drowned);
    }
    if (hp <= 0) {
        // A dead civilian car brings the police whatever its alertMode says.
        if (gm && gameObject()->CompareTag(Name("Civilian"))) gm->AlertCops();
        Kill();
    }
    VisualDamage(damage);
}

void Hitpoints::GotHit(int damage) {
    GameManager* gm = round();
    if (isPlayer && gm) gm->PlayerDamage(damage);
    if (isPlayer && godmode) return;
    if (deactivated || dead || DamagePrevented()) return;
    if (CarControl* car = myCtrl.get()) car->Unground();
    if (damage > 0) {
        if (SoundManager* sound = SoundManager::Instance.get())
            if (isPlayer || curVisibility) sound->SomethingGotHit();
        hp -= damage;
        SmokeAfterDamage(hp <= igniteFlamesAt && !drowned ? kHitFlames : 0);
        ApplyEmission(!drowned, !drowned);
    }
    // Kill may switch the car off, yet the steps below still run, so the killing hit also shows
    // its debris, text and loose parts.
    if (hp <= 0) Kill();
    if (isPlayer) {
        if (ExplosionPooler* fx = ExplosionPooler::current.get()) ShowEffect(fx->getVehicleDebris(0), transform()->position());
    } else if (giveMoney && curVisibility) {
        // A busy coin pool costs this hit its coin only: the damage still shows and the
        // cooldown still restarts, so the next ram inside it does not hurt again.
        DropCoin(1, kHitCoinPush);
    }
    VisualDamage(damage);
    lastShot = lastDamage = Time::time();
}

void Hitpoints::InstaKill() {
    if (dead) return;
    // Taking the normal route means godmode and the damage cooldown can still stop it.
    GotHit(kInstaKill);
}

void Hitpoints::FallDamage() {
    if (dead || !terminalVelocity) return;
    // Using up the flag makes one fall hurt only once. PartialFallDamage clears it the same way
    // but takes no hp.
    terminalVelocity = false;
    if (CarControl* car = myCtrl.get()) car->ResetTerminalVelocity();
    if (GameManager* gm = round(); gm && gm->fallDamage > 0) GotHit(gm->fallDamage);
}

void Hitpoints::PartialFallDamage() {
    if (dead || !terminalVelocity) return;
    terminalVelocity = false;
    if (CarControl* car = myCtrl.get()) car->ResetTerminalVelocity();
}

void Hitpoints::Drowned() {
    // Set before anything else, because the emission and explosion code checks it to keep fire
    // away from a sunken car.
    drowned = true;
    GameManager* gm = round();
    Rigidbody* body = myRb.get();
    // The drag doubles as a marker: once raised to 0.4 it fails this test, so later calls do not
    // report the drowning again while it stays there.
    if (isPlayer && gm && gm->extraLife <= 0 && body && body->drag() < kDrownedDrag) {
        gm->PlayerDrowned();
        body->setDrag(kDrownedDrag);
    }
    if (!disableParticles) StopParticles();
}

void Hitpoints::GainHP(int amount) {
    GameManager* gm = round();
    if (!isPlayer || deactivated || dead) return;
    const int most = gm ? gm->getCurrentMaxHP() : hp + amount;
    // Healing 20 at hp 95 with a maximum of 100 gives 100, while the text still shows the full
    // +20HP.
    hp = std::min(hp + amount, most);
    // A heal puts the car out: both stored rates go to 0 and ApplyEmission passes them on.
    smokeRate = 0;
    flameEmissionRate = 0;
    ApplyEmission(true, true);
    if (amount >= kExtraLifeHeal) {
        // An extra life ignores the sum above and refills hp from the garage's figures.
        SetupHP();
        GUIHelper("<color=#35A4C9FF>EXTRA LIFE!</color>");
    } else if (amount == kDeliveryHeal) {
        GUIHelper("<color=#35A4C9FF>+5</color>");
    } else {
        GUIHelper("<color=#35A4C9FF>+" + std::to_string(amount) + "HP</color>");
    }
    if (gm) gm->PlayerHealth(hp);
}

void Hitpoints::SetupHP() {
    GameManager* gm = round();
    if (UpgradeManager* garage = UpgradeManager::Instance.get()) hp = garage->getBaseLevelHP() + garage->getExtraHP();
    else if (gm) hp = gm->getCurrentMaxHP();  // without a garage the round's own maximum
    if (gm) gm->PlayerHealth(hp);
}
