// Trigger and contact callbacks: order, the grown trigger, relative speed, layer filtering.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/register.h"
#include "tests/physics/scene.h"

using namespace test;

namespace {

// Collects physics callbacks as lines of text, so that a test can compare what happened and in
// which order. A Listener put on an object writes the kind of event and the other object's name
// here, and the tests then count lines, look at the first one, or compare the list with repeats
// folded. The list is static and outlives a test, so tests that read it clear it before they build
// their scene.
std::vector<std::string>& log() {
    static std::vector<std::string> l;
    return l;
}

// Sits on the object whose callbacks are wanted, so the name in a line is the other party's. Speed
// and normal are taken on entering a collision only; the stay events that follow leave them as
// they were at impact.
class Listener : public Component {
public:
    // Below zero until a collision has come in, as a magnitude cannot be negative.
    float lastSpeed = -1;
    Vector3 lastNormal;
    void OnTriggerEnter(Collider* o) override { log().push_back("TriggerEnter " + o->gameObject()->name()); }
    void OnTriggerStay(Collider* o) override { log().push_back("TriggerStay " + o->gameObject()->name()); }
    void OnTriggerExit(Collider* o) override { log().push_back("TriggerExit " + o->gameObject()->name()); }
    void OnCollisionEnter(const Collision& c) override {
        log().push_back("CollisionEnter " + c.gameObject->name());
        lastSpeed = c.relativeVelocity.magnitude();
        // Without contact points there is no first one to read, so the earlier normal stays.
        if (c.contactCount) lastNormal = c.GetContact(0).normal;
    }
    void OnCollisionStay(const Collision& c) override { log().push_back("CollisionStay " + c.gameObject->name()); }
    void OnCollisionExit(const Collision& c) override { log().push_back("CollisionExit " + c.gameObject->name()); }
};

// Collapses runs of the same line: "TriggerStay x" repeated becomes one entry.
std::vector<std::string> collapsed() {
    std::vector<std::string> out;
    // Only neighbouring repeats are folded, so a second Enter after an Exit would still show up
    // and fail the comparison.
    for (auto& s : log())
        if (out.empty() || out.back() != s) out.push_back(s);
    return out;
}

GameObject* Trigger(Vector3 at, float radius) {
    GameObject* t = GameObject::Create("Trigger");
    t->transform()->setPosition(at);
    SphereCollider* s = t->AddComponent<SphereCollider>();
    s->setIsTrigger(true);
    s->setRadius(radius);
    return t;
}

}  // namespace

REGISTER_COMPONENT(Listener) {}

TEST(Contacts, TriggerEnterStayExitInOrder) {
    log().clear();
    Trigger({0, 0, 0}, 2)->AddComponent<Listener>();
    GameObject* box = Box({-6, 0, 0}, {1, 1, 1}, 1, "Mover");
    Rigidbody* rb = box->GetComponent<Rigidbody>();
    rb->setUseGravity(false);
    // The shapes touch while the centres are within 2 + 0.5 = 2.5. At 6 m/s from x = -6 that is
    // from about 0.58 s to 1.42 s, so the steps must run past the latter for the Exit to be
    // logged.
    rb->setVelocity({6, 0, 0});
    Steps(120);
    EXPECT_EQ(collapsed(), (std::vector<std::string>{"TriggerEnter Mover", "TriggerStay Mover", "TriggerExit Mover"}));
}

TEST(Contacts, GrownTriggerReportsABodyAlreadyInside) {
    log().clear();
    Ground();
    // The car is 2 wide, so its near side is 41 from the trigger's centre.
    GameObject* car = Box({42, 0.5f, 0}, {2, 1, 4}, 1000, "Car");
    car->AddComponent<Listener>();
    Steps(200);  // the car settles and falls asleep
    GameObject* bag = Trigger({0, 0, 0}, 0.1f);
    SphereCollider* sphere = bag->GetComponent<SphereCollider>();
    Steps(10);
    // The listener is on the car here, so the line carries the trigger's name.
    auto entered = [] { return std::count(log().begin(), log().end(), "TriggerEnter Trigger"); };
    EXPECT_EQ(entered(), 0);
    // Grows by 0.5 a step up to 43.6 and first reaches the car at 41.1. The last few steps resize
    // the trigger while the car is inside, and they must not report it a second time.
    for (float r = 0.1f; r <= 44; r += 0.5f) {
        sphere->setRadius(r);
        Steps(1);
    }
    EXPECT_EQ(entered(), 1);
}

