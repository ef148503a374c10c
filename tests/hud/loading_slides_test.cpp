// The loading screen's slide show of the controls, its skip button and the control demos.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/gameobject.h"
#include "engine/data/settings.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_mesh.h"
#include "game/GameManager.h"
#include "game/LevelLoader.h"
#include "tests/game_flow/flow_fixture.h"
#include "ui/ButtonScriptCS.h"
#include "ui/ControlDemos.h"
#include "ui/LoadingSlideShow.h"

namespace {

using eng::GameObject;
using flow_test::FlowTest;

// Turns seconds into frames at 60 a second. Adding 0.5 rounds to the nearest frame, so 0.05 s is 3
// frames even if the float product falls just under 3.
void seconds(float s) { eng::Engine::HeadlessFrames(static_cast<int>(s * 60.0f + 0.5f)); }

// A slide show built in code: `slideCount` slides, a counter, a hint and a button.
class Slides : public FlowTest {
public:
    LoadingSlideShow* show = nullptr;
    ButtonScriptCS* button = nullptr;
    std::vector<GameObject*> slides;

    void TearDown() override { eng::Engine::Reset(); }
    void build(int slideCount, bool loop, bool buttonGuards = true) {
        GameObject* root = GameObject::Create("SlideShow");
        // The object stays inactive while its fields are filled in, so the show cannot start
        // before it has its slides, counter and button. The button below is built the same way,
        // for its guard flag.
        root->SetActive(false);
        show = root->AddComponent<LoadingSlideShow>();
        show->myText = GameObject::Create("Counter")->AddComponent<eng::TextMesh>();
        GameObject* b = GameObject::Create("Skip");
        b->SetActive(false);
        b->AddComponent<eng::TextMesh>();
        button = b->AddComponent<ButtonScriptCS>();
        button->disableIfNotPaused = buttonGuards;
        b->SetActive(true);
        show->nappi = button;
        // The hint is the text on the button's own object, so the blinking colours appear on the
        // skip button itself.
        show->guideText = b->GetComponent<eng::TextMesh>();
        for (int i = 0; i < slideCount; ++i) {
            slides.push_back(GameObject::Create("Slide" + std::to_string(i)));
            show->slides.push_back(slides.back());
        }
        show->loop = loop;
        root->SetActive(true);
        // Three frames let the show start. They also put later checks just after a slide change: 2
        // s more lands 0.05 s into the next slide.
        seconds(0.05f);
    }
    // One active slide gives its index, counted from 0, while the counter text counts from 1. With
    // no slide active the result is -1, as after the end of a show without loop.
    int shown() const {
        int n = -1;
        for (size_t i = 0; i < slides.size(); ++i)
            if (slides[i]->activeSelf()) n = n < 0 ? static_cast<int>(i) : -2;
        return n;
    }
    std::string counter() const { return show->myText->text; }
    // A press is read from the button's own state: clickEndTime rises above 0 once a click has
    // been accepted.
    bool pressed() const { return button->clickEndTime > 0; }
};

TEST_F(Slides, FiveSlidesCountUpWrapAndThenTheHintBlinks) {
    build(5, true);
    const std::string red = "<color=#F2093EFF>", yellow = "<color=#E7FF00FF>", blue = "<color=#2BC5FFFF>";
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(counter(), "(" + std::to_string(i) + "/5)");
        EXPECT_EQ(shown(), i - 1);
        EXPECT_FALSE(show->blinkCol);
        seconds(2);
    }
    EXPECT_EQ(counter(), "(1/5)");
    EXPECT_EQ(shown(), 0);
    EXPECT_TRUE(show->blinkCol);
    // The show is counted once, not once per pass: the slides have already wrapped to the first
    // one and the stored number is still 1.
    EXPECT_EQ(eng::PlayerPrefs::GetInt(LoadingSlideShow::kShowedKey), 1);
    EXPECT_FALSE(pressed()) << "a looping show never presses";
    // The hint's colours in turn: red, yellow, blue, red.
    std::vector<std::string> seen;
    for (int f = 0; f < 30 && seen.size() < 4; ++f) {
        const std::string& t = show->guideText->text;
        // Keeps only the opening colour tag. In a text without '>' find gives npos, and adding 1
        // wraps it to 0, so the head is empty.
        std::string head = t.substr(0, t.find('>') + 1);
        // A colour lasts several frames, so it is recorded only when it differs from the last one.
        // The loop ends after four colours, or after 30 frames if the blinking stalls.
        if (seen.empty() || seen.back() != head) seen.push_back(head);
        eng::Engine::HeadlessFrames(1);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{red, yellow, blue, red}));
    EXPECT_NE(show->guideText->text.find(show->cacheLang + "</color>"), std::string::npos);
}

