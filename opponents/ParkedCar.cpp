/*
 * Replaces a marker in the scene with a parked car as soon as the marker wakes. The rarity picks
 * one of three lists, a template is drawn from it, and the marker itself is removed.
 */
#include "opponents/ParkedCar.h"

#include "engine/core/random.h"
#include "engine/core/register.h"
#include "opponents/NPC.h"
#include "opponents/traffic_spots.h"

using namespace eng;

REGISTER_COMPONENT(ParkedCar) {
    t.field("common", &ParkedCar::common).field("uncommon", &ParkedCar::uncommon).field("rare", &ParkedCar::rare);
    t.field("randomRarity", &ParkedCar::randomRarity).field("rarity", &ParkedCar::rarity);
    t.field("yOffset", &ParkedCar::yOffset);
}

REGISTER_COMPONENT(PathPoint) { t.field("gizmoColor", &PathPoint::gizmoColor); }

namespace {
constexpr float kRare = 0.06f;
constexpr float kUncommon = 0.4f;
}  // namespace

void ParkedCar::Awake() {
    Destroy(gameObject());
    Spawn();
    gameObject()->SetActive(false);
}

GameObject* ParkedCar::Spawn() {
    // One empty list is enough to leave the place without a car, whichever list would have been
    // chosen.
    if (common.empty() || uncommon.empty() || rare.empty()) return nullptr;
    if (randomRarity) {
        const float r = Random::value();
        // A draw of 0.03 gives rare, 0.2 uncommon and 0.7 common, so the shares are 6, 34 and 60
        // percent.
        rarity = r < kRare ? 2 : r < kUncommon ? 1 : 0;
    }
    const std::vector<TemplateRef>& list = rarity <= 0 ? common : rarity == 1 ? uncommon : rare;
    const GameObject* original = traffic::DrawTemplate(list);
    if (!original) return nullptr;
    // Created inactive so that `sleeping` is set before the driver's Awake and OnEnable read it.
    GameObject* car =
        InstantiateInactive(original, transform()->position() + Vector3::up() * yOffset, transform()->rotation());
    // A parked car's driver waits: awake, it would head for the nearest traffic marker.
    if (NPC* npc = car->GetComponent<NPC>()) npc->sleeping = true;
    car->SetActive(true);
    return car;
}
