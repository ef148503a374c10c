/*
 * Holds what deaths on foot share: the test whether a contact kills, the swap of a body for a
 * ragdoll in the same pose, the debris and the scream that alarms people nearby. WalkerCop asks
 * Kills and IsPlayer on contact, then calls Ragdoll and switches its own object off.
 */
#include "opponents/people_death.h"

#include "engine/core/layers.h"
#include "engine/physics/collider.h"
#include "engine/physics/queries.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "opponents/TrainWarningAudio.h"
#include "weapons/ExplosionPooler.h"

using namespace eng;

namespace people {

// Colliders without a rigidbody never kill. The layer tested is that of the collider's own object,
// not of the body it belongs to.
bool Kills(const Collider* other) {
    const Rigidbody* body = other ? other->attachedRigidbody() : nullptr;
    if (!body) return false;
    // A person who walks into a parked car or a lamp post steps round it; a moving one hits.
    // Of the bodies moved by code only the trains run anywhere.
    const bool moving = body->isKinematic() ? other->gameObject()->layer() == TrainWarningAudio::kTrainLayer
                                            : body->velocity().sqrMagnitude() >= kHitSpeed * kHitSpeed;
    if (!moving) return false;
    switch (other->gameObject()->layer()) {
        case 1: case 8: case 11: case kPeopleLayer: case 15: return false;
        default: return true;
    }
}

bool IsPlayer(const Collider* other) {
    // The tag is read from the root, so a collider deep inside the car counts too.
    return other && other->transform()->root()->gameObject()->CompareTag("Player");
}

void CopyPose(const Transform* from, Transform* to) {
    to->setPosition(from->position());
    to->setRotation(from->rotation());
    // Parents are placed before their children, since moving a parent carries its children along.
    // Parts with no namesake in the source keep their place relative to the parent.
    for (Transform* child : to->children())
        if (const Transform* source = from->Find(child->gameObject()->name())) CopyPose(source, child);
}

GameObject* Ragdoll(GameObject* body, const TemplateRef& ragdoll, const TexturePtr& paint) {
    GameObject* original = ragdoll.get();
    if (!original) return nullptr;
    Transform* t = body->transform();
    // Made inactive so that paint and pose are in place before the copy wakes.
    GameObject* copy = InstantiateInactive(original, t->position(), t->rotation());
    if (paint) {
        std::vector<MeshRenderer*> parts;
        copy->GetComponentsInChildren<MeshRenderer>(parts, true);
        // Only the clothes wear a paint; skin and masks keep their colour.
        for (MeshRenderer* r : parts)
            if (r->sharedMaterial() && r->sharedMaterial()->mainTexture()) r->material()->setMainTexture(paint);
    }
    CopyPose(t, copy->transform());
    // Hidden only after the pose is copied; the body object itself stays active for the caller to
    // switch off.
    for (Transform* child : t->children()) child->gameObject()->SetActive(false);
    copy->SetActive(true);
    return copy;
}

void Debris(Vector3 at) {
    ExplosionPooler* pool = ExplosionPooler::current.get();
    GameObject* fx = pool ? pool->getWalkerDebris(0) : nullptr;
    if (!fx) return;
    fx->transform()->setPosition(at);
    fx->SetActive(true);
}

void Scream(Vector3 at) {
    for (Collider* c : Physics::OverlapSphere(at, kScreamRadius, LayerMask::Bit(kPeopleLayer),
                                              QueryTriggerInteraction::Collide)) {
        GameObject* go = c->gameObject();
        // A person with several colliders in reach gets several alerts; for a WalkerCop each just
        // sets runTime to 3 s again.
        if (go->activeInHierarchy() && (go->CompareTag("Civilian") || go->CompareTag("Enemy"))) go->SendMessage("Alert");
    }
}

}  // namespace people
