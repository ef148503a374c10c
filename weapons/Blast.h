// How the grenade and the lazy bomb end: a pooled damage object at the blast (or, with no
// bullet pool, a copy of the explosion template), the trail stopped, the carrier switched off.
#pragma once

#include "engine/core/gameobject.h"
#include "engine/core/templates.h"

namespace eng {
class ParticleSystem;
}

namespace blast {

void PlaceDamage(int kind, eng::Vector3 at, const eng::TemplateRef& fallback);
void FadeTrail(eng::ParticleSystem* trail);
// Switches off `root` when set, else `own`: a pooled projectile goes back to its pool.
void Deactivate(eng::GameObject* root, eng::GameObject* own);

}  // namespace blast
