// Contacts and trigger overlaps after each step, turned into enter, stay and exit calls.
#include <algorithm>

#include "engine/core/gameobject.h"
#include "engine/physics/world.h"

namespace eng {

namespace {

constexpr float kTouching = 0.01f;  // a manifold point this close counts as a contact
constexpr uint64_t kKeptSteps = 600;  // steps a stopped pair's record waits for its next touch

// Puts the smaller id in the low half, so (a, b) and (b, a) share one key: ids 7 and 3 both ways
// give (7 << 32) | 3. The casts through uint32_t keep a negative id from spreading its sign bits
// over the other half.
uint64_t pairKey(int a, int b) {
    uint64_t lo = uint32_t(std::min(a, b)), hi = uint32_t(std::max(a, b));
    return (hi << 32) | lo;
}

// Velocity of the body at a world point: its linear part plus spin crossed with the arm from
// preCom. A collider with no body or no state counts as standing still.
Vector3 pointVelocity(const Collider* c, Vector3 at) {
    const PhysicsObject* p = c->physicsObject();
    if (!p || !p->body || !p->body->state()) return {};
    const BodyState& s = *p->body->state();
    return s.preVel + Vector3::Cross(s.preAngVel, at - s.preCom);
}

// Fills one side's view of the other collider and empties the contact data for a new step. The
// zero contactCount also tells `add` in collectContacts that the next point is the first.
void fillIdentity(Collision& col, Collider* other) {
    Rigidbody* body = other->physicsObject() ? other->physicsObject()->body : nullptr;
    col.collider = other;
    col.rigidbody = body;
    col.gameObject = other->gameObject();
    col.transform = body ? body->transform() : other->transform();
    col.contactCount = 0;
    col.impulse = {};
    col.relativeVelocity = {};
}

// Tells the collider's own object, then the body's object if that is a different one, so that a
// collider on a child reaches both and a collider beside its body is not told twice.
void sendTrigger(Collider* self, Engine::Phase phase, Collider* other) {
    GameObject* own = self->gameObject();
    Engine::SendTrigger(own, phase, other);
    Rigidbody* body = self->physicsObject() ? self->physicsObject()->body : nullptr;
    if (body && body->gameObject() != own) Engine::SendTrigger(body->gameObject(), phase, other);
}

void sendCollision(Collider* self, Engine::Phase phase, const Collision& col) {
    GameObject* own = self->gameObject();
    Engine::SendCollision(own, phase, col);
    Rigidbody* body = self->physicsObject() ? self->physicsObject()->body : nullptr;
    if (body && body->gameObject() != own) Engine::SendCollision(body->gameObject(), phase, col);
}

}  // namespace

// Folds Bullet's contact points into one record per collider pair and stamps it with stepCount_.
// dispatchContacts tells enter, stay and exit apart by these stamps, so both must run under the
// same step count.
void PhysicsWorld::collectContacts() {
    int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        if (!o0->getUserPointer() || !o1->getUserPointer()) continue;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > kTouching) continue;
            // Looked up per point, because the index can name a different child shape: one
            // manifold between two bodies may feed several pairs.
            Collider* c0 = colliderOf(o0, pt.m_index0);
            Collider* c1 = colliderOf(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            auto [it, fresh] = pairs_.try_emplace(pairKey(c0->GetInstanceID(), c1->GetInstanceID()));
            PairRecord& rec = it->second;
            // A new touch, or one resumed after a stop. Setting firstStep to this step is what
            // makes it an enter, and the sides a and b are fixed here for as long as the touch
            // lasts.
            if (fresh || !rec.live) {
                rec.live = true;
                rec.firstStep = stepCount_;
                rec.a = c0;
                rec.b = c1;
                rec.rawA = c0;
                rec.rawB = c1;
            }
            // Done at the pair's first point in this step. Later points, also from other
            // manifolds, then add to the same data instead of wiping it.
            if (rec.lastStep != stepCount_) {
                rec.lastStep = stepCount_;
                rec.trigger = c0->isTrigger() || c1->isTrigger();
                fillIdentity(rec.forA, rec.rawB);
                fillIdentity(rec.forB, rec.rawA);
            }
            // Trigger calls carry no contact data, so the stamps above are enough.
            if (rec.trigger) continue;
            // Bullet's normal points from body 1 to body 0.
            bool zeroIsA = c0 == rec.rawA;
            Vector3 n = fromBt(pt.m_normalWorldOnB);
            Vector3 at = (fromBt(pt.getPositionWorldOnA()) + fromBt(pt.getPositionWorldOnB())) * 0.5f;
            // A's normal points from B towards A. Bullet may list the pair the other way round
            // from the record, and then the sign is turned; B gets the opposite.
            Vector3 nA = zeroIsA ? n : -n;
            // The other side's velocity as seen from A. With A at rest and B falling at (0, -3,
            // 0), A's record gets (0, -3, 0) and B's gets (0, 3, 0).
            Vector3 rel = pointVelocity(rec.rawB, at) - pointVelocity(rec.rawA, at);
            float impulse = float(pt.getAppliedImpulse());
            auto add = [&](Collision& col, Collider* self, Collider* other, Vector3 normal, Vector3 relVel) {
                // Taken from the first point alone, while the impulse sums over the points,
                // including those past kMaxContacts that are not stored.
                if (col.contactCount == 0) col.relativeVelocity = relVel;
                col.impulse += normal * impulse;
                if (col.contactCount < Collision::kMaxContacts)
                    col.contacts[col.contactCount++] = ContactPoint{at, normal, self, other, float(pt.getDistance())};
            };
            add(rec.forA, rec.rawA, rec.rawB, nA, rel);
            add(rec.forB, rec.rawB, rec.rawA, -nA, -rel);
        }
    }
}

