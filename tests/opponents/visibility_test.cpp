// The visibility tracker: what it tells its users, and when it takes its object away.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "opponents/CurrentVisibility.h"

using namespace eng;

namespace {

// Sends made-up visibility events to a CurrentVisibility and checks after a number of frames
// whether its object is still active. The first test walks through a table of histories around the
// 4 s limit, the second switches the object off and on after it was seen. removeNotVisible is set
// in both, and a frame runs before the first event. Time is counted in frames, 60 to the second.
TEST(CurrentVisibility, RemovesAnObjectOnlyOnceItWasSeenAndHasBeenOutOfViewOver4s) {
    struct Row {
        const char* what;
        bool seen;
        bool reset;       // "Reset" after it left the view
        bool back;        // back in view after 3 s out
        float outFor;     // seconds out of view
        bool stillThere;
    } rows[] = {
        {"seen, 3.9 s out of view", true, false, false, 3.9f, true},
        {"seen, 4.1 s out of view", true, false, false, 4.1f, false},
        {"never seen", false, false, false, 10, true},
        {"reset after it left the view", true, true, false, 10, true},
        {"back in view after 3 s, then 3 s out", true, false, true, 3, true},
    };
    for (const Row& r : rows) {
        GameObject* go = GameObject::Create("tracked");
        auto* tracker = go->AddComponent<CurrentVisibility>();
        tracker->removeNotVisible = true;
        Engine::HeadlessFrames(1);
        if (r.seen) {
            Engine::SendVisibility(go, true);
            EXPECT_TRUE(tracker->isVisible) << r.what;
            // A second in view, which must not count towards the 4 s.
            Engine::HeadlessFrames(60);
            Engine::SendVisibility(go, false);
            EXPECT_FALSE(tracker->isVisible) << r.what;
        }
        if (r.reset) go->SendMessage("Reset");
        if (r.back) {
            // 3 s out, a moment in view and 3 s out again make 6 s in all, but the object stays
            // because being seen starts the count afresh.
            Engine::HeadlessFrames(180);
            Engine::SendVisibility(go, true);
            Engine::SendVisibility(go, false);
        }
        // Adding 0.5 rounds to the nearest frame: 3.9 s gives 234 and 4.1 s gives 246, either side
        // of the limit at 240.
        Engine::HeadlessFrames(static_cast<int>(r.outFor * 60 + 0.5f));
        EXPECT_EQ(go->activeSelf(), r.stillThere) << r.what;
        Destroy(go);
        Engine::HeadlessFrames(1);
    }
}

TEST(CurrentVisibility, EnablingAgainStartsUnseen) {
    GameObject* go = GameObject::Create("tracked");
    auto* tracker = go->AddComponent<CurrentVisibility>();
    tracker->removeNotVisible = true;
    Engine::HeadlessFrames(1);
    Engine::SendVisibility(go, true);
    Engine::SendVisibility(go, false);
    // The object was seen and has left the view, so without this restart the 300 frames below, 5
    // s, would take it away.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_FALSE(tracker->firstTimeSeen);
    Engine::HeadlessFrames(300);
    EXPECT_TRUE(go->activeSelf()) << "not seen since it was enabled, so never taken away";
}

}  // namespace