TEST(Contacts, DisabledTriggerEntersAgainWhenEnabled) {
    log().clear();
    GameObject* box = Box({0, 0, 0}, {1, 1, 1}, 1, "Inside");
    box->GetComponent<Rigidbody>()->setUseGravity(false);
    GameObject* t = Trigger({0, 0, 0}, 3);
    t->AddComponent<Listener>();
    Steps(2);
    // Switching the trigger off forgets the overlap without an Exit, which is why the counts below
    // are two Enters and no Exit.
    t->GetComponent<SphereCollider>()->setEnabled(false);
    Steps(2);
    t->GetComponent<SphereCollider>()->setEnabled(true);
    Steps(2);
    EXPECT_EQ(std::count(log().begin(), log().end(), "TriggerEnter Inside"), 2);
    EXPECT_EQ(std::count(log().begin(), log().end(), "TriggerExit Inside"), 0);
}

TEST(Contacts, ImpactReportsTheRelativeSpeedAndNormal) {
    log().clear();
    Ground();
    GameObject* box = Box({0, 3, 0}, {1, 1, 1}, 1, "Falling");
    Listener* l = box->AddComponent<Listener>();
    Rigidbody* rb = box->GetComponent<Rigidbody>();
    // Without gravity the box still moves at the 12 it was given when it hits the ground.
    rb->setUseGravity(false);
    rb->setVelocity({0, -12, 0});
    Steps(60);
    ASSERT_FALSE(log().empty());
    EXPECT_EQ(log().front(), "CollisionEnter Ground");
    EXPECT_NEAR(l->lastSpeed, 12, 0.5f);
    // The normal points from the ground towards the box that listens, so it is up.
    EXPECT_GT(l->lastNormal.y, 0.9f);
}

TEST(Contacts, LayerMatrixAndLayerChangesTakeEffectAtOnce) {
    struct Case {
        // Ignoring the pair alone changes nothing for a box on another layer, so the second case
        // still lands. Only the third, which has also moved to layer 9, falls through.
        bool ignoreFirst;   // ignore layers 9 and 15 before the drop
        bool moveToLayer9;  // the falling box moves to layer 9 mid-air
        bool passesThrough;
    } cases[] = {{false, false, false}, {true, false, false}, {true, true, true}};
    for (const Case& c : cases) {
        Engine::Reset();
        if (c.ignoreFirst) Physics::IgnoreLayerCollision(9, 15);
        Ground(0, 15);
        GameObject* box = Box({0, 2, 0});
        // A few steps first, so that the layer changes on a body already in motion.
        Steps(5);
        if (c.moveToLayer9) box->setLayer(9);
        Steps(120);
        // A box that landed rests above the ground, so below -1 it must have gone through.
        EXPECT_EQ(box->transform()->position().y < -1, c.passesThrough) << c.ignoreFirst << c.moveToLayer9;
    }
}

TEST(Contacts, ChildCollidersMakeOneBodyAndReportToIt) {
    log().clear();
    Ground();
    GameObject* root = Box({0, 2, 0}, {1, 1, 1}, 10, "Root");
    root->AddComponent<Listener>();
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(root->transform(), false);
    // The sphere's lowest point is 1 + 0.5 = 1.5 below the root's centre, and 0.5 above the ground
    // at the start.
    child->transform()->setLocalPosition({0, -1, 0});
    child->AddComponent<SphereCollider>()->setRadius(0.5f);
    Steps(120);
    // The child sphere carries the body: the root ends 1.5 m up, not 0.5 m.
    EXPECT_NEAR(root->transform()->position().y, 1.5f, 0.05f);
    ASSERT_FALSE(log().empty());
    // Only the child's sphere touches the ground, yet the listener on the root is told.
    EXPECT_EQ(log().front(), "CollisionEnter Ground");
    // The child has no Rigidbody of its own, so its collider belongs to the one on its parent.
    EXPECT_EQ(child->GetComponent<SphereCollider>()->attachedRigidbody(), root->GetComponent<Rigidbody>());
}
