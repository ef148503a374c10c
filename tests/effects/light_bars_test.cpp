// Lights that come and go: police and garage light bars, street lamps, and the light an
// explosion, a muzzle flash or a fire throws.
#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/render/light.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "opponents/NPC.h"
#include "presentation/EffectLight.h"
#include "presentation/StreetLight.h"
#include "tests/effects/effects_fixture.h"
#include "vehicles/CopLight.h"
#include "weapons/Breakable.h"

using namespace eng;
using namespace effects_test;

namespace {

// A light sprite: a box with a renderer and a glow.
GameObject* Sprite(GameObject* parent, const char* name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    go->AddComponent<MeshFilter>()->setMesh(primitives::Box({0.2f, 0.2f, 0.2f}));
    go->AddComponent<MeshRenderer>();
    go->AddComponent<Light>()->type = LightType::Point;
    return go;
}

// Plain pointers to the objects of one bar. Tests that loop over cases call Engine::Reset and
// build a new bar each time instead of reusing these.
struct Bar {
    GameObject* car;
    GameObject* blue;
    GameObject* red;
};

// A car with its bar, switched off while it is put together, as scene data does it.
template <class T>
Bar MakeBar(T*& bar, bool withNpc = false, bool sleeping = false) {
    Bar b{};
    bar = AddInactive<T>(b.car, "car");
    if (withNpc) {
        NPC* npc = b.car->AddComponent<NPC>();
        npc->sleeping = sleeping;
        npc->setEnabled(false);   // only its sleep matters here
    }
    b.blue = Sprite(b.car, "blue");
    b.red = Sprite(b.car, "red");
    // Both handles must be set before the car is switched on, because a bar that lacks a sprite
    // removes its own component.
    bar->blue = Handle<GameObject>(b.blue);
    bar->red = Handle<GameObject>(b.red);
    b.car->SetActive(true);
    return b;
}

// Renderer and light both have to be on, so a sprite that is only half switched on counts as dark.
bool lit(GameObject* sprite) {
    return sprite->GetComponent<Renderer>()->enabled() && sprite->GetComponent<Light>()->enabled();
}

// The chase is needed in every lit case, and an NPC matters only through its sleep. A car without
// one counts as awake, so {true, false, false} is lit, while {true, true, true} is dark because
// the car sleeps. Each case starts again from an empty engine.
TEST(CopLight, LitOnlyInTheChaseWhileTheCarIsAwake) {
    struct Case {
        bool cops, npc, sleeping, lit;
    } cases[] = {{false, false, false, false}, {true, false, false, true}, {true, true, true, false},
                 {true, true, false, true}, {false, true, false, false}};
    for (const Case& c : cases) {
        GameManager* gm = MakeRound();
        gm->cops = c.cops;
        copLight* bar = nullptr;
        Bar b = MakeBar(bar, c.npc, c.sleeping);
        frames(2);
        EXPECT_EQ(lit(b.blue), c.lit) << c.cops << c.npc << c.sleeping;
        EXPECT_EQ(lit(b.red), c.lit) << c.cops << c.npc << c.sleeping;
        Engine::Reset();
    }
}

TEST(CopLight, ASleepingCarWakesIntoTheChaseWithItsLightsOn) {
    MakeRound()->cops = true;
    copLight* bar = nullptr;
    Bar b = MakeBar(bar, true, true);
    // Half a second asleep gives the bar many updates in which to go dark. It must then notice the
    // waking within one frame, without being switched off and on.
    frames(30);
    EXPECT_FALSE(lit(b.blue));
    b.car->GetComponent<NPC>()->sleeping = false;
    frames(1);
    EXPECT_TRUE(lit(b.blue));
}

TEST(CopLight, PulsesAtFullRateInBulletTime) {
    MakeRound()->cops = true;
    copLight* bar = nullptr;
    Bar b = MakeBar(bar);
    // At a tenth of normal speed, 14 frames are about 0.23 s of real time but only 0.023 s of game
    // time. A pulse that ran on game time would hardly have left its resting scale of 1, so
    // reaching 2 shows that real time drives it.
    Time::setTimeScale(0.1f);
    // Blue reaches its top after 0.23 s of real time and is back at rest after 0.46 s;
    // red's pulse is shorter, so the two run out of step.
    frames(14);
    EXPECT_NEAR(b.blue->transform()->localScale().x, 2.0f, 0.05f);
    EXPECT_LT(b.red->transform()->localScale().x, 1.9f);
    frames(14);
    EXPECT_NEAR(b.blue->transform()->localScale().x, 1.0f, 0.05f);
    Time::setTimeScale(1);
}

template <class T>
T* BarWithBlue(bool sprite, bool renderer) {
    // Makes a bar whose blue sprite is absent, lacks a renderer, or is complete. Red is complete
    // in all three, so the outcome depends on blue alone.
    GameObject* car = nullptr;
    T* bar = AddInactive<T>(car, "car");
    bar->red = Handle<GameObject>(Sprite(car, "red"));
    if (sprite) {
        GameObject* blue = GameObject::Create("blue");
        blue->transform()->SetParent(car->transform(), false);
        if (renderer) blue->AddComponent<MeshRenderer>();
        bar->blue = Handle<GameObject>(blue);
    }
    car->SetActive(true);
    return bar;
}

TEST(LightBars, MissingSpriteOrRendererRemovesTheComponent) {
    struct Case {
        const char* what;
        bool sprite, renderer, kept;
    } cases[] = {{"no blue sprite", false, false, false}, {"blue without a renderer", true, false, false},
                 {"both sprites", true, true, true}};
    for (const Case& c : cases) {
        // The object is fetched from the bar before any frame runs, because the component may be
        // gone afterwards while the car stays.
        GameObject* police = BarWithBlue<copLight>(c.sprite, c.renderer)->gameObject();
        GameObject* player = BarWithBlue<PlayerCopLight>(c.sprite, c.renderer)->gameObject();
        frames(2);
        EXPECT_EQ(police->GetComponent<copLight>() != nullptr, c.kept) << c.what;
        EXPECT_EQ(player->GetComponent<PlayerCopLight>() != nullptr, c.kept) << c.what;
        Engine::Reset();
    }
}

TEST(PlayerCopLight, PulsesEveryFewTenthsOfASecondAndGoesDarkAtGameOver) {
    GameManager* gm = MakeRound();
    PlayerCopLight* bar = nullptr;
    Bar b = MakeBar(bar);
    frames(1);
    // The speed may differ a little from bar to bar, so the checks below read it from the
    // component instead of assuming 10.
    EXPECT_GE(bar->speed, 9.8f);
    EXPECT_LE(bar->speed, 10.2f);
    for (int i = 0; i < 12; ++i) {
        frames(1);
        // The scale follows game time directly: it climbs from 0 to 2 and back while speed times
        // time grows by 4, about 0.4 s. At a value of 0.5 blue is at 0.5 and red at 1.5. The
        // expected value uses the time of the frame just run, the same one the bar used.
        const float t = bar->speed * Time::time();
        EXPECT_NEAR(b.blue->transform()->localScale().x, Mathf::PingPong(t, 2), 1e-4f);
        // Red runs a quarter of a pulse ahead.
        EXPECT_NEAR(b.red->transform()->localScale().x, Mathf::PingPong(t + 1, 2), 1e-4f);
        EXPECT_TRUE(lit(b.blue));
    }
    gm->gameOver = true;
    frames(1);
    EXPECT_FALSE(lit(b.blue));
    EXPECT_FALSE(lit(b.red));
    gm->gameOver = false;   // and they stay dark
    frames(1);
    EXPECT_FALSE(lit(b.blue));
}

// An empty scene under a map's name, as the lamps read the level they are in.
void EnterMap(const std::string& name) {
    // A scene with no build steps, so loading it changes the level's name and adds no objects.
    struct Empty : SceneSource {
        bool begin() override { return true; }
        int stepCount() const override { return 0; }
        void build(int) override {}
    };
    // Registered once per name, as a table of cases may enter the same map twice. The frame after
    // the load lets the change of scene happen before the caller adds its own objects.
    if (!SceneManager::IsKnownScene(name)) SceneManager::RegisterScene(name, [] { return std::make_unique<Empty>(); });
    SceneManager::LoadScene(name);
    frames(1);
}

// percent is the chance that the lamp is kept. The default of 1 keeps it for certain, so tests of
// the glow or the pole do not depend on luck. It is set before activation, along with the glow
// template.
StreetLight* MakeLamp(float percent = 1) {
    GameObject* go = nullptr;
    StreetLight* lamp = AddInactive<StreetLight>(go, "Lamp");
    lamp->percent = percent;
    lamp->lightPrefab = TemplateRef(streetlight::kGlowTemplate);
    go->SetActive(true);
    return lamp;
}

TEST(StreetLight, AboutOneInFiveKeepsItsLamp) {
    MakeRound();
    // A fixed seed makes the draw repeatable. Of 400 lamps 80 are expected, with a standard
    // deviation of 8, so the limits of 56 and 104 lie three deviations away on either side.
    Random::InitState(5);
    std::vector<StreetLight*> lamps;
    for (int i = 0; i < 400; ++i) lamps.push_back(MakeLamp(0.2f));
    frames(1);
    int kept = 0;
    for (StreetLight* l : lamps) kept += l->gameObject()->activeSelf();
    EXPECT_GT(kept, 400 * 0.14);
    EXPECT_LT(kept, 400 * 0.26);
}

// Both conditions must hold: vegas without car lights stays dark, and so does desert with them.
TEST(StreetLight, GlowsOnlyOnTheDarkMapsWithCarLightsOn) {
    struct Case {
        const char* map;
        int carLights;
        bool glow;
    } cases[] = {{"vegas", 1, true}, {"winter", 1, true}, {"vegas", 0, false}, {"desert", 1, false}};
    for (const Case& c : cases) {
        EnterMap(c.map);
        MakeRound();
        // Must come after MakeRound, which deletes all stored settings, and before the lamp is
        // made, so that the lamp finds the value when it starts.
        PlayerPrefs::SetInt("CarLights", c.carLights);
        StreetLight* lamp = MakeLamp();
        frames(1);
        Light* glow = lamp->GetComponentInChildren<Light>();
        EXPECT_EQ(glow != nullptr, c.glow) << c.map << " " << c.carLights;
        if (glow) EXPECT_EQ(glow->type, LightType::Spot);
        Engine::Reset();
    }
}

// The pole is left switched off and its broken flag is set by hand, so the lamp's reaction is
// tested without a real collision. The ten frames first show that an unbroken pole leaves the lamp
// on.
TEST(StreetLight, GoesOutWhenItsPoleBreaks) {
    MakeRound();
    GameObject* poleObject = nullptr;
    Breakable* pole = AddInactive<Breakable>(poleObject, "pole");
    StreetLight* lamp = MakeLamp();
    lamp->myRoot = Handle<Breakable>(pole);
    frames(10);
    EXPECT_TRUE(lamp->gameObject()->activeSelf()) << "kept, and its pole stands";
    pole->broken = true;
    frames(1);
    EXPECT_FALSE(lamp->gameObject()->activeSelf());
}

TEST(EffectLight, AFlashDiesAwayAndStartsAgainEachTimeItIsUsed) {
    struct Case {
        const char* effect;
        float range, gone;   // seconds after which the light is out
    } cases[] = {{"FxFlash", 6, 0.2f}, {"FxFierySmall", 7, 1.0f}, {"FxFieryLarge", 21, 1.0f}};
    for (const Case& c : cases) {
        GameObject* fx = Instantiate(Templates::Get(c.effect));
        Light* l = fx->GetComponentInChildren<Light>();
        ASSERT_NE(l, nullptr) << c.effect;
        EXPECT_NEAR(l->range, c.range, 0.01f) << c.effect;
        // The second use follows switching the effect off and on, as a pooled effect is reused. It
        // must be bright again after one frame, so the fade has to restart on enable and not carry
        // on from zero.
        for (int use = 0; use < 2; ++use) {
            frames(1);
            EXPECT_GT(l->intensity, 2.5f) << c.effect << " use " << use;
            seconds(c.gone);
            // Compared with exactly zero: the fade has to end, not merely become very faint.
            EXPECT_EQ(l->intensity, 0.0f) << c.effect << " use " << use;
            fx->SetActive(false);
            fx->SetActive(true);
        }
        Engine::Reset();
    }
}

TEST(EffectLight, AFireFlickersAndKeepsBurning) {
    GameObject* fx = Instantiate(Templates::Get("FxVehicleFire"));
    Light* l = fx->GetComponentInChildren<Light>();
    ASSERT_NE(l, nullptr);
    // The starting values lie outside what the light is expected to give, so the first frame
    // replaces both. Over 120 frames, or 2 s, the lowest value shows that the fire does not go
    // out, and the gap to the highest shows that it flickers.
    float low = 100, high = 0;
    for (int i = 0; i < 120; ++i) {
        frames(1);
        low = std::min(low, l->intensity);
        high = std::max(high, l->intensity);
    }
    EXPECT_GT(low, 0.5f) << "it keeps burning";
    EXPECT_GT(high - low, 0.2f) << "and flickers";
}

}  // namespace
