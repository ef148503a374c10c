// The bullet pool's templates, made in code: the player's weapon bullets "PlayerBullet0" to
// "PlayerBullet12" (by weapon index), their damage kinds "PlayerDamage0" to "PlayerDamage12",
// the vehicle bullets "VehicleBullet0" (police guns, turrets) and "VehicleBullet1" (the
// helicopter), the enemy damage kind "EnemyDamage0", the car's anti-helicopter missile
// "HeliKillMissile", the fiery bullets' fire "FlameBullet", and the gun's heat indicators
// "GunHeatUp" and "GunCoolDown".
#include <array>
#include <string>

#include "engine/core/layers.h"
#include "engine/core/templates.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "vehicles/car_links.h"
#include "weapons/BulletCS.h"
#include "weapons/DelayHurt.h"
#include "weapons/ExplosionDamage.h"
#include "weapons/Flame.h"
#include "weapons/Grenade.h"
#include "weapons/HomingAim.h"
#include "weapons/LazyBoy.h"
#include "weapons/Laser.h"
#include "weapons/ObjectDestroyer.h"
#include "weapons/WeaponTemplates.h"

using namespace eng;

namespace weapons {

uint32_t ShotMask() {
    // Not the player's own car, its see-through copies, debris, money, water, kill planes,
    // or colliders that rays skip.
    uint32_t skipped = LayerMask::Bit(2) | LayerMask::Bit(5) | LayerMask::Bit(8) | LayerMask::Bit(14) |
                       LayerMask::Bit(16) | LayerMask::Bit(17) | LayerMask::Bit(21);
    return LayerMask::Everything & ~skipped;
}

uint32_t EnemyShotMask() {
    // Enemy rays stop at the player's car and at whatever stands in front of it, but pass
    // the see-through copies and the targets of the player's gun.
    uint32_t skipped = LayerMask::Bit(2) | LayerMask::Bit(5) | LayerMask::Bit(8) | LayerMask::Bit(14) |
                       LayerMask::Bit(17) | LayerMask::Bit(18) | LayerMask::Bit(21);
    return LayerMask::Everything & ~skipped;
}

uint32_t EnemyDamageMask() { return LayerMask::Bit(16); }

}  // namespace weapons

