// The five deaths, the wreck copy that replaces a dead car for a few seconds, and the coins
// a dead car drops.
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "game/GameManager.h"
#include "garage/UpgradeManager.h"
#include "presentation/Pushable.h"
#include "vehicles/CarControl.h"
#include "vehicles/Hitpoints.h"
#include "vehicles/car_links.h"
#include "weapons/ExplosionPooler.h"
#include "weapons/ObjectDestroyer.h"
#include "weapons/ScorePooler.h"

using namespace eng;

namespace {
constexpr int kWreckLayer = 12;
constexpr int kDebrisLayer = 14;
constexpr int kPlayerBody = 16;
// Height above the car, in metres, at which the inactive wreck copy waits.
constexpr float kWreckParking = 1000;
constexpr float kWreckMass = 300;
constexpr float kWreckLife = 6;
constexpr float kWreckLift = 3500;
// The wreck slides on ahead as it appears: 2 m/s more along the car's heading.
constexpr float kWreckThrust = kWreckMass * 2;
constexpr float kDrownedShare = 0.4f;
constexpr float kDrownedDrag = 0.4f;
// Measured after the damage is taken: a hit of 30 on 5 hp leaves -25 and counts as strong, a hit
// of 20 leaves -15 and does not.
constexpr int kStrongKillBelow = -20;
constexpr int kHealthStealCard = 22;
constexpr float kHealthStealChance = 0.3f;

GameManager* round() { return GameManager::Instance.get(); }
}  // namespace

// Kill, SilentKill and Disintegrate all ask this first, so a player with an extra life never
// reaches the dead state through them.
bool Hitpoints::PlayerHasLivesLeft() const {
    GameManager* gm = round();
    return isPlayer && gm && gm->extraLife > 0;
}

void Hitpoints::DropMaterials() {
    for (const auto& capsule : capCols)
        if (CapsuleCollider* c = capsule.get()) c->clearMaterial();
}

void Hitpoints::DeathExplosion(int size) {
    if (drowned) return;
    if (ExplosionPooler* fx = ExplosionPooler::current.get())
        ShowEffect(fx->getFiery(size), transform()->position() - Vector3::up() * 0.1f);
}

void Hitpoints::Kill() {
    if (PlayerHasLivesLeft()) return;
    // Has to look at hp before it is set to 0 below.
    if (hp < kStrongKillBelow) strongKill = true;
    DropMaterials();
    if (silentKill) {
        SilentKill();
        return;
    }
    hp = 0;
    if (deactivated || dead) return;
    // Set before the effects, so a second call during this death returns at the test above.
    dead = true;
    // The bonus needs three things: the last thing to touch this car was the player's body, the
    // card is active, and a 30% roll succeeds.
    if (!isPlayer)
        if (GameObject* last = lastCollider.get(); last && last->layer() == kPlayerBody)
            if (UpgradeActive(kHealthStealCard) && Random::value() <= kHealthStealChance)
                if (GameManager* gm = round()) gm->healthBonus = true;
    // The wreck takes over while the car is still active and in place; the car itself is switched
    // off last. It is not destroyed, so its state can be set up again with Reset.
    ActivateDuplicate();
    DeathExplosion(strongKill ? 2 : 1);
    if (giveMoney) {
        gameObject()->setLayer(kDebrisLayer);
        ExplodeMoney();
    }
    gameObject()->SetActive(false);
}

// Leaves the car object active, with no wreck and no coins. Only a player who has not drowned gets
// an effect, a dust puff in 40% of cases and a fiery one otherwise.
void Hitpoints::SilentKill() {
    if (PlayerHasLivesLeft() || deactivated || dead) return;
    dead = true;
    hp = 0;
    if (!isPlayer || drowned) return;
    ExplosionPooler* fx = ExplosionPooler::current.get();
    if (!fx) return;
    const int size = Random::Range(0, 2);
    ShowEffect(Random::value() < 0.4f ? fx->getDusty(size) : fx->getFiery(size), transform()->position());
}

// Differs from Kill in that no wreck copy appears, no health bonus is rolled, and the explosion is
// the large one.
void Hitpoints::Disintegrate() {
    if (PlayerHasLivesLeft()) return;
    strongKill = true;
    DropMaterials();
    hp = 0;
    if (deactivated || dead) return;
    dead = true;
    DeathExplosion(2);
    if (giveMoney) {
        gameObject()->setLayer(kDebrisLayer);
        ExplodeMoney();
    }
    gameObject()->SetActive(false);
}

// Changes state only: no effect, wreck or coins, and the object stays active.
void Hitpoints::RemoveEnemy() {
    if (deactivated || dead) return;
    dead = true;
    removedQuietly = true;
    hp = 0;
}

void Hitpoints::Reset() {
    terminalVelocity = false;
    dead = false;
    hp = initHp;
    SetEmission(0, 0);
}

