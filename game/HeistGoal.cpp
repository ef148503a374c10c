/*
 * Ends a getaway when the player's car enters the trigger. Robbers are spawned around the car and
 * sent fleeing, then the manager is told the getaway is over and the goal moves away. Nothing
 * happens without a manager that reports a populated car.
 */
#include "game/HeistGoal.h"

#include "engine/core/random.h"
#include "engine/core/register.h"
#include "engine/physics/collider.h"
#include "game/GameManager.h"
#include "game/Robber.h"

using namespace eng;

REGISTER_COMPONENT(HeistGoal) {
    t.field("myTrigger", &HeistGoal::myTrigger).field("myTriggerStartRadius", &HeistGoal::myTriggerStartRadius);
    t.field("robber", &HeistGoal::robber).field("area", &HeistGoal::area).field("heightOffset", &HeistGoal::heightOffset);
    t.op("ExitRobbers", &HeistGoal::ExitRobbers);
}

namespace {
constexpr float kLift = 1000;
}

void HeistGoal::OnEnable() {
    if (!myTrigger) myTrigger = GetComponent<SphereCollider>();
    if (SphereCollider* s = myTrigger.get()) s->setRadius(myTriggerStartRadius);
}

void HeistGoal::OnTriggerEnter(Collider* other) {
    GameManager* gm = GameManager::Instance.get();
    if (!gm || !other || !gm->playerCarPopulated) return;
    // The collider may sit on a child of the car, so the tag is read from the root.
    if (!other->transform()->root()->gameObject()->CompareTag("Player")) return;
    ExitRobbers();
    gm->GetawayEnd(true);
    transform()->setPosition(transform()->position() + Vector3::up() * kLift);
}

void HeistGoal::ExitRobbers() {
    GameManager* gm = GameManager::Instance.get();
    GameObject* original = robber.get();
    if (!gm || !original) return;
    const Transform* me = transform();
    const Vector3 car = gm->getPlayerCurrentPos();
    for (int i = 0; i < gm->crewOnBoard; ++i) {
        // Offsets run along the goal's axes but start from the car: an area of 2.7 gives a 5.4 by
        // 5.4 square centred on it.
        const Vector3 at = car + me->right() * Random::Range(-area, area) + me->forward() * Random::Range(-area, area) +
                           Vector3::up() * heightOffset;
        GameObject* copy = Instantiate(original, at, Quaternion::identity());
        copy->transform()->Rotate(Vector3::up(), Random::Range(-270.0f, 270.0f));
        if (Robber* r = copy->GetComponent<Robber>()) {
            r->myMaster.reset();
            r->Flee(gm->getPlayer());
        }
    }
}
