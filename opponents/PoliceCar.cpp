/*
 * Links an AI car's driver to the parts of its own car. The fittings nest: the police one adds its
 * marker and runs the AI one, which runs the civilian one before linking damage receiver and gun,
 * so a change to the civilian fitting reaches all three kinds.
 */
#include "opponents/PoliceCar.h"

#include "engine/core/layers.h"
#include "opponents/CurrentVisibility.h"
#include "opponents/Enemy.h"
#include "opponents/NPC.h"
#include "vehicles/Hitpoints.h"
#include "weapons/GunControl.h"

using namespace eng;

namespace opponents {

uint32_t ObstacleRayMask() {
    uint32_t seen = LayerMask::Everything;
    // Starts from every layer and clears one bit per listed layer, so a newly added layer blocks
    // the rays unless it is listed here.
    for (int layer : {2, 5, 8, 14, 15, 17, 18, 21}) seen &= ~LayerMask::Bit(layer);
    return seen;
}

void FitCivilianCar(GameObject* root) {
    NPC* npc = root->GetComponent<NPC>();
    if (!npc) return;
    // Without a body/paint child the driver gets no tracker, but its ray mask is still set.
    if (Transform* paint = root->transform()->Find("body/paint"))
        npc->currentVisibility = Handle<CurrentVisibility>(paint->gameObject()->AddComponent<CurrentVisibility>());
    npc->rayMask = ObstacleRayMask();
}

void FitAICar(GameObject* root) {
    NPC* npc = root->GetComponent<NPC>();
    if (!npc) return;
    FitCivilianCar(root);
    npc->myHitpoints = Handle<Hitpoints>(root->GetComponent<Hitpoints>());
    npc->gunCtrl = Handle<GunControl>(root->GetComponentInChildren<GunControl>(true));
}

void FitPoliceCar(GameObject* root) {
    root->AddComponent<Enemy>();
    FitAICar(root);
}

}  // namespace opponents
