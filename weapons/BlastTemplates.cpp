// Area blasts made in code: "Shockwave", the ring the player's shockwave card sets off round
// the car, and "FuelBarrelBlast", the fireball of a red fuel barrel that hurts and throws
// what stands near it. Each shows a pooled-style effect and switches itself off after it.
#include "engine/core/layers.h"
#include "engine/core/templates.h"
#include "weapons/AreaForces.h"
#include "weapons/ExplosionDamage.h"
#include "weapons/ObjectDestroyer.h"

using namespace eng;

namespace {

constexpr int kPlayerCarLayer = 16;
constexpr int kGroundLayer = 15;
constexpr float kLife = 3;

void Effect(GameObject* root, const char* fx) {
    if (GameObject* original = Templates::Get(fx)) {
        GameObject* copy = Instantiate(original, root->transform()->position(), original->transform()->rotation(),
                                       root->transform());
        copy->setName("effect");
    }
    root->AddComponent<ObjectDestroyer>()->lifespan = kLife;
}

const bool kRegistered = [] {
    // Everything but the car that set it off and the ground is thrown.
    Templates::Register("Shockwave", [](GameObject* root) {
        auto* wave = root->AddComponent<Shockwave>();
        wave->fpSkilled = true;
        wave->mask = LayerMask::Everything & ~LayerMask::Bit(kPlayerCarLayer) & ~LayerMask::Bit(kGroundLayer);
        Effect(root, "FxCircularLarge");
    });
    Templates::Register("FuelBarrelBlast", [](GameObject* root) {
        auto* d = root->AddComponent<ExplosionDamage>();
        d->pooled = false;
        d->damage = d->initDamage = 3;
        d->radius = 7;
        d->useForce = false;
        auto* push = root->AddComponent<AddExplosionForce>();
        push->limitToMyHierarchy = false;
        push->radius = 8;
        push->power = 9000;
        push->torque = 0;
        Effect(root, "FxFieryLarge");
    });
    return true;
}();

}  // namespace
