// The tutorial: its phases and their texts, the slow-motion pause with its continue
// countdown, the device kinds and the bindings its instructions name, the own-text zone,
// and a walk through the tutorial level's zones in the headless runner.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/gameobject.h"
#include "engine/core/time.h"
#include "engine/data/settings.h"
#include "engine/render/text_mesh.h"
#include "game/GameManager.h"
#include "game/MyUtils.h"
#include "input/GamepadManager.h"
#include "tests/support/sim_run.h"
#include "ui/Tutoriaali.h"

using namespace eng;

namespace {

// Two kinds of test share this code. The fixture builds a Tutoriaali by hand with its title,
// subtitle and continue button, then drives it through NextPhase, SetPhase and Pause and reads the
// texts after a few frames. The TutorialLevel tests instead run the real level from a script of
// numbered frames and check the printed rows. A tutorial pause runs the game at a scale of 0.17,
// so game time and frame count drift apart, and each check depends on which of the two it
// measures.
class Tutorial : public ::testing::Test {
public:
    GameManager* gm = nullptr;
    Tutoriaali* tutorial = nullptr;
    TextMesh *title = nullptr, *line = nullptr, *caption = nullptr;

    void SetUp() override {
        // Stored settings outlive a test's objects, so they are wiped before anything reads them.
        PlayerPrefs::DeleteAll();
        gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
        GameObject* root = GameObject::Create("Tutorial");
        root->SetActive(false);  // its parts are linked before it wakes
        title = root->AddComponent<TextMesh>();
        line = child(root, "Subtitle")->AddComponent<TextMesh>();
        GameObject* button = child(root, "Continue");
        caption = button->AddComponent<TextMesh>();
        // The button starts hidden, so finding it active later shows that a pause brought it out.
        button->SetActive(false);
        tutorial = root->AddComponent<Tutoriaali>();
        tutorial->subtitle = Handle<TextMesh>(line);
        tutorial->napinTeksti = Handle<TextMesh>(caption);
        tutorial->nappi = Handle<GameObject>(button);
        root->SetActive(true);
        Engine::HeadlessFrames(1);
    }
    void TearDown() override { Engine::Reset(); }

