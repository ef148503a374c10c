/*
 * Ends a projectile in three independent steps: placing the damage object, stopping the trail and
 * switching off the carrier. Pooled objects are only activated and deactivated, never destroyed
 * here.
 */
#include "weapons/Blast.h"

#include "engine/render/particle_system.h"
#include "game/MyDebug.h"
#include "game/ParticleSystemExtension.h"
#include "weapons/BulletPooler.h"

using namespace eng;

namespace blast {

namespace {
// A fallback explosion copy goes away after this long.
constexpr float kOneOffLife = 6;
}

void PlaceDamage(int kind, Vector3 at, const TemplateRef& fallback) {
    if (BulletPooler* pool = BulletPooler::current.get()) {
        GameObject* damage = pool->getPDamage(kind);
        if (!damage) {
            MyDebug::Log("error getting damage obj from pool");
            return;
        }
        damage->transform()->SetParent(nullptr);
        damage->transform()->SetPositionAndRotation(at, Quaternion::identity());
        // Activated last, so that it starts at the blast and not where it was last used.
        damage->SetActive(true);
    } else if (const GameObject* original = fallback.get()) {
        // Without a pool nothing takes the copy back, so it is destroyed after its delay.
        Destroy(Instantiate(original, at, Quaternion::identity()), kOneOffLife);
    }
}

void FadeTrail(ParticleSystem* trail) {
    if (!trail) return;
    // New particles stop while those already in the air live out their time.
    ParticleSystemExtension::SetEmissionRate(trail, 0);
    trail->Stop();
}

void Deactivate(GameObject* root, GameObject* own) {
    if (root) root->SetActive(false);
    else if (own) own->SetActive(false);
}

}  // namespace blast
