/*
 * Turns one explosion into damage and pushes. Explode first settles the copy's numbers, then its
 * place, then gathers the colliders in a sphere. Each one that Skipped lets through goes to Route
 * for damage and, with `useForce`, to Push. The member vectors are scratch space: the search
 * overwrites `found_`, while `hit_` and `pushed_` are emptied before each search and keep a target
 * with many colliders from counting twice. Awake must run first, since it saves the starting
 * values and sizes the buffers.
 */
#include "weapons/ExplosionDamage.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/register.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "game/GameManager.h"
#include "game/MyDebug.h"
#include "garage/UpgradeManager.h"
#include "vehicles/CarControl.h"
#include "weapons/AddOnce.h"
#include "weapons/Osuma.h"

using namespace eng;
using weapons::AddOnce;

REGISTER_COMPONENT(ExplosionDamage) {
    t.field("myMaster", &ExplosionDamage::myMaster).field("mask", &ExplosionDamage::mask);
    t.field("radius", &ExplosionDamage::radius).field("power", &ExplosionDamage::power);
    t.field("damage", &ExplosionDamage::damage).field("flammable", &ExplosionDamage::flammable);
    t.field("initDamage", &ExplosionDamage::initDamage).field("heightOffset", &ExplosionDamage::heightOffset);
    t.field("firepowerSkilled", &ExplosionDamage::firepowerSkilled).field("itemSkilled", &ExplosionDamage::itemSkilled);
    t.field("extraDamagePerSkillPoint", &ExplosionDamage::extraDamagePerSkillPoint);
    t.field("enemySkilled", &ExplosionDamage::enemySkilled);
    t.field("enemyDamagePerWave", &ExplosionDamage::enemyDamagePerWave);
    t.field("randomDamage", &ExplosionDamage::randomDamage).field("useForce", &ExplosionDamage::useForce);
    t.field("alignToGround", &ExplosionDamage::alignToGround).field("groundMask", &ExplosionDamage::groundMask);
    t.field("debugDraw", &ExplosionDamage::debugDraw).field("pooled", &ExplosionDamage::pooled);
    t.field("myOther", &ExplosionDamage::myOther);
    t.op("Explode", &ExplosionDamage::Explode);
}

namespace {
constexpr int kDebrisLayer = 14;
constexpr int kWreckLayer = 12;
constexpr int kMaxColliders = 64;
constexpr float kUpwardsModifier = 4;
constexpr int kPowerPerDamage = 700;
// Caps the power-bullet push: damage 7 gives 4900, while damage 8 would give 5600 and is held at
// 5000.
constexpr int kMaxPower = 5000;
const Name kPlayer("Player"), kEnemy("Enemy"), kObstacle("Obstacle"), kCivilian("Civilian");

bool Damageable(const GameObject* go, bool playerToo) {
    return (playerToo && go->CompareTag(kPlayer)) || go->CompareTag(kEnemy) || go->CompareTag(kObstacle) ||
           go->layer() == kWreckLayer || go->CompareTag(kCivilian);
}

}  // namespace

void ExplosionDamage::Awake() {
    // Saved before a skill rule can change `damage`; whatever `initDamage` held until now is
    // overwritten.
    initDamage = damage;
    baseUseForce_ = useForce;
    basePower_ = power;
    // Sized and not merely reserved, because the search writes straight into these slots.
    found_.resize(kMaxColliders);
    hit_.reserve(kMaxColliders);
    pushed_.reserve(kMaxColliders);
}

void ExplosionDamage::OnEnable() {
    if (pooled) Explode();
}

void ExplosionDamage::Start() {
    if (!pooled) Explode();
}

int ExplosionDamage::EnemyDamageAt(int wave) const {
    // An empty table gives 0, which makes Explode stop before it searches. With the default rows,
    // wave 2 gives 4, wave 50 gives the last row's 16 and a negative wave the first row's 3.
    if (enemyDamagePerWave.empty()) return 0;
    const int last = static_cast<int>(enemyDamagePerWave.size()) - 1;
    return enemyDamagePerWave[static_cast<size_t>(std::clamp(wave, 0, last))];
}

// Adds to `initDamage`, not to `damage`, so a reused copy doesn't pile bonus on bonus: a base of 2
// with 3 points at 1 each is 5 every time.
void ExplosionDamage::ApplyFirepowerSkill() {
    if (UpgradeManager* garage = UpgradeManager::Instance.get())
        damage = initDamage + std::max(0, garage->getExtraFP()) * extraDamagePerSkillPoint;
}

void ExplosionDamage::ApplyEnemySkill() {
    if (GameManager* gm = GameManager::Instance.get()) damage = EnemyDamageAt(gm->currentWave);
}

