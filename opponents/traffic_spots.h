// What the traffic builders share: the ground below a path point, the checks that a spot
// on the road is free, the draw of a car by rarity and the first free car of a pool.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/templates.h"

namespace traffic {

// The setting "Traffic" (on unless set to 0) keeps the moving road traffic off: no path
// cars, chains or pooled cars. For slow devices and for runs that need empty roads.
bool TrafficOn();

// Layers of a car that already stands somewhere: the NPC targets and the player's car body.
constexpr int kStandingCarLayers[] = {18, 23};
constexpr int kGroundLayer = 15;

// The point straight below `from` on `mask`, `rayLength` down; false on a miss.
bool GroundBelow(eng::Vector3 from, float rayLength, uint32_t mask, eng::Vector3& hit);
// Any collider within `radius` on a standing car's layer.
bool StandingCarNear(eng::Vector3 at, float radius);
// Any collider within `radius` whose root (or, with ownObjectToo, whose own object) is
// tagged "Civilian" or "Enemy"; with ownObjectToo a standing car's layer counts as well.
bool TrafficNear(eng::Vector3 at, float radius, bool ownObjectToo);

// The list of the rarity drawn: rare below `rareProbability`, else uncommon below
// `uncommonProbability` (a fresh number), else common. Empty lists fall back to the next
// commoner one; null when every list is empty.
const std::vector<eng::TemplateRef>* DrawRarity(const std::vector<eng::TemplateRef>& common,
                                                const std::vector<eng::TemplateRef>& uncommon,
                                                const std::vector<eng::TemplateRef>& rare, float rareProbability,
                                                float uncommonProbability);
// A template drawn uniformly from the list; null for an empty list or an unknown name.
const eng::GameObject* DrawTemplate(const std::vector<eng::TemplateRef>& list);

// The first car of the pool, in list order, that is switched off; cars destroyed by others
// are passed over.
eng::GameObject* FirstFree(const std::vector<eng::Handle<eng::GameObject>>& pool);

}  // namespace traffic