TEST_F(Slides, WithoutLoopTheEndPressesTheButtonThroughItsPauseGuard) {
    // The button keeps its default guard here, disableIfNotPaused, and nothing pauses the game, so
    // an ordinary click would meet that guard.
    build(2, false);
    seconds(2);
    EXPECT_EQ(counter(), "(2/2)");
    EXPECT_FALSE(pressed());
    seconds(2);
    EXPECT_TRUE(pressed()) << "the button's paused-only guard must not drop the show's press";
    EXPECT_EQ(shown(), -1);
    EXPECT_EQ(counter(), "");
    seconds(4);
    EXPECT_EQ(counter(), "") << "the show stops after its press";
}

TEST_F(Slides, NoSlidesDoNothing) {
    // Without loop a show ends by pressing its button; one that has no slides must not take that
    // for its end, even after 5 s.
    build(0, false);
    seconds(5);
    EXPECT_EQ(counter(), "");
    EXPECT_FALSE(show->blinkCol);
    EXPECT_FALSE(pressed());
}

TEST_F(Slides, TheTurboFlameFiresOnlyOnTheFourthSlide) {
    build(5, true);
    GameObject* demo = GameObject::Create("Demo");
    GameObject* f = GameObject::Create("Flame");
    // Inactive until playOnAwake is off; otherwise the flame could start by itself and the first
    // slide's check would see it playing.
    f->SetActive(false);
    auto* flame = f->AddComponent<eng::ParticleSystem>();
    flame->playOnAwake = false;
    flame->loop = false;
    f->SetActive(true);
    auto* turbo = demo->AddComponent<TutoTurboParticle>();
    turbo->slideMaster = show;
    turbo->myParticle = flame;
    for (int slide = 1; slide <= 5; ++slide) {
        // One click per slide, sent by name to the demo object's components. The flame answers
        // according to the slide that slideMaster shows at that moment.
        demo->SendMessage("Click", 1);
        EXPECT_EQ(flame->isPlaying(), slide == TutoTurboParticle::kTurboSlide) << "slide " << slide;
        // Clears the live particles as well, so what isPlaying says on the next slide comes from
        // that slide's click alone.
        flame->Stop(true, eng::ParticleStopBehavior::StopEmittingAndClear);
        seconds(2);
    }
}

// The real loading screen on its way to the test level.
class LoadingShow : public FlowTest {
public:
    // Looked up on each call and not kept, because a scene change or an engine reset destroys the
    // object a stored pointer would refer to.
    LoadingSlideShow* show() { return eng::FindObjectOfType<LoadingSlideShow>(); }
    LevelLoader* loader() { return eng::FindObjectOfType<LevelLoader>(); }
    // Needs startThroughPreload first. The level's name is stored before the loading scene is
    // requested, as that scene's loader goes on to the stored level.
    void enter() {
        eng::PlayerPrefs::SetString("CurrentLevel", "testlevel");
        MySceneLoader::LoadLevel("loading");
        ASSERT_TRUE(runUntilScene("loading", 3));
        frames(1);
    }
};

