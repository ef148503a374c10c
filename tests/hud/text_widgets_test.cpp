// Texts that show one value, the colour, blink and texture effects, and the placement helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/gameobject.h"
#include "engine/core/time.h"
#include "engine/data/settings.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "game/GameManager.h"
#include "presentation/SoundManager.h"
#include "tests/game_flow/flow_fixture.h"
#include "ui/DataTexts.h"
#include "ui/NaviManager.h"
#include "ui/ScreenPlacement.h"
#include "ui/TextAnimations.h"

namespace {

using eng::GameObject;

// The tests here build single widgets in the headless engine, step it frame by frame and read back
// the text, colour, texture, renderer or position that results. Most text tests go through make(),
// which fills a widget's fields, wakes it and runs one frame, so a check right after it sees the
// first frame's output. Widgets that depend on a manager get theirs created first. Time is counted
// in frames of a sixtieth of a second: seconds() rounds to the nearest whole one, so 0.5 s is 30
// frames.
void seconds(float s) { eng::Engine::HeadlessFrames(static_cast<int>(s * 60.0f + 0.5f)); }

class Widgets : public flow_test::FlowTest {
public:
    void TearDown() override {
        // The bullet time test leaves the scale at 0.17, which would slow whatever runs next.
        eng::Time::setTimeScale(1);
        eng::Engine::Reset();
    }
    // An object with a 3D text and component T whose fields `set` fills before it wakes.
    template <class T, class F>
    T* make(F set, bool withText = true) {
        GameObject* go = GameObject::Create(std::string("Widget"));
        go->SetActive(false);
        // With `withText` false there is no text to hand to `set`, so such a caller must leave
        // that argument alone.
        if (withText) go->AddComponent<eng::TextMesh>();
        T* c = go->AddComponent<T>();
        set(c, go->GetComponent<eng::TextMesh>());
        // Waking comes last, because a field filled after this point would miss whatever the
        // widget does as it wakes.
        go->SetActive(true);
        eng::Engine::HeadlessFrames(1);
        return c;
    }
    // The object must carry a TextMesh, since the result is used unchecked; a widget made with
    // `withText` false can't be passed here.
    static std::string textOf(const eng::Component* c) { return c->gameObject()->GetComponent<eng::TextMesh>()->text; }
};

// Integers from a thousand up are shown in thousands with a k, so 2500 reads 2.5k while 999 stays
// as it is; floats are written out plainly. A missing key gives 0 for the number types and nothing
// for a string, and the prefix and suffix stay in place either way.
TEST_F(Widgets, StoredSettingsReadAsNumbersAndTexts) {
    eng::PlayerPrefs::SetInt("Experience", 2500);
    eng::PlayerPrefs::SetInt("Small", 999);
    eng::PlayerPrefs::SetFloat("Best", 61.25f);
    eng::PlayerPrefs::SetString("Name", "Rita");
    using P = PlayerPrefTextString::PrefType;
    struct Case {
        P type;
        const char* key;
        const char* expected;
    } cases[] = {
        {P::integer, "Experience", "XP 2.5k!"}, {P::integer, "Small", "XP 999!"}, {P::integer, "Missing", "XP 0!"},
        {P::floatingPoint, "Best", "XP 61.25!"}, {P::floatingPoint, "Missing", "XP 0!"},
        {P::textString, "Name", "XP Rita!"},    {P::textString, "Missing", "XP !"},
    };
    for (const Case& c : cases) {
        auto* w = make<PlayerPrefTextString>([&](PlayerPrefTextString* p, eng::TextMesh*) {
            p->myPrefType = c.type;
            p->playerPref = c.key;
            p->prefix = "XP ";
            p->suffix = "!";
        });
        EXPECT_EQ(textOf(w), c.expected) << c.key;
    }
    // Without a text of its own it does nothing, and following the store it keeps up.
    auto* bare = make<PlayerPrefTextString>([](PlayerPrefTextString*, eng::TextMesh*) {}, false);
    EXPECT_FALSE(bare->myText);
    // Only doUpdate is set, so the expected "12.345k" also rests on the field defaults: the
    // integer under "Experience", with no prefix or suffix.
    auto* live = make<PlayerPrefTextString>([](PlayerPrefTextString* p, eng::TextMesh*) { p->doUpdate = true; });
    // The value changes after the widget's first frame, so only a widget that reads the store
    // again can show it.
    eng::PlayerPrefs::SetInt("Experience", 12345);
    eng::Engine::HeadlessFrames(1);
    EXPECT_EQ(textOf(live), "12.345k");
}

TEST_F(Widgets, VolumeStepsBankAndLabels) {
    auto* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
    // The money case below reads this amount.
    gm->stashMoney = 1200;
    SoundManager* sm = GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    eng::Engine::HeadlessFrames(1);  // past the manager's own start, which reads the stored steps
    sm->setMusicVolume = 3;
    sm->setSfxVolume = 5;
    using D = DynamicText::Property;
    // The volume steps are printed as they stand with a percent sign, and the prefix is put in
    // capitals too ("sfx " gives "SFX 5%"). Money drops the prefix and takes a dollar sign
    // instead.
    struct Case {
        D property;
        const char* prefix;
        const char* expected;
    } cases[] = {{D::music, "MUSIC: ", "MUSIC: 3%"}, {D::sfx, "sfx ", "SFX 5%"}, {D::money, "ignored", "$1200"}};
    for (const Case& c : cases) {
        auto* w = make<DynamicText>([&](DynamicText* d, eng::TextMesh* t) {
            d->myProperty = c.property;
            d->prefix = c.prefix;
            d->myTextMesh = t;
        });
        EXPECT_EQ(textOf(w), c.expected);
    }
    // When the key has no translation, three dots stand in for the text, still between prefix and
    // suffix.
    auto* label = make<TextTranslation>([](TextTranslation* l, eng::TextMesh* t) {
        l->languageKey = "lang_noSuchKey";
        l->prefix = "[";
        l->suffix = "]";
        l->myText = t;
    });
    EXPECT_EQ(textOf(label), "[...]") << "a missing translation";
    eng::PlayerPrefs::SetString("CurrentLevel", "nowhere");
    // The fallback stays in capitals even though titlecase is on.
    auto* map = make<TextLevelname>([](TextLevelname* l, eng::TextMesh*) { l->titlecase = true; });
    EXPECT_EQ(textOf(map), "MAP") << "a stored name that is no map";
}

TEST_F(Widgets, PracticeAndChaseViewNotes) {
    // The chase line needs both `chase` and `include`, while the practice line needs only
    // `practice`. Practice comes first, and the line break appears only when both lines are there.
    struct Case {
        bool practice, chase, include;
        const char* expected;
    } cases[] = {
        {true, true, true, "PRACTICE MODE\nCHASE CAMERA VIEW"}, {true, true, false, "PRACTICE MODE"},
        {true, false, true, "PRACTICE MODE"},                   {false, true, true, "CHASE CAMERA VIEW"},
        {false, true, false, ""},                               {false, false, true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextFreeride::Compose(c.practice, c.chase, c.include), c.expected)
            << c.practice << c.chase << c.include;
}

TEST_F(Widgets, AColourisedTextIsOpaqueAtOnceOrFadesInOverASecond) {
    auto* plain = make<ColorizeText>([](ColorizeText* c, eng::TextMesh* t) { c->myText = t; });
    EXPECT_FLOAT_EQ(plain->myText->color.a, 1.0f);
    auto* fading = make<ColorizeText>([](ColorizeText* c, eng::TextMesh* t) {
        c->myText = t;
        c->useFade = true;
    });
    // One frame of a one-second fade adds about 0.017, so the text starts almost clear.
    EXPECT_LT(fading->myText->color.a, 0.05f);
    seconds(0.5f);
    // make() ran one frame and seconds(0.5) thirty more: 31 / 60 is about 0.52.
    EXPECT_NEAR(fading->myText->color.a, 0.52f, 0.05f);
    seconds(0.55f);
    // By now 64 frames have passed, more than the fade's 60, so alpha must have stopped at exactly
    // 1.
    EXPECT_FLOAT_EQ(fading->myText->color.a, 1.0f);
    // Every colour it takes is bright.
    const eng::Color c = fading->myText->color;
    // The strongest channel decides, so a pure red passes as well as a white.
    EXPECT_GE(std::max({c.r, c.g, c.b}), 0.89f);
}

TEST_F(Widgets, TheResultHintCyclesThePaletteOnceTheCounterEnds) {
    auto* nm = GameObject::Create("NaviManager")->AddComponent<NaviManager>();
    // The counter phase is on before the blinker wakes, so the blinker is held back from its first
    // frame.
    nm->CounterAnimationPhase(true);
    auto* blink = make<BlinkAfterCounter>([](BlinkAfterCounter* b, eng::TextMesh* t) {
        b->myText = t;
        t->text = "$100";
    });
    seconds(0.5f);
    // The text changes after the blinker woke, as a running counter would change it. The colours
    // must wrap this later value and not the "$100" it started with.
    blink->myText->text = "$2500";
    EXPECT_EQ(blink->myText->text, "$2500") << "left alone while the counter runs";
    nm->CounterAnimationPhase(false);
    // Only changes are recorded, so a colour held for several frames counts once. The loop ends at
    // four entries or after 30 frames, whichever comes first.
    std::vector<std::string> seen;
    for (int f = 0; f < 30 && seen.size() < 4; ++f) {
        eng::Engine::HeadlessFrames(1);
        if (seen.empty() || seen.back() != blink->myText->text) seen.push_back(blink->myText->text);
    }
    // Three colours and then the first again show that the palette wraps round. The first entry is
    // already coloured, so blinking starts in the first frame after the counter ends, and each
    // colour replaces the previous tag instead of nesting inside it.
    EXPECT_EQ(seen, (std::vector<std::string>{"<color=#F2093EFF>$2500</color>", "<color=#E7FF00FF>$2500</color>",
                                              "<color=#2BC5FFFF>$2500</color>", "<color=#F2093EFF>$2500</color>"}));
}

TEST_F(Widgets, TexturesFlipSwayAndBlink) {
    std::vector<eng::TexturePtr> pictures;
    for (int i = 0; i < 3; ++i) pictures.push_back(std::make_shared<eng::Texture2D>(2, 2, "picture" + std::to_string(i)));
    auto quad = [](GameObject* go) {
        go->AddComponent<eng::MeshFilter>();
        return go->AddComponent<eng::MeshRenderer>();
    };
    // `x` and `y` are the switches given to the animator; `xMoves` and `yMoves` say which texture
    // offsets must have left zero.
    struct Case {
        bool x, y;
        bool xMoves, yMoves;
    } cases[] = {{true, false, true, false}, {true, true, true, true}, {false, true, false, true}, {false, false, false, false}};
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create("Quad");
        quad(go);
        auto* a = go->AddComponent<TextureAnimator>();
        // The object is already active, so the fields are filled before the first frame runs. The
        // renderer isn't linked here; the animator has to find it on its own object.
        a->m_Textures = pictures;
        a->animateXTranslation = c.x;
        a->animateYTranslation = c.y;
        seconds(0.3f);
        const eng::Vector2 o = a->m_Renderer->material()->mainTextureOffset();
        EXPECT_EQ(o.x != 0, c.xMoves) << c.x << c.y;
        EXPECT_EQ(o.y != 0, c.yMoves) << c.x << c.y;
        EXPECT_NE(a->m_Renderer->material()->mainTexture(), nullptr);
    }
    // A blink through one picture does nothing; through three it changes every 0.17 s.
    for (size_t count : {size_t{1}, size_t{3}}) {
        GameObject* go = GameObject::Create("Card");
        auto* r = quad(go);
        auto* b = go->AddComponent<TextureBlink>();
        b->myRend = r;
        // Takes the first `count` pictures, so the single-picture case holds only picture0.
        b->myTex.assign(pictures.begin(), pictures.begin() + static_cast<long>(count));
        std::vector<eng::TexturePtr> shown;
        for (int f = 0; f < 60; ++f) {
            eng::Engine::HeadlessFrames(1);
            // The renderer may have no material yet, which is treated like having no picture and
            // isn't recorded.
            eng::TexturePtr t = r->sharedMaterial() ? r->sharedMaterial()->mainTexture() : nullptr;
            if (t && (shown.empty() || shown.back() != t)) shown.push_back(t);
        }
        if (count == 1) EXPECT_TRUE(shown.empty());
        else EXPECT_GE(shown.size(), 5u) << "about six changes a second";
    }
}

TEST_F(Widgets, ADelayedObjectShowsAfterItsDelayScaledByBulletTime) {
    GameObject* go = GameObject::Create("Late");
    // Kept inactive until the renderer is linked and the time scale set, so the whole delay runs
    // in slow motion.
    go->SetActive(false);
    go->AddComponent<eng::MeshFilter>();
    auto* r = go->AddComponent<eng::MeshRenderer>();
    auto* d = go->AddComponent<Delayed>();
    d->myRends = {r};
    eng::Time::setTimeScale(0.17f);
    go->SetActive(true);
    EXPECT_FALSE(r->enabled());
    // The wait is capped at one second of game time, so a delay that never finishes fails the
    // check below instead of hanging the test.
    const float start = eng::Time::time();
    while (!d->isDone && eng::Time::time() - start < 1) eng::Engine::HeadlessFrames(1);
    // Measured in game time: 0.34 s at a scale of 0.17 is 2 real seconds, or 120 frames of about
    // 0.0028 s each. The tolerance is thus between three and four frames.
    EXPECT_NEAR(eng::Time::time() - start, 0.34f, 0.01f);
    EXPECT_TRUE(r->enabled());
}

TEST_F(Widgets, PlacementHelpers) {
    // The chase-view-only object is removed unless the chase view is on.
    auto* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
    for (bool chase : {false, true}) {
        gm->thirdPersonMode = chase;
        GameObject* go = GameObject::Create("ChaseOnly");
        go->AddComponent<ThirdPersonOnly>();
        eng::Engine::HeadlessFrames(2);
        EXPECT_EQ(GameObject::Find("ChaseOnly") != nullptr, chase);
        // Destroyed only when the chase view is on; otherwise the object has already removed
        // itself and `go` must not be used.
        if (chase) eng::Destroy(go);
        eng::Engine::HeadlessFrames(1);
    }
    // The front layer draws over the default one.
    GameObject* front = GameObject::Create("Front");
    front->AddComponent<eng::MeshFilter>();
    auto* r = front->AddComponent<eng::MeshRenderer>();
    front->AddComponent<ArrangeToFront>()->rendi = r;
    eng::Engine::HeadlessFrames(1);
    EXPECT_EQ(r->sortingLayerName, "TopLayer");
    // The bound is the Default layer's order times 100000 plus 99999, so the front renderer must
    // beat a Default one with any order inside its layer up to 99999.
    EXPECT_GT(r->sortKey(), eng::SortingLayer::Order("Default") * 100000 + 99999);
    // A list camera with no room above follows only buttons below its start.
    auto* nm = GameObject::Create("NaviManager")->AddComponent<NaviManager>();
    GameObject* cam = GameObject::Create("ListCam");
    cam->transform()->setPosition({0, 10, -5});
    cam->AddComponent<ListCamera>();
    // One camera goes through the steps in order, starting at height 10. A button at 12 leaves it
    // at 4 instead of lifting it to 10, and one at exactly 10 is ignored too: only buttons
    // strictly below the start move it.
    struct Step {
        float buttonY, cameraY;
    } steps[] = {{4, 4}, {12, 4}, {7, 7}, {10, 7}};
    for (const Step& s : steps) {
        nm->setMenuCameraY(s.buttonY);
        eng::Engine::HeadlessFrames(1);
        EXPECT_FLOAT_EQ(cam->transform()->position().y, s.cameraY) << "button at " << s.buttonY;
    }
}

}  // namespace
