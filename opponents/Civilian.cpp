/*
 * Holds three small independent parts: a mover that homes on a target in the physics step, a
 * charge made on enabling, and a marker that runs once. They share no state, and each does nothing
 * when the object it depends on is missing.
 */
#include "opponents/Civilian.h"

#include "engine/core/register.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "game/GameManager.h"

using namespace eng;

REGISTER_COMPONENT(Civilian) {
    t.field("target", &Civilian::target).field("rb", &Civilian::rb);
    t.field("speed", &Civilian::speed).field("turnSpeed", &Civilian::turnSpeed);
}

REGISTER_COMPONENT(CivilianDeath) { t.field("moneyPenalty", &CivilianDeath::moneyPenalty); }

REGISTER_COMPONENT(PoliceArrest) {
    t.field("arrestSymbol", &PoliceArrest::arrestSymbol).field("arrestPrefab", &PoliceArrest::arrestPrefab);
    t.field("radius", &PoliceArrest::radius).field("minSpeed", &PoliceArrest::minSpeed);
    t.field("frequency", &PoliceArrest::frequency).field("nearEnemy", &PoliceArrest::nearEnemy);
    t.field("nearEnemyCheck", &PoliceArrest::nearEnemyCheck);
}

void Civilian::Start() {
    // A body already assigned is kept; only an empty handle is filled from the same object.
    if (!rb) rb = GetComponent<Rigidbody>();
}

void Civilian::FixedUpdate() {
    Rigidbody* body = rb.get();
    const Transform* goal = target.get();
    if (!body || !goal) return;
    const float dt = Time::fixedDeltaTime();
    Transform* me = transform();
    const Vector3 to = goal->position() - me->position();
    // Standing exactly on the target leaves no direction to look along, so the old rotation is
    // kept.
    if (to.sqrMagnitude() > 0)
        me->setRotation(Quaternion::Slerp(me->rotation(), Quaternion::LookRotation(to, Vector3::up()), dt * turnSpeed));
    // Moves along the freshly turned forward, not straight at the target, so the path curves. With
    // a 0.02 s step, speed 5 gives 0.1 units and turnSpeed 5 turns a tenth of the remaining way.
    body->MovePosition(me->position() + me->forward() * (dt * speed));
}

void CivilianDeath::OnEnable() {
    if (GameManager* gm = GameManager::Instance.get()) gm->MoneyLoss(moneyPenalty);
}

void PoliceArrest::Start() {
    // Placed first so the component goes even when there is no symbol. The lines below still use
    // this object, so they rely on the removal not taking effect before the method returns.
    Destroy(this);
    GameObject* symbol = arrestSymbol.get();
    if (!symbol) return;
    GameObject* copy = Instantiate(symbol, transform()->position(), Quaternion::identity());
    // Passing true keeps the copy's world position when it gets its parent.
    copy->transform()->SetParent(transform(), true);
    copy->SetActive(false);
    arrestPrefab = copy;
}
