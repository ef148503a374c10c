// Components that start, stop and restart particle effects.
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "tests/effects/effects_fixture.h"
#include "weapons/ParticleControl.h"
#include "weapons/ParticleTree.h"
#include "weapons/TriggerParticle.h"

using namespace eng;
using namespace effects_test;

namespace {

// A burning prop: a fire on the object and smoke on a child, both streaming.
struct Fire {
    GameObject* root = nullptr;
    ParticleSystem* flames = nullptr;
    ParticleSystem* smoke = nullptr;

    // The root is switched off before it gets its components, and the child is parented under it
    // before smoke is added. Both systems therefore stay asleep while a test adds its own
    // component and changes settings; the test then starts everything with SetActive(true) on the
    // root.
    Fire() {
        root = GameObject::Create("fire");
        root->SetActive(false);
        flames = root->AddComponent<ParticleSystem>();
        flames->rateOverTime = 30;
        GameObject* child = GameObject::Create("smoke");
        child->transform()->SetParent(root->transform(), false);
        smoke = child->AddComponent<ParticleSystem>();
        smoke->rateOverTime = 12;
    }
    int particles() const { return flames->particleCount() + smoke->particleCount(); }
};

}  // namespace

TEST(ParticleControl, SilentFromCreationUntilKaynnista) {
    Fire fire;
    auto* control = fire.root->AddComponent<ParticleControl>();
    fire.root->SetActive(true);
    seconds(1);
    // At 30 and 12 particles a second, one second would show plenty, so zero means the control
    // holds both systems back.
    EXPECT_EQ(fire.particles(), 0);
    fire.root->SendMessage("Kaynnista");
    EXPECT_FLOAT_EQ(fire.flames->emissionRate(), 30);
    EXPECT_FLOAT_EQ(fire.smoke->emissionRate(), 12);
    // One field serves two systems. It ends with the child's 12, not the root's 30, while each
    // system still gets its own rate back.
    EXPECT_FLOAT_EQ(control->particleRate, 12);
    seconds(0.5f);
    EXPECT_GT(fire.particles(), 0);
    fire.root->SendMessage("Sammuta");
    EXPECT_FLOAT_EQ(fire.flames->emissionRate(), 0);
    EXPECT_FLOAT_EQ(fire.smoke->emissionRate(), 0);
}

TEST(ParticleTree, WithoutParentLogsItsNameOnEveryEnable) {
    Debug::StartCapture();
    GameObject* go = nullptr;
    AddInactive<ParticleTree>(go, "Sparks");
    for (int i = 0; i < 2; ++i) {
        go->SetActive(true);
        go->SetActive(false);
    }
    EXPECT_EQ(Debug::CountCaptured("Sparks MISSING psParent"), 2);
}

// Flames emits for 0.2 seconds without looping, so after one second it has finished and only a new
// Play can make it emit. No frame runs between switching on and the checks, so the zero count
// shows that the old particles were cleared. Only flames is assigned, yet smoke must restart too,
// as its child.
TEST(ParticleTree, ReuseClearsTheLastLifeAndPlaysAgain) {
    Fire fire;
    fire.flames->loop = false;
    fire.flames->duration = 0.2f;
    fire.root->AddComponent<ParticleTree>()->psParent = fire.flames;
    fire.root->SetActive(true);
    seconds(1);
    EXPECT_FALSE(fire.flames->isEmitting());
    fire.root->SetActive(false);
    fire.root->SetActive(true);
    EXPECT_EQ(fire.particles(), 0);
    EXPECT_TRUE(fire.flames->isEmitting());
    EXPECT_TRUE(fire.smoke->isEmitting());
}

// A splash pad: a trigger with a short effect that does not play by itself.
struct Pad {
    GameObject* go = nullptr;
    TriggerParticle* trigger = nullptr;
    ParticleSystem* effect = nullptr;
    // AddInactive hands back the component and fills go, still switched off, so mask, effect and
    // myParticle are all in place before the trigger wakes.
    explicit Pad(uint32_t mask = LayerMask::Everything) {
        trigger = AddInactive<TriggerParticle>(go, "splash");
        trigger->mask = mask;
        effect = go->AddComponent<ParticleSystem>();
        effect->playOnAwake = false;
        effect->loop = false;
        effect->duration = 0.1f;
        trigger->myParticle = effect;
        go->SetActive(true);
    }
    bool enteredBy(Collider* other) {
        // Clearing first makes isEmitting answer for this entry alone, not for an effect left
        // running by an earlier one.
        effect->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
        Engine::SendTrigger(go, Engine::Phase::Enter, other);
        return effect->isEmitting();
    }
};

Collider* Body(const char* name, int layer) {
    GameObject* go = GameObject::Create(name);
    go->setLayer(layer);
    return go->AddComponent<BoxCollider>();
}

TEST(TriggerParticle, PlaysAtMostOnceEveryFiveSecondsAndNotBeforeFive) {
    Pad pad;
    Collider* car = Body("car", 16);
    struct Step {
        float at;  // game time of the entry
        bool plays;
    };
    // The entry at 5.5 starts a wait until 10.5, so 8 is refused and 10.6 plays. The refused entry
    // must not restart the wait, or 10.6 would fall before 13.
    const Step steps[] = {{1, false}, {5.5f, true}, {8, false}, {10.6f, true}};
    for (const Step& s : steps) {
        // The steps hold absolute game times, so they must ascend; each pass waits only for the
        // difference.
        seconds(s.at - Time::time());
        EXPECT_EQ(pad.enteredBy(car), s.plays) << "entry at " << s.at;
    }
}

TEST(TriggerParticle, IgnoresLayersOutsideItsMask) {
    Pad pad(LayerMask::Bit(16));
    // With nextTime at 0 and a frame gone by, the wait cannot be what refuses the entry; only the
    // layer can. The unchanged nextTime then shows that a refused layer does not use up the wait.
    pad.trigger->nextTime = 0;
    frames(1);
    EXPECT_FALSE(pad.enteredBy(Body("rock", 0)));
    EXPECT_FLOAT_EQ(pad.trigger->nextTime, 0);
}
