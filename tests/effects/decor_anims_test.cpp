// Decorative motion: the tween family and its randomiser, the colour cycles and reveals, the
// steady spin and the robbery spot's glow.
#include <cmath>

#include "engine/core/time.h"
#include "engine/data/settings.h"
#include "engine/render/material.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/MoneySpawnpoint.h"
#include "presentation/ColourAnims.h"
#include "presentation/Faders.h"
#include "presentation/Rotation.h"
#include "presentation/TweenAnims.h"
#include "tests/effects/effects_fixture.h"

using namespace eng;
using namespace effects_test;

namespace {

// Plays decorative animations for a set number of frames and checks where they have got to in
// scale, colour, texture offset, angle or material. The timing depends on the clock each one
// follows: some run on real time through a pause, others slow down with the game or stop on the
// round's flags. Most checks therefore rest on frames of a sixtieth of a second, with margins
// around each change. The box helper gives every renderer a material of its own, so a colour
// change on one cannot show up on another.
MeshRenderer* Shown(GameObject* parent, const char* name, Color c = {0.2f, 0.4f, 0.6f, 1}) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    go->AddComponent<MeshFilter>()->setMesh(primitives::Box({1, 1, 1}));
    auto* r = go->AddComponent<MeshRenderer>();
    r->setSharedMaterial(std::make_shared<Material>(name));
    r->sharedMaterial()->setColor(c);
    return r;
}

// The time scale and the scene are global, so both are restored after each test, also when an
// assertion has ended it early.
struct Reset : ::testing::Test {
    void TearDown() override {
        Time::setTimeScale(1);
        Engine::Reset();
    }
};
using DecorAnims = Reset;

TEST_F(DecorAnims, ARandomiserShiftsItsMoversAndRotatorsByOneSharedOffsetAndLeavesZeroAnglesAlone) {
    GameObject* group = GameObject::Create("signs");
    // The randomiser starts only once its lists and the tweens' durations are set; its shift is
    // then read straight after activation, with no frame in between.
    group->SetActive(false);
    GameObject *a = nullptr, *b = nullptr, *c = nullptr;
    auto* m1 = AddInactive<AnimMover>(a, "left");
    auto* m2 = AddInactive<AnimMover>(b, "right");
    auto* rot = AddInactive<AnimRotator>(c, "wheel");
    // Three different durations make the shared offset visible: a shift of 0.3 would give 8.3, 3.3
    // and 5.3, and turn the angle of 30 into 30.3.
    m1->duration = 8;
    m2->duration = 3;
    rot->duration = 5;
    rot->x = 30;
    rot->y = 0;
    auto* rnd = group->AddComponent<AnimRandomizer>();
    rnd->movers = {Handle<AnimMover>(m1), Handle<AnimMover>(m2)};
    rnd->rotators = {Handle<AnimRotator>(rot)};
    group->SetActive(true);
    const float shift = m1->duration - 8;
    // The offset is random, so only its range can be checked directly; the other values are
    // compared with the shift measured on the first mover.
    EXPECT_GE(shift, -0.4f);
    EXPECT_LE(shift, 0.4f);
    EXPECT_NEAR(m2->duration - 3, shift, 1e-5f) << "one offset for the whole group";
    EXPECT_NEAR(rot->duration - 5, shift, 1e-5f);
    EXPECT_NEAR(rot->x - 30, shift, 1e-5f);
    // Adding the offset to a zero angle would set the wheel turning around an axis meant to stay
    // still.
    EXPECT_EQ(rot->y, 0) << "an angle of 0 stays 0";
}

TEST_F(DecorAnims, ScaleTweensRunOnRealTimeAndPulseOncePerLevelStep) {
    GameObject* ring = GameObject::Create("ring");
    auto* scale = ring->AddComponent<AnimScale>();
    scale->duration = 0.5f;
    Time::setTimeScale(0);   // the pause
    frames(10);
    EXPECT_GT(ring->transform()->localScale().x, 1.05f) << "pulses while the game is paused";

    // The level is stored before the button starts, so the first value it sees is 0 and the loop's
    // first step to 1 counts as a change.
    PlayerPrefs::SetInt("SelectedLevel", 0);
    GameObject* button = GameObject::Create("level button");
    auto* cmd = button->AddComponent<AnimScaleCmd>();
    cmd->duration = 0.1f;
    Time::setTimeScale(1);
    // Gives the tween time to start and take in level 0 before the level moves.
    frames(2);
    int pulses = 0;
    for (int level = 1; level <= 3; ++level) {
        PlayerPrefs::SetInt("SelectedLevel", level);
        // Remembers whether the button was ever enlarged in this step, so many enlarged frames
        // still add just one to the count.
        bool grew = false;
        // Half a second is enough for a pulse of 0.1 s to go out and back, so the scale must be 1
        // again before the next level.
        for (int f = 0; f < 30; ++f) {
            frames(1);
            grew |= button->transform()->localScale().x > 1.05f;
        }
        pulses += grew;
        EXPECT_NEAR(button->transform()->localScale().x, 1, 1e-3f) << "out and back";
    }
    EXPECT_EQ(pulses, 3);
}

