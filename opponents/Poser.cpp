/*
 * Keeps a figure in its pose until one of two exits. An alarm hands the same object over to its
 * Walker and removes only this component; a deadly touch or a hit leaves a ragdoll and switches
 * the object off. The bump flag marks the second exit and bars both from then on.
 */
#include "opponents/Poser.h"

#include "engine/anim/animation.h"
#include "engine/core/register.h"
#include "engine/nav/agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/types.h"
#include "opponents/CurrentVisibility.h"
#include "opponents/Walker.h"
#include "opponents/people_death.h"
#include "opponents/people_setting.h"

using namespace eng;

// The anim and rb handles are not in this table; Start looks them up on the figure when they are
// unset.
REGISTER_COMPONENT(Poser) {
    t.field("ragdoll", &Poser::ragdoll).field("exploPrefab", &Poser::exploPrefab);
    t.field("currentVisibility", &Poser::currentVisibility).field("idleAnim", &Poser::idleAnim);
    t.field("bump", &Poser::bump);
    t.op("Alert", &Poser::Alert).op("GotHit", &Poser::GotHit);
}

void Poser::Start() {
    if (!people::PeopleOn()) {
        gameObject()->SetActive(false);
        return;
    }
    if (!rb) rb = GetComponent<Rigidbody>();
    if (!anim) anim = gameObject()->GetComponentInChildren<Animation>();
    if (Animation* a = anim.get()) a->Play(idleAnim);
}

void Poser::Alert() {
    if (bump) return;
    // Leaves the object it stood on but keeps its place in the world, so the walk starts where the
    // pose was.
    transform()->SetParent(nullptr, true);
    if (auto* sphere = GetComponent<SphereCollider>()) sphere->setEnabled(false);
    if (auto* capsule = GetComponent<CapsuleCollider>()) capsule->setEnabled(true);
    if (auto* agent = GetComponent<NavMeshAgent>()) agent->setEnabled(true);
    if (Walker* walker = GetComponent<Walker>()) {
        walker->setEnabled(true);
        // The Walker was disabled while posing, so it is enabled and started up before it is told
        // of the alarm.
        walker->StartUp();
        walker->Alert();
    }
    Destroy(this);
}

void Poser::OnTriggerEnter(Collider* other) {
    if (!bump && people::Kills(other)) die();
}
void Poser::OnCollisionEnter(const Collision& collision) {
    if (!bump && people::Kills(collision.collider)) die();
}
void Poser::GotHit(int) { die(); }

void Poser::die() {
    // GotHit comes here without a test of its own, so this check is what keeps a second hit from
    // making a second ragdoll.
    if (bump) return;
    bump = true;
    if (Rigidbody* body = rb.get()) Destroy(body);
    people::Ragdoll(gameObject(), ragdoll, nullptr);
    if (GameObject* fx = exploPrefab.get()) Instantiate(fx, transform()->position(), Quaternion::identity());
    gameObject()->SetActive(false);
}