void PhysicsWorld::dispatchContacts() {
    // Enters before stays before exits, each group in the pairs' order; the event list keeps
    // its storage from step to step.
    // Records of pairs that stopped touching stay for a while, so that a pair touching on and
    // off (a resting box, a trigger's edge) takes no new storage for each touch.
    events_.clear();
    // A pair touching in steps 10 to 12 gives an enter in step 10, stays in 11 and 12 and an exit
    // in 13.
    for (auto& [key, rec] : pairs_)
        if (rec.live && rec.lastStep == stepCount_ && rec.firstStep == stepCount_) events_.push_back({Engine::Phase::Enter, rec});
    for (auto& [key, rec] : pairs_)
        if (rec.live && rec.lastStep == stepCount_ && rec.firstStep != stepCount_) events_.push_back({Engine::Phase::Stay, rec});
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        PairRecord& rec = it->second;
        // Not stamped in this step, so the touch has ended. The counts are cleared before the
        // event is made: an exit carries no contact points.
        if (rec.live && rec.lastStep != stepCount_) {
            rec.live = false;
            rec.forA.contactCount = rec.forB.contactCount = 0;
            events_.push_back({Engine::Phase::Exit, rec});
        }
        // A pair last touching in step 100 is kept through step 700 and erased in 701. A new touch
        // before that reuses the record through try_emplace.
        if (!rec.live && rec.lastStep + kKeptSteps < stepCount_) it = pairs_.erase(it);
        else ++it;
    }
    // Calls go out after the walks over pairs_ are done, so handlers never run in the middle of
    // one.
    for (Event& e : events_) {
        Collider* a = e.rec.a.get();
        Collider* b = e.rec.b.get();
        if (!a || !b) continue;
        if (e.rec.trigger) {
            sendTrigger(a, e.phase, b);
            // Asked again, since the handlers just called for `a` may have done away with `b`.
            if (e.rec.b.get()) sendTrigger(b, e.phase, a);
        } else {
            sendCollision(a, e.phase, e.rec.forA);
            if (e.rec.b.get()) sendCollision(b, e.phase, e.rec.forB);
        }
    }
}

// Compares the raw pointers without following them. Erased records are gone from the exit search
// too, so this sends no exit call.
void PhysicsWorld::dropPairsOf(Collider* c) {
    for (auto it = pairs_.begin(); it != pairs_.end();)
        if (it->second.rawA == c || it->second.rawB == c) it = pairs_.erase(it);
        else ++it;
}

}  // namespace eng