// The ray starts 5 above the explosion and runs 10, so it finds ground up to 5 below. If it finds
// none, the position stays. The default offset of -0.1 puts the centre just under the surface.
void ExplosionDamage::AlignToGround() {
    Transform* t = transform();
    RaycastHit hit;
    // The shift is measured from the ground found, not added to the earlier one.
    if (Physics::Raycast(t->position() + Vector3::up() * 5, Vector3::down(), hit, 10, groundMask))
        t->setPosition(hit.point + Vector3::up() * heightOffset);
}

void ExplosionDamage::DebugDrawImpactArea() {
    GameObject* sphere = GameObject::Create("impact area");
    sphere->transform()->setPosition(transform()->position());
    sphere->transform()->setLocalScale(Vector3::one() * (2 * radius));
    sphere->AddComponent<MeshFilter>()->setMesh(primitives::Sphere());
    sphere->AddComponent<MeshRenderer>()->setSharedMaterial(Materials::OfColor({1, 0, 0, 0.3f}, Shading::Unlit));
}

void ExplosionDamage::Explode() {
    // Switched on up front and off again at the first collider that isn't skipped, so `myOther`
    // stays on when nothing was found or Explode returned early.
    if (ExplosionDamage* other = myOther.get()) other->gameObject()->SetActive(true);

    // A pooled copy starts from its own settings each time; the last user's power bullets
    // must not stay with it.
    useForce = baseUseForce_;
    power = basePower_;
    UpgradeManager* garage = UpgradeManager::Instance.get();
    if (itemSkilled && garage && garage->powerBullets) {
        useForce = true;
        power = static_cast<float>(std::min(damage * kPowerPerDamage, kMaxPower));
    }
    GameManager* gm = GameManager::Instance.get();
    // With both flags set the firepower rule wins, provided there is an UpgradeManager; without
    // one, the enemy rule gets its turn.
    if (firepowerSkilled && garage) ApplyFirepowerSkill();
    else if (enemySkilled && gm) ApplyEnemySkill();
    if (gm && gm->gameOver) return;

    Transform* t = transform();
    t->setPosition(t->position() + Vector3::up() * heightOffset);
    if (alignToGround) AlignToGround();
    if (debugDraw) DebugDrawImpactArea();

    // The roll is made for this explosion alone; the copy keeps its damage for the next one.
    int dealt = damage;
    // About half the rolls give zero, and zero ends the explosion before the push as well as the
    // damage.
    if (randomDamage && Random::value() < 0.5f) dealt = 0;
    if (dealt <= 0) return;

    const Vector3 centre = t->position();
    const int n = Physics::OverlapSphereNonAlloc(centre, radius, found_.data(), kMaxColliders, mask);
    hit_.clear();
    pushed_.clear();
    for (int i = 0; i < n; ++i) {
        Collider* c = found_[static_cast<size_t>(i)];
        if (!c || Skipped(c)) continue;
        if (debugDraw && myMaster)
            MyDebug::Log("luoti osui ", c->transform()->root()->gameObject()->name(),
                         " luodin master: ", myMaster->gameObject()->name());
        if (ExplosionDamage* other = myOther.get()) other->gameObject()->SetActive(false);
        Route(c, dealt);
        if (useForce) Push(c, centre);
    }
}

// An owner that is a root shields its whole hierarchy; one further down shields only colliders on
// that very object.
bool ExplosionDamage::Skipped(const Collider* c) const {
    if (c->gameObject()->layer() == kDebrisLayer) return true;
    const Transform* owner = myMaster.get();
    return owner && (c->transform() == owner || c->transform()->root() == owner);
}

void ExplosionDamage::Route(Collider* c, int dealt) {
    // The collider's own object decides when it is damageable itself; a player's car is
    // reached only through its root.
    GameObject* own = c->gameObject();
    Osuma* router = nullptr;
    // The choice is final: a damageable object without an Osuma passes on no hit, even if its root
    // has one.
    if (Damageable(own, false)) {
        router = own->GetComponent<Osuma>();
    } else {
        GameObject* root = c->transform()->root()->gameObject();
        if (Damageable(root, true)) router = root->GetComponent<Osuma>();
    }
    if (router && AddOnce(hit_, router)) router->Hit(dealt, true, flammable);
}

// Runs whether or not Route found a receiver, so bodies that take no damage move too. The root's
// body comes first and the collider's own is the fallback; two colliders that lead to the same
// body give one impulse.
void ExplosionDamage::Push(Collider* c, Vector3 centre) {
    GameObject* root = c->transform()->root()->gameObject();
    Rigidbody* body = root->GetComponent<Rigidbody>();
    if (!body) body = c->GetComponent<Rigidbody>();
    if (!body || !AddOnce(pushed_, body)) return;
    if (CarControl* car = root->GetComponent<CarControl>()) car->Unground();
    body->AddExplosionForce(power, centre, radius, kUpwardsModifier, ForceMode::Impulse);
}