void Hitpoints::RemoveDuplicate() {
    if (GameObject* old = duplikaatti.get()) Destroy(old);
    duplikaatti.reset();
}

// Builds the wreck ahead of time, so that at death ActivateDuplicate only has to place it and wake
// it.
void Hitpoints::CreateDuplicate() {
    GameObject* source = kopio.get();
    if (!source) return;
    GameObject* copy = InstantiateInactive(source, transform()->position() + Vector3::up() * kWreckParking,
                                           transform()->rotation());
    // With the children off, only what sits on the copy's root object shows.
    for (Transform* child : copy->transform()->children()) child->gameObject()->SetActive(false);
    copy->setName("duplikaatti");
    copy->setLayer(kWreckLayer);
    auto* box = carlinks::AddByName<BoxCollider>(copy, "BoxCollider");
    if (box) {
        // The box takes the mesh's own extent, so the wreck rests on what it shows.
        if (MeshFilter* filter = copy->GetComponent<MeshFilter>(); filter && filter->sharedMesh) {
            box->setCenter(filter->sharedMesh->bounds().center);
            box->setSize(filter->sharedMesh->bounds().size());
        }
        // The colliders stay off and the body kinematic while the copy is parked;
        // ActivateDuplicate turns the box and the body on.
        box->setEnabled(false);
    }
    if (auto* capsule = copy->GetComponent<CapsuleCollider>()) {
        capsule->setEnabled(false);
        capCol = capsule;
    }
    auto* body = copy->AddComponent<Rigidbody>();
    body->setIsKinematic(true);
    body->setMass(kWreckMass);
    auto* crash = copy->AddComponent<crashedCar>();
    crash->rb = Handle<Rigidbody>(body);
    crash->thrust = kWreckThrust;
    duplikaatti = copy;
    kolRB = body;
    boxCol = box;
}

void Hitpoints::ActivateDuplicate() {
    GameObject* wreck = duplikaatti.get();
    CarControl* car = myCtrl.get();
    GameObject* source = kopio.get();
    if (!wreck || !car || !source) return;
    // The lifetime starts only now, when the wreck is put to use, and the test avoids adding a
    // second destroyer.
    if (!wreck->GetComponent<ObjectDestroyer>()) wreck->AddComponent<ObjectDestroyer>()->lifespan = kWreckLife;
    // A drowned wreck sinks where it went in.
    if (crashedCar* crash = wreck->GetComponent<crashedCar>(); crash && drowned) crash->thrust = 0;
    // The position comes from the model that was copied, the heading from the car itself.
    wreck->transform()->SetPositionAndRotation(source->transform()->position(), transform()->rotation());
    wreck->SetActive(true);
    if (BoxCollider* box = boxCol.get()) box->setEnabled(true);
    Rigidbody* body = kolRB.get();
    if (!body) return;
    body->setIsKinematic(false);
    // The body must stop being kinematic first, or it would not move freely. The wreck takes on
    // the speed from the last physics step: a car at 10 m/s leaves a wreck at 10, or at 4 if
    // drowned.
    body->setVelocity(car->vel * (drowned ? kDrownedShare : 1.0f));
    if (drowned) {
        body->setDrag(kDrownedDrag);
        return;
    }
    // An impulse of 3500 on 300 kg adds about 11.7 m/s upwards. Applying it up to a metre to one
    // side makes the wreck tumble as it rises.
    body->AddForceAtPosition(Vector3::up() * kWreckLift, transform()->position() + Vector3::right() * Random::Range(0.0f, 1.0f),
                             ForceMode::Impulse);
}

void Hitpoints::ShowEffect(GameObject* effect, Vector3 at) {
    if (!effect) return;
    effect->transform()->setPosition(at);
    effect->SetActive(true);
}

// Returns false when no coin can be had, and nothing else changes.
bool Hitpoints::DropCoin(int coinValue, float push) {
    ScorePooler* coins = ScorePooler::current.get();
    GameObject* coin = coins ? coins->GetMoney(coinValue) : nullptr;
    if (!coin) return false;
    const Vector3 at = transform()->position();
    // Coins scatter over a square of spawnArea to each side; the blast centre half a metre below
    // then throws them up and outwards.
    coin->transform()->setPosition(at + Vector3(Random::Range(-spawnArea, spawnArea), 0, Random::Range(-spawnArea, spawnArea)));
    coin->SetActive(true);
    if (Rigidbody* body = coin->GetComponent<Rigidbody>())
        body->AddExplosionForce(push, at - Vector3::up() * 0.5f, spawnArea, 3);
    return true;
}

void Hitpoints::ExplodeMoney() {
    for (int i = 0; i < count; ++i) DropCoin(valuePerCoin, exploForce);  // a busy pool skips that coin
}
