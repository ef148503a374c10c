/*
 * Tests how components are called by name, at once through SendMessage and BroadcastMessage or
 * later through Invoke, and how the clocks advance. Ticker counts its calls, while Probe records
 * pings and arguments. The timer tests book a call, step the engine with HeadlessFrames at 60
 * frames to the second, then read the count. The table tests call Engine::Reset before each row,
 * so that one row's objects and pending calls stay out of the next.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/register.h"
#include "engine/core/time.h"
#include "tests/support/probe.h"

using namespace eng;
using test::Probe;

namespace {

class Ticker : public Component {
public:
    int ticks = 0;
    void Tick() { ++ticks; }
};

}  // namespace

// Binds the string "Tick" to the method, since Invoke, IsInvoking and CancelInvoke are given a
// name and not a function pointer.
REGISTER_COMPONENT(Ticker) { t.op("Tick", &Ticker::Tick); }

namespace {

TEST(Messages, DeliveryRules) {
    struct Case {
        const char* what;
        bool componentEnabled;
        bool objectActive;
        Value arg;
        const char* method;
        int expectPings;
    };
    // The component's enabled flag does not block a message, but the object's active flag does.
    std::vector<Case> cases = {
        {"plain", true, true, {}, "Ping", 1},
        {"disabled component still receives", false, true, {}, "Ping", 1},
        {"inactive object receives nothing", true, false, {}, "Ping", 0},
        {"no-argument receiver takes an argument", true, true, Value(5), "Ping", 1},
        {"unknown message is ignored", true, true, {}, "Nothing", 0},
    };
    for (const Case& k : cases) {
        Engine::Reset();
        GameObject* go = GameObject::Create("target");
        auto* p = go->AddComponent<Probe>();
        p->setEnabled(k.componentEnabled);
        go->SetActive(k.objectActive);
        go->SendMessage(k.method, k.arg);
        EXPECT_EQ(p->pings, k.expectPings) << k.what;
    }
}

TEST(Messages, ArgumentAndBroadcastToChildren) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(root->transform());
    auto* a = root->AddComponent<Probe>();
    auto* b = child->AddComponent<Probe>();
    root->SendMessage("PingWith", Value(7));
    EXPECT_EQ(a->lastArg, 7);
    // SendMessage stops at the object it is called on, so the child still holds its initial 0
    // until the broadcast below.
    EXPECT_EQ(b->lastArg, 0);
    root->BroadcastMessage("PingWith", Value(9));
    EXPECT_EQ(b->lastArg, 9);
}

TEST(Messages, RequiredReceiverLogsOneLine) {
    Debug::StartCapture();
    GameObject* go = GameObject::Create("lonely");
    go->SendMessage("Missing", {}, true);
    EXPECT_EQ(Debug::CountCaptured("Missing"), 1);
    go->SendMessage("Missing");  // not required: silent
    // The capture keeps earlier lines, so an unchanged count of 1 means the second send logged
    // nothing.
    EXPECT_EQ(Debug::CountCaptured("Missing"), 1);
}

TEST(Timers, DelayedAndRepeatingCalls) {
    GameObject* go = GameObject::Create("t");
    auto* t = go->AddComponent<Ticker>();
    t->Invoke("Tick", 0.5f);
    Engine::HeadlessFrames(29);  // 0.483 s
    EXPECT_EQ(t->ticks, 0);
    // 31 frames make 0.517 s, just past the 0.5 s delay.
    Engine::HeadlessFrames(2);
    EXPECT_EQ(t->ticks, 1);
    t->InvokeRepeating("Tick", 0.0f, 0.25f);
    Engine::HeadlessFrames(60);  // 1 s: calls at 0, .25, .5, .75, 1.0
    // The total includes the one earlier tick. The call due at 1.0 s may fall on either side of
    // the last frame, giving 1 + 4 or 1 + 5.
    EXPECT_GE(t->ticks, 5);
    EXPECT_LE(t->ticks, 6);
    EXPECT_TRUE(t->IsInvoking("Tick"));
    t->CancelInvoke("Tick");
    int n = t->ticks;
    Engine::HeadlessFrames(30);
    EXPECT_EQ(t->ticks, n);
}

TEST(Timers, FateOnDisableDeactivateDestroy) {
    struct Case {
        const char* what;
        int action;  // 0 disable component, 1 deactivate object, 2 destroy component
        bool keepsRunning;
    };
    std::vector<Case> cases = {
        {"disabled component keeps its timed calls", 0, true},
        {"deactivated object drops them", 1, false},
        {"destroyed component drops them", 2, false},
    };
    for (const Case& k : cases) {
        Engine::Reset();
        GameObject* go = GameObject::Create("t");
        auto* t = go->AddComponent<Ticker>();
        t->InvokeRepeating("Tick", 0.1f, 0.1f);
        // Taken before Destroy, because t must not be read once the component is gone. An empty
        // handle counts as zero ticks below.
        Handle<Ticker> h(t);
        if (k.action == 0) t->setEnabled(false);
        if (k.action == 1) go->SetActive(false);
        if (k.action == 2) Destroy(t);
        Engine::HeadlessFrames(30);
        if (k.action == 1) {
            go->SetActive(true);  // reactivation does not bring the repeat back
            Engine::HeadlessFrames(30);
        }
        int ticks = h ? h->ticks : 0;
        EXPECT_EQ(ticks > 0, k.keepsRunning) << k.what;
    }
}

TEST(Timers, GameTimeStopsAtZeroScaleRealTimeDoesNot) {
    GameObject* go = GameObject::Create("t");
    auto* game = go->AddComponent<Ticker>();
    auto* real = go->AddComponent<Ticker>();
    game->Invoke("Tick", 0.2f);
    real->InvokeRealtime("Tick", 0.2f);
    // Both calls are booked before the scale drops to 0. The 30 frames are 0.5 s of real time,
    // past the 0.2 s delay, but no game time.
    Time::setTimeScale(0);
    Engine::HeadlessFrames(30);
    EXPECT_EQ(game->ticks, 0);
    EXPECT_EQ(real->ticks, 1);
    Time::setTimeScale(1);
    Engine::HeadlessFrames(30);
    EXPECT_EQ(game->ticks, 1);
}

TEST(Clocks, CaptureFramerateFixesTheFrameStep) {
    // 25 frames a second gives a step of 1 / 25 = 0.04 s, whatever duration is passed to Frame.
    // Setting 0 below turns this off, and the passed 0.1 s counts again.
    Time::setCaptureFramerate(25);
    Engine::Frame(1.0);  // a slow real frame still advances one capture step
    EXPECT_NEAR(Time::deltaTime(), 0.04f, 1e-6f);
    EXPECT_NEAR(Time::unscaledTime(), 0.04f, 1e-6f);
    Time::setCaptureFramerate(0);
    Engine::Frame(0.1);
    EXPECT_NEAR(Time::deltaTime(), 0.1f, 1e-6f);
}

}  // namespace