TEST_F(DecorAnims, ASpriteStepsThroughItsColoursFromTheSecondEvery90Milliseconds) {
    GameObject* go = GameObject::Create("neon");
    auto* sprite = go->AddComponent<SpriteRenderer>();
    auto* anim = go->AddComponent<SpriteColorAnimator>();
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    anim->m_Colors = {red, green, blue};
    frames(1);
    // The first frame already moves on from red to green. Each further six frames last 0.1 s,
    // which passes one 0.09 s step, and after blue the list wraps round to red.
    const Color expected[] = {green, blue, red, green, blue, red};
    for (const Color& c : expected) {
        EXPECT_EQ(sprite->color, c);
        // Over 0.09 s and short of twice it.
        frames(6);
    }
}

TEST_F(DecorAnims, AGrowingSpriteWaitsGrowsInAThirdOfASecondAndGoesAtNineSeconds) {
    GameObject* go = GameObject::Create("burst");
    // Both components are in place before either starts, so the animation finds its sprite.
    go->SetActive(false);
    auto* sprite = go->AddComponent<SpriteRenderer>();
    go->AddComponent<AnimateScale>();
    go->SetActive(true);
    // The waits add up to checks at 1.9 s (hidden), 2.1 s (growing), 2.4 s (full size), 8.8 s
    // (still there) and 9.1 s (gone), while the scale goes from 0.5 to 1.5.
    seconds(1.9f);
    EXPECT_FALSE(sprite->enabled()) << "hidden for two seconds";
    EXPECT_NEAR(go->transform()->localScale().x, 0.5f, 1e-4f);
    seconds(0.2f);
    EXPECT_TRUE(sprite->enabled());
    EXPECT_LT(go->transform()->localScale().x, 1.5f) << "still growing";
    seconds(0.3f);
    EXPECT_NEAR(go->transform()->localScale().x, 1.5f, 1e-4f) << "grown in about 0.35 s";
    seconds(6.4f);
    EXPECT_TRUE(go->activeSelf()) << "still there at 8.8 s";
    seconds(0.3f);
    EXPECT_FALSE(go->activeSelf()) << "removed nine seconds after it was made";
    // The object is switched off, not destroyed, so its transform can still be read, and its scale
    // is back at the starting 0.5.
    EXPECT_NEAR(go->transform()->localScale().x, 0.5f, 1e-4f);
}

TEST_F(DecorAnims, NoiseJumpsEveryThirdFrameAndAFadingSpriteEndsTheSlowMotion) {
    MeshRenderer* screen = Shown(nullptr, "static");
    auto* noise = screen->gameObject()->AddComponent<Kohina>();
    noise->slowness = 3;
    // A fixed step moves the offset by 0.25 at every jump, so a jump cannot go unseen by landing
    // on the same value.
    noise->random = false;
    noise->step = 0.25f;
    // Runs the first frame before the starting offset is read, so that the start itself is not
    // counted as a jump.
    frames(1);
    int changes = 0;
    Vector2 last = screen->material()->mainTextureOffset();
    for (int f = 0; f < 9; ++f) {
        frames(1);
        Vector2 now = screen->material()->mainTextureOffset();
        // Compares each frame with the one before; at a slowness of 3, nine frames hold three
        // changes.
        changes += now.x != last.x;
        last = now;
    }
    EXPECT_EQ(changes, 3) << "three jumps in nine frames";

    // Slow motion is set first, so a scale of 1 afterwards can only come from the sprite's fade.
    Time::setTimeScale(0.3f);
    GameObject* flash = GameObject::Create("flash");
    flash->AddComponent<SpriteRenderer>();
    flash->AddComponent<FadeSprite>();
    frames(1);
    EXPECT_EQ(Time::timeScale(), 1) << "the fade's appearance ends bullet time";
}