TEST_F(LoadingShow, TheSlidesRunTenTimesThenTheScreenShowsAShortLine) {
    struct Case {
        int storedBefore;
        bool practice;
        bool slidesRun;
        int storedAfter;
        const char* setShown;   // the screen shows object sets instead of pressing its button
    } cases[] = {
        {0, false, true, 1, ""},
        {9, false, true, 10, ""},
        {10, false, false, 10, "ControlsLine"},   // the eleventh loading screen
        {10, true, true, 11, "PracticeNote"},     // practice mode: its note, and the slides all the same
    };
    for (const Case& c : cases) {
        // Each case begins from a fresh engine, so neither the scene nor the practice flag of the
        // case before carries over.
        eng::Engine::Reset();
        startThroughPreload();
        // The count is set after the preload and before the loading screen, which reads and raises
        // it. Stored 9 still runs the slides and becomes 10; stored 10 runs them only in practice,
        // becoming 11.
        eng::PlayerPrefs::SetInt(LoadingSlideShow::kShowedKey, c.storedBefore);
        GameManager::Instance->omegaManMode = c.practice;
        enter();
        const std::string what = "stored " + std::to_string(c.storedBefore) + (c.practice ? ", practice" : "");
        ASSERT_TRUE(show()) << what;
        EXPECT_EQ(eng::PlayerPrefs::GetInt(LoadingSlideShow::kShowedKey), c.storedAfter) << what;
        EXPECT_EQ(show()->myText->text, c.slidesRun ? "(1/4)" : "") << what;
        if (c.slidesRun) {
            EXPECT_NE(eng::GameObject::Find("SlideShow/Steer")->GetComponent<eng::TextMesh>()->text.find("STEER"),
                      std::string::npos);
        }
        for (const char* set : {"ControlsLine", "PracticeNote"}) {
            GameObject* o = GameObject::Find(set);
            // A set that Find does not return counts as hidden, the same as an inactive one, so
            // both ways of hiding it pass.
            EXPECT_EQ(o && o->activeSelf(), std::string(set) == c.setShown) << what << ": " << set;
        }
        EXPECT_EQ(show()->blinkCol, *c.setShown != 0) << what << ": the skip hint blinks at once beside a set";
        // Waits for the level to finish loading first. If the loading screen is still up half a
        // second later, it is the hold that keeps it there and not the loading.
        for (int i = 0; i < 90 && !loader()->loadingDone; ++i) frames(1);
        realSeconds(0.5f);
        EXPECT_EQ(scene(), "loading") << what << ": the 2 s hold stands";
    }
}

TEST_F(LoadingShow, TheDemoCarLeansWithTheSteeringAndBacksOffWhileBraking) {
    startThroughPreload();
    enter();
    GameObject* car = GameObject::Find("DemoCar");
    ASSERT_TRUE(car);
    const eng::Vector3 start = car->transform()->position();
    input().key("d", true);
    // The lean builds up over some frames, so the key is held for 20 before the angle is read, and
    // it is read before the key goes up.
    frames(20);
    // The lean about the view axis, in degrees, positive anticlockwise.
    auto lean = [car] {
        // Euler angles run from 0 to 360, so a clockwise lean of 40 degrees reads as 320 and
        // becomes -40 here.
        const float z = car->transform()->rotation().eulerAngles().z;
        return z > 180 ? z - 360 : z;
    };
    const float steered = lean();
    input().key("d", false);
    EXPECT_NEAR(steered, -40.0f, 6.0f) << "full right steering leans the car clockwise by 40 degrees";
    frames(30);
    EXPECT_NEAR(lean(), 0.0f, 2.0f) << "back upright without steering";
    input().key("s", true);
    frames(20);
    // The car is upright again by now, so down its own up axis is also down in world y. The 0.8
    // leaves room for a move that has not quite reached its full unit.
    EXPECT_LT(car->transform()->position().y, start.y - 0.8f) << "braking moves it one unit down its up axis";
    input().key("s", false);
}

}  // namespace

namespace {

TEST_F(LoadingShow, TheSkipButtonLetsTheLevelInAsSoonAsItIsLoaded) {
    startThroughPreload();
    enter();
    auto* button = GameObject::Find("SkipButton")->GetComponent<ButtonScriptCS>();
    ASSERT_TRUE(button);
    button->Click(1);
    // This shows that the loader has seen the press; the scene change below shows that it also
    // acts on it.
    EXPECT_TRUE(loader()->skipButtonPressed()) << "the button's own guards let the press through";
    EXPECT_TRUE(runUntilScene("testlevel", 90)) << "well before the 2 s hold ends";
}

}  // namespace
