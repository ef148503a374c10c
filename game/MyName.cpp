/*
 * Settles a spot's place name at start. A manual name of two or more characters also renames the
 * object; otherwise the name is sought among the colliders within 25 units.
 */
#include "game/MyName.h"

#include "engine/core/register.h"
#include "engine/physics/collider.h"
#include "engine/physics/queries.h"

REGISTER_COMPONENT(MyName) {
    t.field("myName", &MyName::myName);
    t.field("setManually", &MyName::setManually);
}

void MyName::Start() {
    if (myName.size() <= 1) setManually = false;
    if (setManually) {
        gameObject()->setName(myName);
        return;
    }
    SeekSurroundings(transform()->position(), 25);
}

void MyName::SeekSurroundings(eng::Vector3 position, float radius) {
    // Only the first hit counts; if it is tagged, or nothing is hit, `myName` stays as it was.
    std::vector<eng::Collider*> around = eng::Physics::OverlapSphere(position, radius);
    // The engine keeps "Untagged" as the empty tag.
    if (!around.empty() && around.front()->gameObject()->tag().empty()) myName = around.front()->gameObject()->name();
}