    static GameObject* child(GameObject* parent, const char* name) {
        GameObject* go = GameObject::Create(name);
        // With false the child keeps its local placement relative to the parent rather than its
        // place in the world.
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    // Frames until the title reads `text`; false after `limit`.
    bool until(const std::string& text, int limit) {
        // The text is checked before each frame, so a title that already matches costs none.
        // `limit` counts frames, not game seconds.
        for (int i = 0; i < limit && title->text != text; ++i) Engine::HeadlessFrames(1);
        return title->text == text;
    }
};

TEST_F(Tutorial, TheFirstZoneShowsTheBasicsAndPhasesStopAtTheLast) {
    EXPECT_EQ(title->text, "") << "phase 0 shows nothing";
    tutorial->NextPhase();
    EXPECT_TRUE(tutorial->isPaused);
    EXPECT_TRUE(until("MOVING AROUND: BASICS", 5));
    // Twelve more calls after the first would make 13, but the phase stops at 9, whose title is
    // empty.
    for (int i = 0; i < 12; ++i) tutorial->NextPhase();
    EXPECT_EQ(tutorial->currentPhase, 9);
    EXPECT_TRUE(tutorial->isPaused) << "a zone past the last phase still pauses";
    Engine::HeadlessFrames(3);
    EXPECT_EQ(title->text, "");
}

TEST_F(Tutorial, APauseCountsDownRealSecondsAndRefusesTheGamesPause) {
    tutorial->NextPhase();
    Engine::HeadlessFrames(1);
    // 1.2 / 0.17 is about 7.06 real seconds, shown as the next whole number up, 8.
    EXPECT_EQ(caption->text, "CONTINUE...8") << "1.2 s of game time at 0.17";
    EXPECT_TRUE(caption->gameObject()->activeSelf()) << "the continue button is out";
    gm->Pause();
    EXPECT_FALSE(gm->isPaused) << "the pause key is refused during a tutorial pause";
    tutorial->Pause(false);  // as the continue button ends it
    EXPECT_FALSE(caption->gameObject()->activeSelf());
    // Half a real second passes between the end of the tutorial's pause and the game's own.
    Engine::HeadlessFrames(30);
    gm->Pause();
    EXPECT_TRUE(gm->isPaused) << "and the game pauses again after it";
}

TEST_F(Tutorial, TheEscapeHintFollowsThreeSecondsAfterTheSecondMultiplierPause) {
    // The next phase is 7, the second multiplier text. Phase 8 then has to come by itself, since
    // nothing here calls NextPhase again.
    tutorial->currentPhase = 6;
    tutorial->NextPhase();
    Engine::HeadlessFrames(2);
    tutorial->Pause(false);
    // The three seconds are measured in game time; at the slow-motion scale they would take over
    // 17 real seconds and run past the 300-frame limit.
    Time::setTimeScale(1);
    const float ended = Time::time();
    ASSERT_TRUE(until("ESCAPE THE AREA", 5 * 60));
    EXPECT_NEAR(Time::time() - ended, 3.0f, 0.1f);
    EXPECT_EQ(tutorial->currentPhase, 8);
    EXPECT_TRUE(tutorial->isPaused);
}

TEST_F(Tutorial, AnOwnTextZoneShowsItsTextsOnlyTheFirstTime) {
    tutorial->SetPhase("COP IS ABOUT TO REACH YOU", "Aim and shoot with [Right Stick]");
    // Both texts are in place without a frame in between, and the instruction is put in capitals.
    EXPECT_EQ(title->text, "COP IS ABOUT TO REACH YOU");
    EXPECT_EQ(line->text, "AIM AND SHOOT WITH [RIGHT STICK]");
    tutorial->Pause(false);
    // The second call must neither pause nor touch the title, although its texts are new.
    tutorial->SetPhase("AGAIN", "again");
    EXPECT_FALSE(tutorial->isPaused);
    EXPECT_NE(title->text, "AGAIN");
}

TEST_F(Tutorial, TablesFromSceneDataShorterThanTenAreSkipped) {
    tutorial->otsikkoTekstit = {"", "ONLY ONE"};
    tutorial->ohjeTekstitKB = {};
    // The next phase is 5, past the end of both tables: one has two entries, the other none.
    // Nothing may be read or shown from them.
    tutorial->currentPhase = 4;
    tutorial->NextPhase();
    Engine::HeadlessFrames(3);
    EXPECT_EQ(title->text, "");
    EXPECT_EQ(line->text, "");
}

TEST(TutorialDevices, PadNamesGiveTheDeviceKind) {
    struct Case {
        const char* name;
        Tutoriaali::Device kind;
    } cases[] = {{"XBox 360 Controller", Tutoriaali::Device::Xbox},
                 {"PlayStation 4 Controller", Tutoriaali::Device::PlayStation},
                 {"None", Tutoriaali::Device::Keyboard},
                 {nullptr, Tutoriaali::Device::Keyboard},
                 {"Generic USB Joystick", Tutoriaali::Device::Other}};
    for (const Case& c : cases) {
        // A std::string can't be built from a null pointer, so the null case gets an empty name
        // for the message while DeviceOf receives a null pointer. No pad at all and a pad called
        // "None" both mean the keyboard; an unfamiliar name gives Other.
        const std::string name = c.name ? c.name : "";
        EXPECT_EQ(Tutoriaali::DeviceOf(c.name ? &name : nullptr), c.kind) << name;
    }
}

// With the input manager, the instructions name the player's own bindings: the keyboard's
// first ones, the pads' second ones, cut short and "N/A" where there is none.
TEST_F(Tutorial, InstructionsNameThePlayersBindings) {
    // With no manager in the scene the table holds fixed key names, which the checks further down
    // expect to be replaced.
    EXPECT_EQ(Tutoriaali::Entry(tutorial->ohjeTekstitKB, 2),
              "Use TURBO by pressing [LEFT SHIFT] \nand HANDBRAKE by pressing [SPACEBAR]")
        << "without the input manager";
    auto* pads = GameObject::Create("GamepadManager")->AddComponent<GamepadManager>();
    Engine::HeadlessFrames(1);
    // Called by hand so that the device check has run with the manager present before the tables
    // are read again.
    tutorial->OhjainTarkistus();
    EXPECT_TRUE(tutorial->keyboard) << "no pad: the keyboard";
    // Actions go by index: 0 and 1 steer left and right, 2 brakes, 3 is the turbo and 4 the
    // handbrake. Binding 0 is the keyboard's and 1 the pad's.
    auto key = [&](int action, int binding) { return MyUtils::ToUpper(pads->getBindingName(action, binding)); };
    EXPECT_EQ(Tutoriaali::Entry(tutorial->ohjeTekstitKB, 2),
              "Use TURBO by pressing [" + key(3, 0) + "] \nand HANDBRAKE by pressing [" + key(4, 0) + "]");
    const std::string turbo = pads->getBindingName(3, 1), handbrake = pads->getBindingName(4, 1);
    EXPECT_LE(turbo.size(), 11u);
    // Pad names stand without the square brackets that keyboard names get.
    EXPECT_EQ(Tutoriaali::Entry(tutorial->ohjeTekstitPLAYSTATION, 2),
              "Use TURBO by pressing " + MyUtils::ToUpper(turbo) + " \nand HANDBRAKE by pressing " + MyUtils::ToUpper(handbrake));
    EXPECT_EQ(pads->getBindingName(3, 9), "N/A");
    EXPECT_EQ(Tutoriaali::Entry(tutorial->ohjeTekstitKB, 1), "Drive your car with keys: [" + key(3, 0) + "], [" +
                                                                 key(2, 0) + "], [" + key(0, 0) + "], [" + key(1, 0) + "]")
        << "the turbo first: the throttle is automatic";
}

// On the tutorial level a pause runs in slow motion and ends by itself after 1.2 s of game
// time, about seven real seconds.
TEST(TutorialLevel, APauseIsSlowMotionAndEndsByItself) {
    // The player enters the zone at frame 90 and the pause lasts about 7.06 s, or 424 frames, so
    // it is over near frame 514: frames 150 and 450 fall inside it and 560 after it. The --every
    // value lies far beyond the last frame, which leaves the rows to the three print lines.
    const test::SimRun run = test::RunSim("90 place tag:Player at Zone1\n"
                                          "150 print Tutoriaali.isPaused,time\n"
                                          "450 print Tutoriaali.isPaused,time\n"
                                          "560 print Tutoriaali.isPaused,time\n",
                                          {"--scene", "tutorial", "--frames", "570", "--every", "100000"});
    // The run must have succeeded and given three rows before they can be indexed.
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_GE(run.rows.size(), 3u) << run.out;
    EXPECT_TRUE(run.rows[0]["Tutoriaali.isPaused"].get<bool>());
    EXPECT_TRUE(run.rows[1]["Tutoriaali.isPaused"].get<bool>()) << "five real seconds later";
    // The two rows are 300 frames apart, which at 0.17 is only about 0.85 s of game time.
    EXPECT_LT(run.rows[1]["time"].get<float>() - run.rows[0]["time"].get<float>(), 1.2f) << "game time crawls";
    EXPECT_FALSE(run.rows[2]["Tutoriaali.isPaused"].get<bool>());
}

// The tutorial level walked zone by zone: each zone's texts, printed while its pause holds,
// and the continue key ending each pause.
TEST(TutorialLevel, WalkedZoneByZoneShowsEachPhase) {
    std::string script;
    int frame = 90;
    // Each zone gets 150 frames: the texts are printed at 20, and return is held for one frame at
    // 110. Left alone a pause would last about 424 frames, so the key has to end it before the
    // next zone.
    for (int zone = 1; zone <= 9; ++zone) {
        script += std::to_string(frame) + " place tag:Player at Zone" + std::to_string(zone) + "\n";
        script += std::to_string(frame + 20) + " print Tutoriaali.currentPhase,Tutorial:TextMesh.text,"
                  "Tutorial/Subtitle:TextMesh.text\n";
        script += std::to_string(frame + 110) + " key down return\n" + std::to_string(frame + 111) + " key up return\n";
        frame += 150;
        if (zone == 8) {
            // Three seconds after that pause, the escape hint and its own pause.
            script += std::to_string(frame + 200) + " print Tutoriaali.currentPhase,Tutorial:TextMesh.text\n";
            script += std::to_string(frame + 260) + " key down return\n" + std::to_string(frame + 261) + " key up return\n";
            frame += 300;
        }
    }
    const test::SimRun run =
        test::RunSim(script, {"--scene", "tutorial", "--frames", std::to_string(frame), "--every", "100000"});
    ASSERT_EQ(run.code, 0) << run.err;
    // Ten rows for nine zones, because zone 8 gives a second one for the escape hint.
    const char* titles[] = {"MOVING AROUND: BASICS", "MOVING AROUND: ADVANCED", "FIND A ROBBERY",
                            "TRANSPORT ROBBERS TO THEIR GOAL", "HEIST FINISHED!", "COP IS ABOUT TO REACH YOU",
                            "TRANSPORT ROBBERS TO THEIR GOAL", "MULTIPLIER INCREASED!", "ESCAPE THE AREA", ""};
    // The repeated 5 is zone 6, which shows its own text without advancing the phase. From there
    // the phase trails the zone number by one until the hint takes phase 8 and zone 9 gets 9
    // again.
    const int phases[] = {1, 2, 3, 4, 5, 5, 6, 7, 8, 9};
    ASSERT_GE(run.rows.size(), 10u) << run.out;
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(run.rows[i]["Tutorial:TextMesh.text"], titles[i]) << i;
        EXPECT_EQ(run.rows[i]["Tutoriaali.currentPhase"], phases[i]) << i;
    }
}

}  // namespace
