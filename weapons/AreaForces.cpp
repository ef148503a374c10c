/*
 * Throws or pushes physics bodies around a point, once, when the component starts. Both components
 * find their targets with a sphere query into one shared buffer, then filter by layer mask and
 * drop repeats, because a body can own several colliders. Shockwave works on root objects and sets
 * their speed regardless of mass, while AddExplosionForce applies impulses, either to its own
 * pieces or to bodies nearby. In the nearby case it hits walkers first and gathers the bodies
 * afterwards.
 */
#include "weapons/AreaForces.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/register.h"
#include "engine/physics/physics.h"
#include "game/MyDebug.h"
#include "garage/UpgradeManager.h"
#include "vehicles/CarControl.h"
#include "weapons/AddOnce.h"
#include "weapons/Osuma.h"

using namespace eng;
using weapons::AddOnce;

REGISTER_COMPONENT(Shockwave) { t.field("mask", &Shockwave::mask).field("fpSkilled", &Shockwave::fpSkilled); }

REGISTER_COMPONENT(AddExplosionForce) {
    using A = AddExplosionForce;
    t.field("mask", &A::mask).field("power", &A::power).field("radius", &A::radius).field("torque", &A::torque);
    t.field("limitToMyHierarchy", &A::limitToMyHierarchy);
    t.op("KillWalkers", &A::KillWalkers);
}

namespace {
// The most colliders one query can return; in a denser crowd the rest are not affected.
constexpr int kMaxFound = 128;
constexpr float kExplosionLift = 3;
constexpr float kShockSpin = -25000;
constexpr float kShockLift = 0.9f;

// Sized up front because the query writes straight into data(). The next query overwrites the
// contents, so NearbyRigidbodies copies what it needs into its own list.
std::vector<Collider*>& Found() {
    static std::vector<Collider*> found(kMaxFound);
    return found;
}

bool InMask(uint32_t mask, const GameObject* go) { return (mask & LayerMask::Bit(go->layer())) != 0; }

}  // namespace

void Shockwave::Start() {
    float radius = kRadius, push = kPush;
    if (fpSkilled)
        if (UpgradeManager* garage = UpgradeManager::Instance.get()) {
            // Firepower widens and strengthens the wave alike: 5 turns radius 15 and push 20 into
            // 20 and 25.
            const float fp = static_cast<float>(garage->getCVFirepower());
            radius += fp;
            push += fp;
        }
    const Vector3 centre = transform()->position();
    std::vector<Collider*>& found = Found();
    // The query takes no mask because the layer that counts is the root's, tested below, and a
    // child collider may be on another one.
    const int n = Physics::OverlapSphereNonAlloc(centre, radius, found.data(), kMaxFound);
    // A car has several colliders; it is thrown once.
    std::vector<GameObject*> thrown;
    for (int i = 0; i < n; ++i) {
        GameObject* root = found[static_cast<size_t>(i)]->transform()->root()->gameObject();
        Rigidbody* body = root->GetComponent<Rigidbody>();
        if (!InMask(mask, root) || !body || !AddOnce(thrown, root)) continue;
        // Clears the motion the body already had, so the throw does not depend on how fast it was
        // going.
        body->setIsKinematic(true);
        body->setIsKinematic(false);
        Vector3 dir = root->transform()->position() - centre;
        // A body right at the centre has no direction to be thrown in; it gets a zero vector and
        // only goes up.
        dir = dir.magnitude() < 0.00001f ? Vector3() : dir.normalized();
        if (CarControl* car = root->GetComponent<CarControl>()) car->Unground();
        root->SendMessage("TerminalVelocity");
        body->AddTorque(root->transform()->right() * kShockSpin, ForceMode::Impulse);
        // A velocity change ignores mass, so light and heavy bodies leave alike. At push 20 the
        // upward part is 0.9 * 20 = 18.
        body->AddForce((dir + Vector3::up() * kShockLift) * push, ForceMode::VelocityChange);
    }
}

void AddExplosionForce::Start() {
    std::vector<Rigidbody*> bodies;
    if (limitToMyHierarchy) {
        std::vector<Rigidbody*> all;
        gameObject()->GetComponentsInChildren(all);
        for (Rigidbody* body : all)
            if (body->enabled()) bodies.push_back(body);
    } else {
        KillWalkers();
        bodies = NearbyRigidbodies(transform()->position(), radius);
    }
    for (Rigidbody* body : bodies) {
        MyDebug::Log("force finds: ", body->gameObject()->name());
        // For the object's own pieces this is the only mask check; the nearby bodies were already
        // found through the mask.
        if (!InMask(mask, body->gameObject())) continue;
        MyDebug::Log("correct layer: ", body->gameObject()->name());
        // The random sign lets pieces spin either way about their forward axis.
        if (torque > 0)
            body->AddTorque(body->transform()->forward() * Random::Range(-torque, torque), ForceMode::Impulse);
        if (power != 0)
            body->AddExplosionForce(power, transform()->position(), radius, kExplosionLift, ForceMode::Impulse);
    }
}

void AddExplosionForce::KillWalkers() {
    std::vector<Collider*>& found = Found();
    const int n = Physics::OverlapSphereNonAlloc(transform()->position(), radius, found.data(), kMaxFound, mask);
    for (int i = 0; i < n; ++i) {
        GameObject* go = found[static_cast<size_t>(i)]->gameObject();
        Osuma* router = go->GetComponent<Osuma>();
        // The walker types are looked up by name, and the hit goes through the Osuma on the same
        // object as the collider.
        if (router && (go->GetComponent("Walker") || go->GetComponent("WalkerCop")))
            router->Hit(1, true, false);
    }
}

std::vector<Rigidbody*> AddExplosionForce::NearbyRigidbodies(Vector3 center, float r) {
    std::vector<Collider*>& found = Found();
    const int n = Physics::OverlapSphereNonAlloc(center, r, found.data(), kMaxFound, mask);
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < n; ++i)
        if (Rigidbody* body = found[static_cast<size_t>(i)]->GetComponent<Rigidbody>()) AddOnce(bodies, body);
    return bodies;
}