namespace {

struct HitScan {
    int damage;
    float radius;      // of the damage object at the hit point
    float distance;    // range of the hit test
    float boxWidth;    // half width of the cast box: wide for shotguns
    float tracerWidth; // scale of the tracer widths
};

// By weapon index. Grenades, the bazooka, the flamethrower, the laser gun and the lazy bomb
// fire projectiles; the others' rows give their hit test, and every row its damage kind.
const std::array<HitScan, 13> kWeapons{{
    {1, 1.0f, 22, 0.2f, 1.0f},   // pistol
    {3, 2.0f, 18, 0.8f, 1.6f},   // shotgun
    {1, 1.0f, 22, 0.2f, 0.8f},   // minigun
    {5, 1.0f, 40, 0.15f, 0.7f},  // sniper rifle
    {3, 5.0f, 22, 0.3f, 1.2f},   // grenades
    {5, 6.0f, 30, 0.3f, 1.4f},   // bazooka
    {1, 1.0f, 20, 0.2f, 0.8f},   // submachine gun
    {4, 2.5f, 14, 1.0f, 1.8f},   // sawed-off shotgun
    {1, 2.0f, 12, 0.6f, 1.4f},   // flamethrower: the fire it leaves
    {2, 1.0f, 24, 0.2f, 1.1f},   // heavy pistol
    {1, 1.0f, 26, 0.2f, 0.8f},   // assault rifle
    {1, 1.0f, 30, 0.2f, 0.9f},   // laser gun
    {8, 8.0f, 22, 0.3f, 1.5f},   // lazy bomb
}};

constexpr int kPushedFrom = 4;  // weapons from grenades on push what they hit
constexpr int kGrenades = 4, kBazooka = 5, kFlamethrower = 8, kLaserGun = 11, kLazy = 12;
constexpr int kIgnoreRaycast = 2;  // projectiles: no shot or probe stops at them
constexpr float kDamageLife = 0.1f;

MaterialPtr TracerMaterial() {
    static const MaterialPtr m = Materials::OfColor({1, 1, 1}, Shading::Unlit);
    return m;
}

void Tracer(GameObject* root, BulletCS* bullet, float widthScale) {
    auto* line = root->AddComponent<LineRenderer>();
    line->setPositionCount(2);
    line->setSharedMaterial(TracerMaterial());
    line->shadowCastingMode = ShadowCastingMode::Off;
    line->receiveShadows = false;
    line->setEnabled(false);
    bullet->lineRenderer = line;
    bullet->startWidthThin *= widthScale;
    bullet->endWidthThin *= widthScale;
    bullet->startWidthFat *= widthScale;
    bullet->endWidthFat *= widthScale;
}

void PlayerBullet(GameObject* root, int weapon) {
    const HitScan& w = kWeapons[static_cast<size_t>(weapon)];
    auto* bullet = root->AddComponent<BulletCS>();
    bullet->isPlayer = true;
    bullet->useOnEnable = true;
    bullet->pooledExplo = weapon;
    bullet->mask = bullet->rayMask = weapons::ShotMask();
    bullet->shootDistance = w.distance;
    bullet->boxWidth = w.boxWidth;
    // Tall enough to reach a car's body from the gun a metre above the roof.
    bullet->boxHeight = 1.5f;
    Tracer(root, bullet, w.tracerWidth);
}

void Damage(GameObject* root, int amount, float radius, uint32_t mask, bool force, bool enemy, bool burns = false) {
    auto* d = root->AddComponent<ExplosionDamage>();
    d->pooled = true;
    d->damage = d->initDamage = amount;
    d->radius = radius;
    d->mask = mask;
    d->useForce = force;
    d->power = force ? 600 * radius : 10;
    d->firepowerSkilled = !enemy;
    d->itemSkilled = !enemy;
    d->enemySkilled = enemy;
    d->flammable = burns;
    // Fire keeps burning where it was put (on a car, it rides along) and ends itself.
    if (burns) root->AddComponent<DelayHurt>();
    else root->AddComponent<ObjectDestroyer>()->lifespan = kDamageLife;
}

GameObject* Child(GameObject* parent, const char* name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
}

MeshRenderer* Glow(GameObject* go, MeshPtr mesh, Color c) {
    go->AddComponent<MeshFilter>()->setMesh(std::move(mesh));
    auto* r = go->AddComponent<MeshRenderer>();
    r->setSharedMaterial(Materials::OfColor(c, Shading::Unlit));
    r->shadowCastingMode = ShadowCastingMode::Off;
    r->receiveShadows = false;
    return r;
}

// A body that flies straight, untouched by gravity, and a trigger that feels what it meets.
Rigidbody* Flier(GameObject* go, Vector3 size) {
    go->setLayer(kIgnoreRaycast);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->setMass(1);
    rb->setUseGravity(false);
    auto* box = carlinks::AddByName<BoxCollider>(go, "BoxCollider");
    box->setIsTrigger(true);
    box->setSize(size);
    return rb;
}

// The laser gun's bolt: a thin glowing rod that shimmers red to yellow.
void LaserBolt(GameObject* root, int damageKind, bool enemy) {
    GameObject* bolt = Child(root, "bolt");
    auto* laser = bolt->AddComponent<Laser>();
    laser->myRoot = root;
    laser->rb = Flier(bolt, {0.2f, 0.2f, 1.4f});
    laser->myCol = bolt->GetComponent<BoxCollider>();
    laser->myRend = Glow(bolt, primitives::Box({0.08f, 0.08f, 1.2f}), {1, 0.2f, 0.1f});
    laser->force = 70;
    laser->delay = 0.5f;
    laser->removeOnCollision = true;
    laser->damageType = damageKind;
    laser->isEnemy = enemy;
    laser->mask = enemy ? weapons::EnemyShotMask() : weapons::ShotMask();
    laser->startingZ = 1;
}

// A trail of smoke or sparks behind a projectile, started when it is armed.
ParticleSystem* Trail(GameObject* parent, Color from, Color to, float rate, float size) {
    GameObject* go = Child(parent, "trail");
    go->transform()->setLocalEulerAngles({0, 180, 0});
    auto* p = go->AddComponent<ParticleSystem>();
    p->loop = true;
    p->playOnAwake = false;
    p->rateOverTime = rate;
    p->startLifetime = 0.6f;
    p->startSpeed = 1;
    p->startSize = size;
    p->startColor = from;
    p->endColor = to;
    p->endAlpha = 0;
    p->endSizeFactor = 2.5f;
    p->shape = ParticleShape::Cone;
    p->shapeAngle = 10;
    p->maxParticles = 40;
    p->setSharedMaterial(Materials::OfColor({1, 1, 1}, Shading::Unlit));
    return p;
}

// A body that flies under physics with a small solid collider.
Rigidbody* Shell(GameObject* go, float radius, bool gravity) {
    go->setLayer(kIgnoreRaycast);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->setMass(1);
    rb->setUseGravity(gravity);
    auto* ball = carlinks::AddByName<SphereCollider>(go, "SphereCollider");
    ball->setRadius(radius);
    return rb;
}

// Grenades are lobbed and bounce off the road; the bazooka's rocket flies straight with a
// smoke trail and may home on what it was aimed at.
void GrenadeShell(GameObject* root, bool rocket) {
    GameObject* shell = Child(root, rocket ? "rocket" : "grenade");
    auto* g = shell->AddComponent<Grenade>();
    g->myRoot = root;
    g->rb = Shell(shell, rocket ? 0.15f : 0.2f, !rocket);
    if (rocket) {
        Glow(shell, primitives::Cylinder(0.1f, 0.6f, 8), {0.35f, 0.4f, 0.25f})->gameObject()
            ->transform()->setLocalEulerAngles({90, 0, 0});
        g->pooledExplo = kBazooka;
        g->force = 40;
        g->delay = 3;
        g->triggerDelay = 0.05f;
        g->mask = weapons::ShotMask();
        g->particleChild = Trail(shell, {0.85f, 0.85f, 0.85f, 0.9f}, {0.5f, 0.5f, 0.5f, 0}, 50, 0.4f);
        shell->AddComponent<HomingAim>()->myGrenade = g;
    } else {
        Glow(shell, primitives::Sphere(0.2f, 8, 6), {0.25f, 0.35f, 0.2f});
        g->pooledExplo = kGrenades;
        g->force = 16;
        g->upDir = 0.35f;
        g->delay = 2.2f;
        g->triggerDelay = 0.15f;
        g->mask = weapons::ShotMask() & ~LayerMask::Bit(15);
    }
}

// The lazy bomb crawls along the ground with a fizzing fuse.
void LazyBomb(GameObject* root) {
    GameObject* bomb = Child(root, "bomb");
    auto* b = bomb->AddComponent<LazyBoy>();
    b->myRoot = root;
    b->rb = Shell(bomb, 0.35f, false);
    Glow(bomb, primitives::Sphere(0.35f, 10, 8), {0.1f, 0.1f, 0.12f});
    b->pooledExplo = kLazy;
    b->force = 0;
    b->triggerDelay = 0.3f;
    b->mask = LayerMask::Bit(0) | LayerMask::Bit(15);
    b->collisionMask = weapons::ShotMask() & ~LayerMask::Bit(15);
    b->particleChild = Trail(bomb, {1, 0.9f, 0.4f, 1}, {1, 0.3f, 0.05f, 0}, 30, 0.15f);
}

// The flamethrower's tongue: a ball of flame with a jet of fire behind it.
void FlameTongue(GameObject* root) {
    GameObject* tongue = Child(root, "flame");
    auto* flame = tongue->AddComponent<Flame>();
    flame->myRoot = root;
    flame->rb = Flier(tongue, {0.8f, 0.8f, 0.8f});
    flame->myRend = Glow(tongue, primitives::Sphere(0.3f, 8, 6), {1, 0.6f, 0.1f});
    flame->force = 22;
    flame->delay = 0.6f;
    flame->triggerDelay = 0.05f;
    // What burns: cars, props and the gun's targets, not the road.
    flame->mask = weapons::ShotMask() & ~LayerMask::Bit(15);
    GameObject* jet = Child(tongue, "jet");
    jet->transform()->setLocalEulerAngles({0, 180, 0});
    auto* p = jet->AddComponent<ParticleSystem>();
    p->loop = true;
    p->playOnAwake = false;
    p->rateOverTime = 40;
    p->startLifetime = 0.2f;
    p->startSpeed = 3;
    p->startSize = 0.6f;
    p->startColor = {1, 0.9f, 0.4f, 1};
    p->endColor = {1, 0.25f, 0.05f, 1};
    p->endAlpha = 0;
    p->shape = ParticleShape::Cone;
    p->shapeAngle = 20;
    p->maxParticles = 16;
    p->setSharedMaterial(Materials::OfColor({1, 0.7f, 0.3f}, Shading::Unlit));
    flame->particleChild = p;
}

void VehicleBullet(GameObject* root, float distance, float scatter) {
    auto* bullet = root->AddComponent<BulletCS>();
    bullet->isPlayer = false;
    bullet->useOnEnable = true;
    bullet->pooledEnemyExplo = 0;
    bullet->myExplo = TemplateRef("EnemyDamage0");
    bullet->rayMask = weapons::EnemyShotMask();
    bullet->shootDistance = distance;
    bullet->unsharpLeftRight = scatter;
    Tracer(root, bullet, 0.7f);
    bullet->missColor = {1.0f, 0.85f, 0.4f, 1};
    bullet->hitColor = {1.0f, 0.3f, 0.1f, 1};
}

// A glowing ball shown at the muzzle: the heat-up one grows as the gun warms, the cool-down
// one stays while the gun cools.
void Indicator(GameObject* root, Color c, float size) {
    GameObject* ball = GameObject::Create("glow");
    ball->transform()->SetParent(root->transform(), false);
    ball->transform()->setLocalScale(Vector3::one() * size);
    ball->AddComponent<MeshFilter>()->setMesh(primitives::Sphere(0.5f, 10, 6));
    auto* r = ball->AddComponent<MeshRenderer>();
    r->setSharedMaterial(Materials::OfColor(c, Shading::Unlit));
    r->shadowCastingMode = ShadowCastingMode::Off;
}

const bool kRegistered = [] {
    for (int k = 0; k < 13; ++k) {
        Templates::Register("PlayerBullet" + std::to_string(k), [k](GameObject* root) {
            if (k == kFlamethrower) FlameTongue(root);
            else if (k == kGrenades || k == kBazooka) GrenadeShell(root, k == kBazooka);
            else if (k == kLazy) LazyBomb(root);
            else if (k == kLaserGun) LaserBolt(root, k, false);
            else PlayerBullet(root, k);
        });
        const HitScan& w = kWeapons[static_cast<size_t>(k)];
        Templates::Register("PlayerDamage" + std::to_string(k), [k, w](GameObject* root) {
            Damage(root, w.damage, w.radius, weapons::ShotMask(), k >= kPushedFrom && w.radius >= 5, false,
                   k == Flame::kFireDamage);
        });
    }
    Templates::Register("VehicleBullet0", [](GameObject* root) { VehicleBullet(root, 30, 0.06f); });
    Templates::Register("VehicleBullet1", [](GameObject* root) { VehicleBullet(root, 60, 0.03f); });
    Templates::Register("EnemyDamage0", [](GameObject* root) {
        Damage(root, 3, 1.2f, weapons::EnemyDamageMask(), false, true);
    });
    // The car's anti-helicopter missile: a rocket that homes on the helicopter, made for one shot.
    Templates::Register("HeliKillMissile", [](GameObject* root) {
        GrenadeShell(root, true);
        auto* g = root->GetComponentInChildren<Grenade>(true);
        g->targetHelicopter = true;
        g->oneOff = true;
        g->delay = 6;
    });
    // The fiery-bullets card's fire at each hit: a short blaze that burns on where it lands.
    Templates::Register("FlameBullet", [](GameObject* root) {
        Damage(root, 1, 2, weapons::ShotMask(), false, false, true);
        root->GetComponent<ExplosionDamage>()->pooled = false;
    });
    Templates::Register("GunHeatUp", [](GameObject* root) { Indicator(root, {1.0f, 0.55f, 0.1f, 1}, 0.12f); });
    Templates::Register("GunCoolDown", [](GameObject* root) { Indicator(root, {0.3f, 0.75f, 1.0f, 1}, 0.5f); });
    return true;
}();

}  // namespace
