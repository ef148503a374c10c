/*
 * Puts the player's car into the level and replaces it on demand. Awake starts the round, collects
 * and shuffles the spawn spots and places the first car; Respawn steps to the next car in the
 * table, and ExtraLife puts the round's chosen car above the current one's place. All three get a
 * template from carTemplate and end in SpawnPlayerCar, which sets up an inactive copy and hands it
 * to the round object. Respawn depends on the spots that Awake stored.
 */
#include "game/PlayerSpawn2.h"

#include "engine/audio/audio_source.h"
#include "engine/core/register.h"
#include "engine/core/templates.h"
#include "engine/physics/queries.h"
#include "game/GameManager.h"
#include "garage/UpgradeManager.h"
#include "ui/CompassTarget.h"
#include "vehicles/CarControl.h"
#include "vehicles/Hitpoints.h"
#include "vehicles/PC.h"
#include "weapons/GunControl2.h"
#include "weapons/PlayerGun.h"

using namespace eng;

REGISTER_COMPONENT(PlayerSpawn2) {
    t.field("respawnSpots", &PlayerSpawn2::respawnSpots).field("heightOffset", &PlayerSpawn2::heightOffset);
    t.field("debugCar", &PlayerSpawn2::debugCar).field("playerCount", &PlayerSpawn2::playerCount);
    t.field("playerParented", &PlayerSpawn2::playerParented);
    t.op("ExtraLife", &PlayerSpawn2::ExtraLife).op("Respawn", &PlayerSpawn2::Respawn);
}

namespace {
constexpr float kRayStart = 100;
// A mask with one bit per layer, so the ground ray tests layer 15 alone; kPlayerCarLayer is a
// plain layer index.
constexpr uint32_t kGroundMask = 1u << 15;
constexpr int kPlayerCarLayer = 16;
}  // namespace

void PlayerSpawn2::Awake() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    gm->GameStart();
    std::vector<GameObject*> spots = GameObject::FindGameObjectsWithTag("Respawn");
    // The score spots serve only when no object carries the Respawn tag.
    if (spots.empty()) spots = GameObject::FindGameObjectsWithTag("ScoreSpawnpoint");
    // groundPoint takes the front spot, so the shuffle has to come before the list is stored.
    GameManager::reShuffle(spots);
    respawnSpots.assign(spots.begin(), spots.end());
    gm->RegisterSpawnspots(spots);
    debugCar = gm->getVehicle(0);

    Vector3 at;
    Quaternion rotation;
    GameObject* original = carTemplate(debugCar);
    if (!groundPoint(at, rotation) || !original) return;
    SpawnPlayerCar(original, at + Vector3::up() * heightOffset, rotation);
    gm->CachePlayerSpawnSpot(at + Vector3::up() * heightOffset, rotation);
}

GameObject* PlayerSpawn2::carTemplate(int index) const {
    GameManager* gm = GameManager::Instance.get();
    // An index equal to the table's length is already past its end.
    if (!gm || index < 0 || index >= gm->getVehicleCount() || !gm->vehicles[static_cast<size_t>(index)].get()) {
        Debug::Log("ERROR: PlayerSpawn2");
        return nullptr;
    }
    return gm->vehicles[static_cast<size_t>(index)].get();
}

bool PlayerSpawn2::groundPoint(Vector3& point, Quaternion& rotation) const {
    const GameObject* spot = respawnSpots.empty() ? nullptr : respawnSpots.front().get();
    if (!spot) return false;
    // Starting 100 above the spot lets the downward ray meet ground that lies higher than the
    // marker itself.
    const Vector3 above = spot->transform()->position() + Vector3::up() * kRayStart;
    RaycastHit hit;
    point = Physics::Raycast(above, Vector3::down(), hit, Physics::kInfinity, kGroundMask) ? hit.point : above;
    rotation = spot->transform()->rotation();
    return true;
}

// The garage's car templates are shared with the showroom, so the copy placed here is made
// the player's before its first frame: the tag and layer every trigger and ray looks for, the
// damage model with its hand-off to the round, the compass, the listener and the gun.
GameObject* PlayerSpawn2::SpawnPlayerCar(const GameObject* original, Vector3 at, Quaternion rotation) {
    GameManager* gm = GameManager::Instance.get();
    GameObject* car = InstantiateInactive(original, at, rotation);
    car->setTag("Player");
    car->setLayer(kPlayerCarLayer);
    if (CarControl* control = car->GetComponent<CarControl>()) control->isPlayer = true;
    Hitpoints* hp = car->GetComponent<Hitpoints>();
    // Components the template already carries are reused and only missing ones are added, so the
    // car does not end up with two of a kind.
    if (!hp) hp = car->AddComponent<Hitpoints>();
    if (gm) hp->hp = gm->getCurrentMaxHP();
    if (!hp->kopio)
        if (Transform* paint = car->transform()->Find("body/paint")) hp->kopio = paint->gameObject();
    hp->isPlayer = true;
    hp->giveMoney = false;
    PC* pc = car->GetComponent<PC>();
    if (!pc) pc = car->AddComponent<PC>();
    pc->FitToCar();
    if (!car->GetComponent<CompassTarget>()) {
        auto* compass = car->AddComponent<CompassTarget>();
        compass->obuKohteeseen = TemplateRef("CompassArrow");
        compass->tekstiKohteeseen = TemplateRef("CompassLabel");
    }
    if (!car->GetComponent<AudioListener>()) car->AddComponent<AudioListener>();
    // The car is still inactive here, so the search has to include inactive objects to notice a
    // gun the template brought along.
    if (!car->GetComponentInChildren<GunControl2>(true)) {
        const UpgradeManager* garage = UpgradeManager::Instance.get();
        weapons::MountPlayerGun(car, garage ? garage->getCurrentWeapon() : 0);
    }
    car->SetActive(true);
    if (gm) gm->CachePlayer(car);
    return car;
}

void PlayerSpawn2::ExtraLife() {
    GameManager* gm = GameManager::Instance.get();
    Transform* current = gm ? gm->getPlayerTransform() : nullptr;
    // The template follows the round's choice and not debugCar, so a car reached by stepping with
    // Respawn is not carried over.
    GameObject* original = gm ? carTemplate(gm->getVehicle(0)) : nullptr;
    if (!current || !original) return;
    // The pose is copied before RemoveCurrentPlayer, because `current` belongs to the car about to
    // be removed.
    const Vector3 at = current->position() + Vector3::up() * 5;
    const Quaternion rotation = current->rotation();
    gm->RemoveCurrentPlayer();
    SpawnPlayerCar(original, at, rotation);
}

void PlayerSpawn2::Respawn() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    // With four cars, index 3 becomes 4 and wraps to 0. An empty table also gives 0, which
    // carTemplate then rejects.
    if (++debugCar >= gm->getVehicleCount()) debugCar = 0;
    Vector3 at;
    Quaternion rotation;
    GameObject* original = carTemplate(debugCar);
    // Both lookups are checked before the old car is removed, so a failure leaves the player in
    // it.
    if (!groundPoint(at, rotation) || !original) return;
    gm->RemoveCurrentPlayer();
    SpawnPlayerCar(original, at + Vector3::up() * heightOffset, rotation);
}
