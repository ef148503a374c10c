// Area blasts made in code: "Shockwave", the ring the player's shockwave card sets off round
// the car, and "FuelBarrelBlast", the fireball of a red fuel barrel that hurts and throws
// what stands near it and blows the barrel's lid high up. Each shows a pooled-style effect and
// switches itself off after it.
#include "engine/core/layers.h"
#include "engine/core/templates.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "presentation/Pushable.h"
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

// The lid flies up spinning, a little aside at random; it only collides once it has stopped
// rising, so that it does not catch on the barrel's neighbours on its way out. Its collider
// starts off, so the blast's own push, which finds bodies by their colliders, leaves it to its
// throw.
void Lid(GameObject* root) {
    GameObject* lid = GameObject::Create("lid");
    lid->transform()->SetParent(root->transform(), false);
    lid->transform()->setLocalPosition({0, 1.3f, 0});
    lid->AddComponent<MeshFilter>()->setMesh(primitives::Cylinder(0.44f, 0.06f, 10));
    lid->AddComponent<MeshRenderer>()->setSharedMaterial(Materials::OfColor({0.8f, 0.12f, 0.1f}));
    auto* box = lid->AddComponent<BoxCollider>();
    box->setSize({0.88f, 0.08f, 0.88f});
    box->setEnabled(false);
    auto* body = lid->AddComponent<Rigidbody>();
    body->setMass(5);
    auto* throw_ = lid->AddComponent<Forcing>();
    throw_->rb = Handle<Rigidbody>(body);
    throw_->dir = {3, 14, 3};
    throw_->force = 5;
    throw_->torqueDir = {2, 2, 2};
    throw_->torque = 2;
    throw_->randomize = true;
    throw_->controlCollider = true;
    throw_->colli = Handle<Collider>(box);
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
        Lid(root);
    });
    return true;
}();

}  // namespace
