/*
 * Pins down when component callbacks run, in what order, and what activation, disabling and
 * destruction do to them. Probe writes "label.Callback" entries to the shared events() list, which
 * the tests clear just before the part they want to see. Counter and Switcher cover the cases
 * where a number of updates or a change made during Update matters. Nothing moves on by itself:
 * each test steps the engine with HeadlessFrames.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/core/time.h"
#include "tests/support/probe.h"

using namespace eng;
using test::events;
using test::Probe;

REGISTER_COMPONENT(Probe) {
    t.field("label", &Probe::label);
    t.op("Ping", &Probe::Ping);
    t.op("PingWith", &Probe::PingWith);
}

namespace {

// Counts only Update calls; used to check that an inactive object costs nothing.
class Counter : public Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

// Switches another object inside its own callback.
class Switcher : public Component {
public:
    GameObject* target = nullptr;
    // Flips the target on every frame, so its state alternates; without a target it does nothing.
    void Update() override {
        if (target) target->SetActive(!target->activeSelf());
    }
};

TEST(Lifecycle, CallbackOrderAcrossFrames) {
    events().clear();
    // A fixed step as long as a headless frame gives exactly one FixedUpdate per frame, which the
    // expected lists rely on.
    Time::setFixedDeltaTime(1.0f / 60.0f);
    GameObject* go = GameObject::Create("a");
    auto* p = go->AddComponent<Probe>();
    // Set only after AddComponent has returned, so the first two callbacks are logged under the
    // default label "probe".
    p->label = "a";
    // Awake and OnEnable run inside AddComponent; Start waits for the frame.
    std::vector<std::string> expectAdd = {"probe.Awake", "probe.OnEnable"};
    EXPECT_EQ(events(), expectAdd);
    events().clear();
    Engine::HeadlessFrames(1);
    std::vector<std::string> frame1 = {"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"};
    EXPECT_EQ(events(), frame1);
    events().clear();
    Engine::HeadlessFrames(1);
    std::vector<std::string> frame2 = {"a.FixedUpdate", "a.Update", "a.LateUpdate"};
    EXPECT_EQ(events(), frame2);
}

TEST(Lifecycle, ExecutionOrderSortsUpdates) {
    events().clear();
    GameObject* go = GameObject::Create("x");
    auto* late = go->AddComponent<Probe>();
    late->label = "late";
    // The later one is added first, so plain creation order could not pass this test.
    late->setExecutionOrder(10);
    auto* early = go->AddComponent<Probe>();
    early->label = "early";
    early->setExecutionOrder(-5);
    Engine::HeadlessFrames(1);
    // Drops the first frame, whose Start entries would shift the indices. A later frame logs two
    // FixedUpdate, two Update and two LateUpdate entries, which puts the updates at 2 and 3.
    events().clear();
    Engine::HeadlessFrames(1);
    ASSERT_GE(events().size(), 6u);
    EXPECT_EQ(events()[2], "early.Update");
    EXPECT_EQ(events()[3], "late.Update");
}

TEST(Lifecycle, ActivationRunsInsideTheCall) {
    struct Case {
        bool startActive;
        bool parentActive;
        std::vector<std::string> expect;
    };
    std::vector<Case> cases = {
        {false, true, {"c.Awake", "c.OnEnable"}},   // first activation wakes it
        {true, true, {"c.OnDisable"}},                // deactivation disables
        {false, false, {}},                           // under an inactive parent nothing runs
    };
    for (const Case& k : cases) {
        Engine::Reset();
        GameObject* parent = GameObject::Create("parent");
        GameObject* child = GameObject::Create("child");
        child->transform()->SetParent(parent->transform());
        parent->SetActive(k.parentActive);
        // Both active flags are set before the probe is added, so in the first case it has not
        // been woken yet when the switch comes.
        child->SetActive(k.startActive);
        auto* p = child->AddComponent<Probe>();
        p->label = "c";
        // Forgets what AddComponent logged for a child that was already active, leaving only the
        // effect of the switch below.
        events().clear();
        child->SetActive(!k.startActive);
        EXPECT_EQ(events(), k.expect) << "start active " << k.startActive << ", parent " << k.parentActive;
    }
}

TEST(Lifecycle, InactiveObjectsCostNothing) {
    GameObject* go = GameObject::Create("idle");
    auto* c = go->AddComponent<Counter>();
    go->SetActive(false);
    Engine::HeadlessFrames(5);
    EXPECT_EQ(c->updates, 0);
    go->SetActive(true);
    Engine::HeadlessFrames(2);
    EXPECT_EQ(c->updates, 2);
    // Disabling the component alone stops its updates too, though its object stays active.
    c->setEnabled(false);
    Engine::HeadlessFrames(2);
    EXPECT_EQ(c->updates, 2);
}

TEST(Lifecycle, SwitchingAnotherObjectDuringUpdate) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    auto* counter = b->AddComponent<Counter>();
    a->AddComponent<Switcher>()->target = b;
    Engine::HeadlessFrames(1);  // b switched off during the frame
    EXPECT_FALSE(b->activeSelf());
    Engine::HeadlessFrames(1);  // and on again
    EXPECT_TRUE(b->activeSelf());
    int before = counter->updates;
    Engine::HeadlessFrames(2);
    // The target goes off and on again within these two frames. Whether it still updates in the
    // very frame of a switch is left open, so one more update is enough.
    EXPECT_GE(counter->updates, before + 1);
}

TEST(Lifecycle, DestroyIsDeferredAndHandlesEmpty) {
    events().clear();
    GameObject* go = GameObject::Create("doomed");
    auto* p = go->AddComponent<Probe>();
    p->label = "d";
    Handle<GameObject> h(go);
    Handle<Probe> hp(p);
    // Destroy only marks the object. The end of the frame removes it and empties the handles, so
    // after that the test looks at the handles and the event list, not at the raw pointers.
    Destroy(go);
    EXPECT_TRUE(h);  // still there until the end of the frame
    EXPECT_TRUE(go->isDestroying());
    Engine::HeadlessFrames(1);
    EXPECT_FALSE(h);
    EXPECT_FALSE(hp);
    EXPECT_EQ(events().back(), "d.OnDestroy");
}

TEST(Lifecycle, FindByNamePathAndTag) {
    GameObject* root = GameObject::Create("maincamRoot");
    GameObject* pivot = GameObject::Create("Pivot");
    pivot->transform()->SetParent(root->transform());
    GameObject* cam = GameObject::Create("MainCamera");
    cam->transform()->SetParent(pivot->transform());
    cam->setTag("Player");
    // A path starts at a root object, Transform::Find starts below its own transform, and a bare
    // name also finds a nested object.
    EXPECT_EQ(GameObject::Find("maincamRoot/Pivot/MainCamera"), cam);
    EXPECT_EQ(root->transform()->Find("Pivot/MainCamera"), cam->transform());
    EXPECT_EQ(GameObject::Find("MainCamera"), cam);
    EXPECT_EQ(GameObject::FindWithTag("Player"), cam);
    // The camera's own flag is untouched; an inactive parent is enough to hide it from searches by
    // name and by tag.
    pivot->SetActive(false);
    EXPECT_EQ(GameObject::Find("MainCamera"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Player").empty());
}

}  // namespace