TEST_F(DecorAnims, ASteadySpinTurnsTenDegreesASecondOfGameTimeAndHoldsInThePauseAndPhotoMode) {
    GameManager* gm = MakeRound();
    // Sixty frames are one second, so 10 degrees at full speed and 5 at half speed. The paused and
    // photo rows keep a time scale of 1, so their standstill comes from the round's flags and not
    // from a stopped clock.
    struct Case {
        const char* name;
        bool paused, photo, ignore;
        float timeScale, degrees;
    } cases[] = {
        {"playing", false, false, false, 1, 10},
        {"bullet time", false, false, false, 0.5f, 5},
        {"paused", true, false, false, 1, 0},
        {"photo mode", false, true, false, 1, 0},
        {"paused, told to ignore it", true, false, true, 1, 10},
    };
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create(c.name);
        auto* spin = go->AddComponent<RotateConstantly>();
        spin->ignoreGameManager = c.ignore;
        // Both flags are written for every row, so a pause from one row does not reach the next.
        gm->isPaused = c.paused;
        gm->photoModeOn = c.photo;
        frames(1);
        // Measured after the first frame, once the spin has started. Each row uses a new object,
        // so the angle stays small and does not wrap at 360.
        const float before = go->transform()->eulerAngles().y;
        for (int f = 0; f < 60; ++f) {
            Time::setTimeScale(c.timeScale);   // the round object sets its own scale each frame
            frames(1);
        }
        EXPECT_NEAR(go->transform()->eulerAngles().y - before, c.degrees, 0.5f) << c.name;
        Destroy(go);
    }
}

TEST_F(DecorAnims, ASpotsFrameGlowsYellowAtEvenSecondsRedAtOddOnesAndGetsItsOwnLookBackAtOnce) {
    GameObject* spotGo = GameObject::Create("spot");
    auto* spot = spotGo->AddComponent<MoneySpawnpoint>();
    spot->setEnabled(false);   // only its flag matters here
    MeshRenderer* frame = Shown(nullptr, "frame", {0.3f, 0.3f, 0.3f, 1});
    MeshRenderer* bulb = Shown(frame->gameObject(), "bulb", {0.9f, 0.9f, 0.2f, 1});
    // Keeps the original materials from before the glow, so the end of the test can compare the
    // very objects and not just their colours.
    const MaterialPtr frameOwn = frame->sharedMaterial(), bulbOwn = bulb->sharedMaterial();
    auto* glow = frame->gameObject()->AddComponent<Highlight>();
    glow->mySpawn = Handle<MoneySpawnpoint>(spot);
    frames(1);
    spot->occupied = true;
    // Whole seconds of the game clock: 0 yellow, 1 red, 2 yellow.
    do frames(1);
    while (std::fmod(Time::time(), 1.0f) > 0.02f);
    for (int s = 0; s < 3; ++s) {
        // Rounding absorbs the small distance from the whole second: 2.01 becomes 2, which is even
        // and so yellow.
        const bool even = static_cast<int>(std::lround(Time::time())) % 2 == 0;
        const Color c = frame->sharedMaterial()->color();
        EXPECT_EQ(frame->sharedMaterial(), glow->highlightmat);
        EXPECT_EQ(bulb->sharedMaterial(), glow->highlightmat);
        // Red stays at 1 in both colours, so green alone tells them apart: about 0.92 for yellow
        // and 0 for red. The tolerance allows for being slightly past the second.
        EXPECT_NEAR(c.g, even ? 235.0f / 255 : 0, 0.06f) << "second " << Time::time();
        EXPECT_NEAR(c.r, 1, 1e-4f);
        seconds(1);
    }
    // The black paint shows that the colour is restored from a copy taken earlier, because the
    // material itself no longer holds it.
    frameOwn->setColor({0, 0, 0, 1});   // whatever happened to it meanwhile, its own colour comes back
    spot->occupied = false;
    frames(1);
    EXPECT_EQ(frame->sharedMaterial(), frameOwn);
    EXPECT_EQ(bulb->sharedMaterial(), bulbOwn) << "each renderer gets its own material back";
    EXPECT_EQ(frameOwn->color(), (Color{0.3f, 0.3f, 0.3f, 1}));
    EXPECT_EQ(bulbOwn->color(), (Color{0.9f, 0.9f, 0.2f, 1}));
}

}  // namespace
