/*
 * Awake holds the listed parts still as kinematic bodies without gravity, and Rumble hands them
 * back to physics. Rumble is reached by a collision with something whose root is tagged Player, or
 * directly as a registered operation.
 */
#include "weapons/BreakableBuilding.h"

#include "engine/core/register.h"
#include "engine/physics/physics.h"

using namespace eng;

REGISTER_COMPONENT(BreakableBuilding) {
    t.field("myParts", &BreakableBuilding::myParts).field("broken", &BreakableBuilding::broken);
    t.field("colli", &BreakableBuilding::colli);
    t.op("Rumble", &BreakableBuilding::Rumble);
}

void BreakableBuilding::Awake() {
    for (auto& part : myParts)
        if (Rigidbody* body = part.get()) {
            body->setIsKinematic(true);
            body->setUseGravity(false);
        }
}

void BreakableBuilding::OnCollisionEnter(const Collision& collision) {
    // Once broken, later contacts do not release the parts a second time.
    if (broken || !collision.collider) return;
    if (collision.collider->transform()->root()->gameObject()->CompareTag(Name("Player"))) Rumble();
}

void BreakableBuilding::Rumble() {
    broken = true;
    if (Collider* c = colli.get()) {
        // The outer collider goes before the parts are freed, so it no longer stops the car.
        c->setIsTrigger(true);
        c->setEnabled(false);
    }
    for (auto& part : myParts)
        if (Rigidbody* body = part.get()) {
            body->setIsKinematic(false);
            body->setUseGravity(true);
            body->WakeUp();
        }
}
