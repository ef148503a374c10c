// What damage looks like: floating texts, the small explosion of every damage event, loose
// body parts flying off, and the car's smoke and flames.
#include <algorithm>

#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/mesh.h"
#include "game/ParticleSystemExtension.h"
#include "vehicles/Hitpoints.h"
#include "vehicles/car_links.h"
#include "weapons/ExplosionPooler.h"
#include "weapons/GUIPooler.h"

using namespace eng;

namespace {
constexpr float kFireOffset = 0.6f;
constexpr int kDebrisLayer = 14;
constexpr float kPartMass = 50;
constexpr float kPartBlastRadius = 6;
constexpr float kPartLifeWithoutTracker = 6;  // seconds a loose part stays without a visibility tracker

using PS = ParticleSystemExtension;

// A loose part: its own hull and body, so it tumbles away from the car.
void loosen(Transform* part, Vector3 blastFrom, float power) {
    GameObject* go = part->gameObject();
    go->setLayer(kDebrisLayer);
    if (auto* hull = carlinks::AddByName<MeshCollider>(go, "MeshCollider")) {
        if (MeshFilter* filter = go->GetComponent<MeshFilter>(); filter && filter->sharedMesh) {
            const Mesh& mesh = *filter->sharedMesh;
            // The mesh is shared, so the hull gets its own copy of the triangles to take over.
            std::vector<int> triangles(mesh.triangles().begin(), mesh.triangles().end());
            hull->SetMesh(mesh.vertices(), std::move(triangles));
        }
        hull->setConvex(true);
    }
    auto* body = go->AddComponent<Rigidbody>();
    body->setMass(kPartMass);
    // Cut loose with its world pose kept, before the blast. A part still attached would vanish
    // when Kill switches the car off.
    part->SetParent(nullptr, true);
    body->AddExplosionForce(power, blastFrom, kPartBlastRadius, 3, ForceMode::Impulse);
    body->AddTorque(part->right() * power, ForceMode::Impulse);
    // Parts go away once out of sight when the visibility tracker exists; a set lifetime else.
    if (Component* tracker = carlinks::AddByName<Component>(go, "CurrentVisibility")) {
        carlinks::SetFlag(tracker, Name("removeNotVisible"), true);
    } else {
        // Without the tracker nothing else here would remove the part, so it gets a fixed
        // lifetime.
        Destroy(go, kPartLifeWithoutTracker);
    }
}
}  // namespace

void Hitpoints::SetupParticles() {
    ExplosionPooler* fx = ExplosionPooler::current.get();
    Transform* spot = particleSpot.get();
    GameObject* smokeTemplate = fx ? fx->getVehicleSmoke() : nullptr;
    GameObject* fireTemplate = fx ? fx->getVehicleFire() : nullptr;
    // If the spot or either template is missing, disableParticles turns ApplyEmission and
    // SetEmission into no-ops for this car.
    if (!spot || !smokeTemplate || !fireTemplate) {
        disableParticles = true;
        return;
    }
    GameObject* smokeCopy = Instantiate(smokeTemplate, spot->position(), spot->rotation());
    GameObject* fireCopy = Instantiate(fireTemplate, spot->position() - Vector3::forward() * kFireOffset, spot->rotation());
    // Both copies hang on the spot's parent, keeping their world pose, so they travel with the
    // car.
    smokeCopy->transform()->SetParent(spot->parent(), true);
    fireCopy->transform()->SetParent(spot->parent(), true);
    auto* s = smokeCopy->GetComponent<ParticleSystem>();
    auto* f = fireCopy->GetComponent<ParticleSystem>();
    // Smoke and fire are kept as a pair; if one lacks its particle system, both copies are
    // switched off.
    if (s && f) {
        smoke = s;
        fire = f;
    } else {
        smokeCopy->SetActive(false);
        fireCopy->SetActive(false);
        disableParticles = true;
    }
    SetEmission(0, 0);
}

void Hitpoints::SmokeAfterDamage(float flameRate) {
    // Smoke builds up with each damage event while flames are simply replaced: with a thickness of
    // 5 and a maximum of 12, three events give 5, 10 and 12. The rates are only stored here;
    // ApplyEmission sends them to the particle systems.
    smokeRate = std::min(maxSmokeRate, smokeRate + smokeThickness);
    flameEmissionRate = flameRate;
}

void Hitpoints::ApplyEmission(bool smokeToo, bool flamesToo) {
    if (disableParticles) return;
    if (smokeToo) PS::SetEmissionRate(smoke.get(), smokeRate);
    // A drowned car's flame rate is left alone even when the caller asks for flames, while its
    // smoke can still change.
    if (flamesToo && !drowned) PS::SetEmissionRate(fire.get(), flameEmissionRate);
}

// Writes the given rates straight to the particle systems and leaves the stored smokeRate and
// flameEmissionRate as they are.
void Hitpoints::SetEmission(float smokeEmission, float flameEmission) {
    if (disableParticles) return;
    PS::SetEmissionRate(smoke.get(), smokeEmission);
    if (!drowned) PS::SetEmissionRate(fire.get(), flameEmission);
}

void Hitpoints::StopParticles() {
    for (ParticleSystem* ps : {smoke.get(), fire.get()}) {
        PS::SetEmissionRate(ps, 0);
        if (ps) ps->Stop();
    }
}

void Hitpoints::GUIHelper(const std::string& teksti) {
    GUIPooler* texts = GUIPooler::current.get();
    if (!texts) return;
    GameObject* text = isPlayer ? texts->GetTiny() : texts->GetHpNPC();
    // When the pool has no text to give, the message is dropped and the damage or heal stands.
    if (!text) return;
    text->transform()->setPosition(transform()->position() + Vector3::up());
    text->SetActive(true);
    text->SendMessage("Show", Value(teksti));
}

// An event with 0 damage, such as a blocked shot, shows only the small explosion: no number and no
// loose parts.
void Hitpoints::VisualDamage(int damage) {
    if (damage > 0)
        GUIHelper(std::string(isPlayer ? "<color=#F2093EFF>-" : "<color=#FF3300FF>-") + std::to_string(damage) + "</color>");
    if (ExplosionPooler* fx = ExplosionPooler::current.get()) ShowEffect(fx->getFiery(0), transform()->position());
    if (damage > 0) ThrowParts(damage);
}

void Hitpoints::ThrowParts(int damage) {
    const int total = static_cast<int>(parts.size());
    // One part flies per point of damage, as far as parts remain. With 10 parts and currentIndex
    // at 7, a damage of 5 throws 3. An empty list gives 0 and the loop does not run.
    const int thrown = std::min(damage, total - currentIndex);
    // The blast starts a little below the car's centre, so parts are thrown upwards.
    const Vector3 blastFrom = transform()->position() - Vector3::up() * 0.4f;
    for (int i = 0; i < thrown; ++i) {
        if (Transform* part = parts[static_cast<size_t>(currentIndex)].get()) loosen(part, blastFrom, exploPower);
        // The handle is cleared so that no part is thrown twice.
        parts[static_cast<size_t>(currentIndex)].reset();
        // The index stops at the last entry and never leaves the list. Later calls then try that
        // one entry again, find its handle empty and throw nothing.
        if (currentIndex < total - 1) ++currentIndex;
        else break;
    }
}
