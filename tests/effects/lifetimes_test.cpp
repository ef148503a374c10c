// How long pooled objects and effects stay on: ObjectDestroyer, DestroyDelayCS, Remover.
#include "engine/core/random.h"
#include "engine/core/templates.h"
#include "tests/effects/effects_fixture.h"
#include "weapons/DestroyDelayCS.h"
#include "weapons/ObjectDestroyer.h"
#include "weapons/Remover.h"

using namespace eng;
using namespace effects_test;

// The second pass checks that switching the object on again starts a new full 2 s: on at 1.9 s,
// off by 2.1 s.
TEST(ObjectDestroyer, SwitchesOffTwoSecondsAfterEachEnable) {
    GameObject* go = GameObject::Create("effect");
    go->AddComponent<ObjectDestroyer>();
    for (int life = 0; life < 2; ++life) {
        seconds(1.9f);
        EXPECT_TRUE(go->activeSelf()) << "life " << life;
        seconds(0.2f);
        EXPECT_FALSE(go->activeSelf()) << "life " << life;
        go->SetActive(true);
    }
}

// If the call from the first life were kept, it would fire 2 s after the first enable, only 0.5 s
// into the second life. The check at 1 s would then find the object off.
TEST(ObjectDestroyer, SwitchedOffEarlyDropsTheCallAndStartsAFreshLife) {
    GameObject* go = GameObject::Create("effect");
    go->AddComponent<ObjectDestroyer>();
    seconds(1.5f);
    go->SetActive(false);
    go->SetActive(true);
    seconds(1.0f);  // 2.5 s after the first enable, 1 s into the new life
    EXPECT_TRUE(go->activeSelf());
    seconds(1.1f);
    EXPECT_FALSE(go->activeSelf());
}

TEST(ObjectDestroyer, DestroyMessageSwitchesOff) {
    GameObject* go = GameObject::Create("bag");
    go->AddComponent<ObjectDestroyer>();
    // The message takes effect without a frame, and it switches the object off rather than
    // deleting it, so the object can still be read.
    go->SendMessage("Destroy");
    EXPECT_FALSE(go->activeSelf());
}

// Drawn lives stay within their range of the configured value however often a copy is lent.
TEST(RandomizedLives, StayAroundTheConfiguredValueOverManyReuses) {
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    // The two components draw differently: the destroyer takes between half and all of its value,
    // so 2 gives 1 to 2, while the delay varies by a fifth either way, so 3 gives 2.4 to 3.6. The
    // draw is made on activation, so no frames are needed.
    auto* destroyer = AddInactive<ObjectDestroyer>(a, "a");
    destroyer->randomize = true;
    destroyer->lifespan = 2;
    auto* delay = AddInactive<DestroyDelayCS>(b, "b");
    delay->randomize = true;
    delay->delay = 3;
    // The drawn value lands in the same field that holds the setting. If each draw started from
    // the last result, the values would drift: halving alone would take 2 to 1 and then to 0.5.
    // Forty reuses would bring that out.
    for (int i = 0; i < 40; ++i) {
        a->SetActive(true);
        b->SetActive(true);
        EXPECT_GE(destroyer->lifespan, 1.0f);
        EXPECT_LE(destroyer->lifespan, 2.0f);
        EXPECT_GE(delay->delay, 2.4f);
        EXPECT_LE(delay->delay, 3.6f);
        a->SetActive(false);
        b->SetActive(false);
    }
    // A value written by hand becomes the new base.
    destroyer->lifespan = 10;
    // Half of 10 is 5, well above the 2 that the old base allows, so passing shows that the new
    // value was taken up.
    a->SetActive(true);
    EXPECT_GE(destroyer->lifespan, 5.0f);
}

// The delay is left at its own value of 3 s, hence the checks at 2.9 s and 3.1 s. An empty
// template is enough for the explosion, as its copy can be found by the "(Clone)" name and has to
// stand where the grenade was.
TEST(DestroyDelayCS, SwitchesOffAfterItsDelayAndLeavesTheExplosion) {
    Templates::Register("TestBang", [](GameObject*) {});
    GameObject* go = nullptr;
    auto* d = AddInactive<DestroyDelayCS>(go, "grenade");
    d->explosionPrefab = TemplateRef("TestBang");
    go->transform()->setPosition({4, 0, 2});
    go->SetActive(true);
    EXPECT_TRUE(d->useExplosion);
    seconds(2.9f);
    EXPECT_TRUE(go->activeSelf());
    seconds(0.2f);
    EXPECT_FALSE(go->activeSelf());
    GameObject* bang = GameObject::Find("TestBang(Clone)");
    ASSERT_NE(bang, nullptr);
    EXPECT_EQ(bang->transform()->position(), Vector3(4, 0, 2));
}

TEST(DestroyDelayCS, ManualTriggerWaitsForPerform) {
    GameObject* go = nullptr;
    auto* d = AddInactive<DestroyDelayCS>(go, "held");
    d->manualTrigger = true;
    go->SetActive(true);
    // More than three times the normal delay, to show that no timer runs in manual mode. Perform
    // then switches the object off at once.
    seconds(10);
    EXPECT_TRUE(go->activeSelf());
    go->SendMessage("Perform");
    EXPECT_FALSE(go->activeSelf());
}

TEST(Remover, SwitchesOffOnceWhenTheRoundIsOver) {
    GameManager* gm = MakeRound();
    GameObject* go = GameObject::Create("prop");
    auto* remover = go->AddComponent<Remover>();
    frames(2);
    EXPECT_TRUE(go->activeSelf());
    gm->gameOver = true;
    frames(1);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_TRUE(remover->removed);
    // The round is still over at this point, so the removed flag is what lets the object stay on.
    // Without it the next frame would switch it off again.
    go->SetActive(true);
    frames(2);
    EXPECT_TRUE(go->activeSelf());
}
