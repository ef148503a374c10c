/*
 * Tests coroutines owned by a component: when each kind of wait resumes, how a nested routine
 * returns to its caller, and what ends a routine from outside. Runner's routines leave their
 * progress in steps, and the tests start one, advance frames and compare that number.
 * StartCoroutine runs the body up to its first wait before it returns, so the counts begin from
 * there and not from zero.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

using namespace eng;

namespace {

class Runner : public Component {
public:
    int steps = 0;
    bool flag = false;
    // Counts before it waits, so steps is already 1 when StartCoroutine returns. The loop has no
    // exit; it ends only when something outside stops it.
    Routine Count(float wait) {
        while (true) {
            ++steps;
            co_await WaitForSeconds(wait);
        }
    }
    Routine Frames() {
        ++steps;
        co_await NextFrame{};
        ++steps;
        co_await WaitUntil([this] { return flag; });
        ++steps;
    }
    // Adds 10 and Outer adds 100, so 110 means both finished, and 10 alone would mean the caller
    // was never resumed.
    Routine Inner() {
        co_await WaitForSeconds(0.1f);
        steps += 10;
    }
    Routine Outer() {
        co_await Inner();
        steps += 100;
    }
    Routine SelfDisable() {
        co_await NextFrame{};
        gameObject()->SetActive(false);
        ++steps;  // runs on until the next wait, as an ordinary call would
        co_await NextFrame{};
        ++steps;  // never reached
    }
};

class EmptyScene : public SceneSource {
public:
    bool begin() override { return true; }
    int stepCount() const override { return 1; }
    void build(int) override { GameObject::Create("scene-object"); }
};

TEST(Routines, WaitsResumeInTheirPhase) {
    GameObject* go = GameObject::Create("r");
    auto* r = go->AddComponent<Runner>();
    r->StartCoroutine(r->Frames());
    EXPECT_EQ(r->steps, 1);  // runs at once to its first wait
    Engine::HeadlessFrames(1);
    EXPECT_EQ(r->steps, 2);
    Engine::HeadlessFrames(3);
    // The routine now sits in WaitUntil, and frames alone do not move it while flag is false.
    EXPECT_EQ(r->steps, 2);
    r->flag = true;
    Engine::HeadlessFrames(1);
    EXPECT_EQ(r->steps, 3);
}

TEST(Routines, NestedRoutineResumesCaller) {
    GameObject* go = GameObject::Create("r");
    auto* r = go->AddComponent<Runner>();
    r->StartCoroutine(r->Outer());
    // Ten frames are 0.167 s, enough for Inner's 0.1 s wait and for the return to Outer.
    Engine::HeadlessFrames(10);
    EXPECT_EQ(r->steps, 110);
}

TEST(Routines, StopAndDeactivation) {
    struct Case {
        const char* what;
        int action;  // 0 stop by handle, 1 stop all, 2 deactivate, 3 disable component, 4 destroy
        bool keepsRunning;
    };
    std::vector<Case> cases = {
        {"stopped by handle", 0, false}, {"stop all", 1, false},     {"object deactivated", 2, false},
        {"component disabled", 3, true}, {"object destroyed", 4, false},
    };
    for (const Case& k : cases) {
        Engine::Reset();
        GameObject* go = GameObject::Create("r");
        auto* r = go->AddComponent<Runner>();
        Coroutine c = r->StartCoroutine(r->Count(0.1f));
        Handle<Runner> h(r);
        if (k.action == 0) r->StopCoroutine(c);
        if (k.action == 1) r->StopAllCoroutines();
        if (k.action == 2) go->SetActive(false);
        if (k.action == 3) r->setEnabled(false);
        if (k.action == 4) Destroy(go);
        Engine::HeadlessFrames(30);
        // One step is what the start alone gives, so a destroyed runner is scored as 1, the same
        // as one that stopped. A live one adds about five in the 0.5 s.
        int steps = h ? h->steps : 1;
        EXPECT_EQ(steps > 1, k.keepsRunning) << k.what;
    }
}

TEST(Routines, ObjectDeactivatedFromInsideItsRoutine) {
    GameObject* go = GameObject::Create("r");
    auto* r = go->AddComponent<Runner>();
    r->StartCoroutine(r->SelfDisable());
    Engine::HeadlessFrames(5);
    // Only the increment straight after SetActive ran; the wait that follows it never resumes.
    EXPECT_EQ(r->steps, 1);
    EXPECT_FALSE(go->activeSelf());
}

TEST(Routines, KeptObjectRunsAcrossSceneChange) {
    SceneManager::RegisterScene("routine-test-scene", [] { return std::make_unique<EmptyScene>(); });
    GameObject* go = GameObject::Create("kept");
    DontDestroyOnLoad(go);
    GameObject* doomed = GameObject::Create("doomed");
    auto* r = go->AddComponent<Runner>();
    auto* d = doomed->AddComponent<Runner>();
    r->StartCoroutine(r->Count(0.05f));
    d->StartCoroutine(d->Count(0.05f));
    // The doomed runner is watched through a handle, since d dangles once the scene change
    // destroys its object.
    Handle<Runner> hd(d);
    SceneManager::LoadScene("routine-test-scene");
    Engine::HeadlessFrames(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "routine-test-scene");
    EXPECT_FALSE(hd);
    int before = r->steps;
    Engine::HeadlessFrames(30);
    // 30 frames hold about ten waits of 0.05 s. Asking for more than five leaves room for waits
    // that round up to a whole frame.
    EXPECT_GT(r->steps, before + 5);
    EXPECT_NE(GameObject::Find("scene-object"), nullptr);
}

}  // namespace
