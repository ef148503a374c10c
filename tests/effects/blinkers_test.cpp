// Blinking on the game clock: a blinker's renderers, and a car's paint while a hit cannot
// hurt it.
#include "engine/render/material.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "presentation/Blinky.h"
#include "tests/effects/effects_fixture.h"
#include "vehicles/Hitpoints.h"

using namespace eng;
using namespace effects_test;

namespace {

// Steps the game clock and watches renderers change with it: first their visibility, where parent
// and child must switch together, then a car's paint, which depends on its damage cooldown and on
// the round's pause flag. Both tests make their boxes with this helper, which places a child by
// its local pose and gives the box a plain coloured material. Visibility is checked a few
// hundredths of a second to either side of a switch, so that frame rounding cannot decide the
// result.
MeshRenderer* Shown(GameObject* parent, const char* name) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    go->AddComponent<MeshFilter>()->setMesh(primitives::Box({1, 1, 1}));
    auto* r = go->AddComponent<MeshRenderer>();
    r->setSharedMaterial(Materials::OfColor({0.2f, 0.4f, 0.6f}));
    return r;
}

TEST(Blinky, StartsHiddenAndShowsAndHidesItsRenderersTogether) {
    struct Case {
        float on, off;
    } cases[] = {{0.7f, 0.35f}, {0.15f, 0.125f}};
    for (const Case& c : cases) {
        MeshRenderer* body = Shown(nullptr, "copy");
        MeshRenderer* wheel = Shown(body->gameObject(), "wheel");
        body->gameObject()->SetActive(false);   // set up before it starts, as scene data does
        auto* blink = body->gameObject()->AddComponent<Blinky>();
        blink->blinkOn = c.on;
        blink->blinkOff = c.off;
        body->gameObject()->SetActive(true);
        frames(1);
        EXPECT_FALSE(body->enabled()) << c.on;
        EXPECT_FALSE(wheel->enabled());
        // For 0.7 on and 0.35 off, the checks fall at about 0.39 s (just shown), 1.01 s (still
        // shown) and 1.09 s (hidden), around switches at 0.35 s and 1.05 s.
        seconds(c.off + 0.04f);
        EXPECT_TRUE(body->enabled()) << c.on << ": shown after " << c.off << " s";
        EXPECT_TRUE(wheel->enabled());
        seconds(c.on - 0.08f);
        EXPECT_TRUE(body->enabled()) << c.on << ": still shown";
        seconds(0.08f);
        EXPECT_FALSE(body->enabled()) << c.on << ": hidden after " << c.on << " s";
        // Switching the object off and on restarts the cycle in its hidden part, wherever it had
        // got to.
        body->gameObject()->SetActive(false);
        body->gameObject()->SetActive(true);
        frames(1);
        EXPECT_FALSE(body->enabled()) << "hidden again when switched on";
        Engine::Reset();
    }
}

TEST(BlinkColor, TintsThePaintWhileAHitCannotHurtAndIsItsOwnColourInThePause) {
    GameManager* gm = MakeRound();
    MeshRenderer* paint = Shown(nullptr, "car");
    auto* hp = paint->gameObject()->AddComponent<Hitpoints>();
    hp->setEnabled(false);   // only its cooldown matters here
    // Puts the last hit well before the clock's start, so the car begins outside its cooldown and
    // shows its own colour.
    hp->lastDamage = -10;
    auto* tint = paint->gameObject()->AddComponent<BlinkColor>();
    tint->myRend = Handle<Renderer>(paint);
    frames(1);
    const Color own = paint->material()->color();
    EXPECT_EQ(tint->origCol, own);
    // Starts the cooldown without dealing any damage.
    hp->SetDamageTimer();
    bool red = false, ownSeen = false;
    // Half a second of frames is collected into two flags, because the test only needs both
    // colours to turn up, not on which frame.
    for (int i = 0; i < 30; ++i) {
        frames(1);
        red |= paint->material()->color() == tint->tintCol;
        ownSeen |= paint->material()->color() == own;
    }
    EXPECT_TRUE(red && ownSeen) << "flips between red and its own colour";
    // The pause comes in the middle of the cooldown, so the paint must return to its own colour
    // even from a red phase.
    gm->isPaused = true;
    frames(1);
    EXPECT_EQ(paint->material()->color(), own) << "its own colour in the pause";
    gm->isPaused = false;
    // Part of the cooldown has already passed, so waiting its full length again is sure to end it;
    // the extra frames let the tint react.
    seconds(hp->damageRate);
    frames(2);
    EXPECT_EQ(paint->material()->color(), own) << "and once the cooldown is over";
}

}  // namespace
