// The continue after a rewarded video: when it is accepted, the inputs that confirm it, the
// new car and the dead time taken out of the chase clock.
#include <functional>

#include "engine/app/script_input.h"
#include "engine/audio/audio_source.h"
#include "engine/devices/gamepad.h"
#include "tests/game_round/round_fixture.h"

using namespace eng;
using namespace round_test;

namespace {

const char* const kCar = "round_test_car";
const char* const kSpawnEffect = "round_test_rebirth";

// The static initialiser runs the lambda once per process, so SetUp can call this before each test
// without registering the names twice. The car's builder adds nothing: the AudioListener that
// NewCarStandsAboveTheSpawnSpot finds on the new car therefore comes from outside the template.
void registerTemplates() {
    static const bool once = [] {
        Templates::Register(kCar, [](GameObject*) {});
        // The tag is how a test finds the spawned effect, through FindWithTag.
        Templates::Register(kSpawnEffect, [](GameObject* root) { root->setTag("Respawn"); });
        return true;
    }();
    (void)once;
}

// Fetches the sink anew on each call, so no pointer to it is kept from one test to the next.
ScriptInputSink& script() {
    ScriptInputSink* sink = GetScriptInput();
    EXPECT_NE(sink, nullptr);
    return *sink;
}

class ContinueTest : public RoundTest {
public:
    // Sets the car list, spawn effect and spawn spot before the round starts, since a confirmed
    // continue draws on all three. Pad 0 is connected here so that the pad button row has a device
    // to press.
    void SetUp() override {
        RoundTest::SetUp();
        registerTemplates();
        addInputManager();
        Gamepads::ConnectVirtual(0);
        gm->vehicles = {TemplateRef(kCar)};
        gm->reBirth = TemplateRef(kSpawnEffect);
        gm->CachePlayerSpawnSpot(Vector3(10, 0, 5), Quaternion::identity());
        startRound();
        gm->CachePlayer(GameObject::Create("PELAAJA"));
        frames(1);
    }
    // Expects Lose after a single frame, which holds only before the police alert. In a chase the
    // phase stays at GameOver for 1.3 s of game time, so the chase row further down waits in a
    // loop of its own.
    void loseRound() {
        gm->CarCrash();
        frames(1);
        ASSERT_EQ(gm->currentPhase, Phase::Lose);
    }
    // A continue whose reward has just arrived, past its input delay.
    void rewardAndWait() {
        gm->PrepareContinue();
        ASSERT_TRUE(gm->prepareContinueInProgress);
        // 0.55 s makes 33 frames, just past the half second in which input is ignored. Frames
        // still count as real time here although the game clock stands still.
        realSeconds(0.55f);
    }
    // Presses Submit for one frame and lets it go.
    void pressSubmit() {
        // The key is held over one frame so that the round can see it, and the second frame takes
        // in the release, so a later call counts as a new press.
        script().key("return", true);
        frames(1);
        script().key("return", false);
        frames(1);
    }
};

}  // namespace

// Each row loses a round, takes the reward and applies one kind of input. The last row shows that
// a single touch is not enough.
TEST_F(ContinueTest, ConfirmedBySubmitClickTwoTouchesOrAnyPadButton) {
    const struct {
        const char* name;
        std::function<void()> press;
        std::function<void()> release;
        bool confirms;
    } cases[] = {
        {"Submit", [] { script().key("return", true); }, [] { script().key("return", false); }, true},
        {"mouse click", [] { script().mouseButton(0, true); }, [] { script().mouseButton(0, false); }, true},
        {"two touches",
         [] {
             // Two ids make these two fingers, both down in the same frame.
             script().touch(1, "down", 100, 100);
             script().touch(2, "down", 300, 100);
         },
         [] {
             script().touch(1, "up", 100, 100);
             script().touch(2, "up", 300, 100);
         },
         true},
        {"pad button", [] { Gamepads::SetVirtualButton(0, GamepadButton::Action3, true); },
         [] { Gamepads::SetVirtualButton(0, GamepadButton::Action3, false); }, true},
        {"one touch", [] { script().touch(1, "down", 100, 100); }, [] { script().touch(1, "up", 100, 100); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A confirmed row has spent its continue, and the next PrepareContinue would be refused if
        // this stayed set.
        gm->extraLifeUsed = false;
        gm->prepareContinueInProgress = false;
        // An input that confirms nothing leaves the clock stopped, so the scale is put back before
        // another round starts.
        Time::setTimeScale(1);
        startRound();
        loseRound();
        rewardAndWait();
        c.press();
        frames(1);
        // The flag stays up exactly when the input was not taken, hence the negation; the clock
        // runs again only after a confirmation.
        EXPECT_EQ(gm->prepareContinueInProgress, !c.confirms);
        EXPECT_EQ(Time::timeScale() > 0, c.confirms);
        c.release();
        // Lets the release arrive before the next row, which would otherwise begin with an input
        // still held.
        frames(2);
    }
}

// The delay has to be measured in real time because PrepareContinue sets the time scale to 0. The
// first press falls in the 19th frame, about 0.32 s in. With its two frames, 18 + 2 + 12 = 32
// frames, or 0.53 s, have passed before the second press, which is accepted.
TEST_F(ContinueTest, InputIsIgnoredForHalfASecondOfRealTime) {
    loseRound();
    gm->PrepareContinue();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    realSeconds(0.3f);
    pressSubmit();
    EXPECT_TRUE(gm->prepareContinueInProgress);
    realSeconds(0.2f);
    pressSubmit();
    EXPECT_FALSE(gm->prepareContinueInProgress);
}

TEST_F(ContinueTest, NewCarStandsAboveTheSpawnSpot) {
    // A handle reads as empty once its object is destroyed, so it can show that the old car is
    // gone where a raw pointer could not.
    Handle<GameObject> oldCar(gm->player.get());
    loseRound();
    rewardAndWait();
    pressSubmit();
    GameObject* car = gm->getPlayer();
    ASSERT_NE(car, nullptr);
    EXPECT_NE(car, oldCar.get());
    EXPECT_FALSE(oldCar);
    // The car is placed 4 m above the cached spot, y 0 + 4, while the effect checked below stands
    // on the spot itself.
    EXPECT_EQ(car->transform()->position(), Vector3(10, 4, 5));
    EXPECT_EQ(gm->getPlayerTransform(), car->transform());
    EXPECT_NE(car->GetComponent<AudioListener>(), nullptr);
    GameObject* effect = GameObject::FindWithTag("Respawn");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform()->position(), Vector3(10, 0, 5));
}

// Checks two moments: PrepareContinue alone already restores the phase and clears the end-of-round
// flags, and the chase clock is compared only once Submit has confirmed.
TEST_F(ContinueTest, RoundGoesBackToItsPhaseAndDeadTimeLeavesTheChaseClock) {
    const struct {
        const char* name;
        bool chase;
        Phase back;
    } cases[] = {{"before the alert", false, Phase::Freeride}, {"in a chase", true, Phase::Chase}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gm->extraLifeUsed = false;
        startRound();
        if (c.chase) {
            alertPolice();
            realSeconds(2);
        }
        gm->CarCrash();
        // Taken at the crash, before any dead time has built up, as the value the clock must come
        // back to.
        const float chaseAtCrash = gm->chaseTime;
        // Keeps a round that never leaves GameOver from hanging the test. Even if the whole 1.3 s
        // passed at the 0.17 bullet time scale, it would take about 460 frames, well under 1000.
        int guard = 0;
        while (gm->currentPhase == Phase::GameOver && ++guard < 1000) frames(1);
        rewardAndWait();
        EXPECT_EQ(gm->currentPhase, c.back);
        EXPECT_FALSE(gm->gameOver);
        EXPECT_FALSE(gm->restart);
        EXPECT_FALSE(gm->bulletTime);
        pressSubmit();
        if (c.chase) {
            // The round stayed in GameOver for more than 1.3 s, and that must be taken out again.
            // With about 2 s on the clock at the crash, a clock that still held the dead time
            // would read 3.3 s or more, far outside the 0.05 tolerance.
            EXPECT_GT(gm->beingDeadDuration, 1.3f);
            EXPECT_NEAR(gm->chaseTime, chaseAtCrash, 0.05f);
        } else {
            EXPECT_EQ(gm->beingDeadDuration, 0.0f);
            EXPECT_EQ(gm->chaseTime, 0.0f);
        }
    }
}

// A continue is for a lost round that has not reached its result screen, once per round.
TEST_F(ContinueTest, AcceptedOnlyForALostRoundBeforeItsResults) {
    const struct {
        const char* name;
        // Brings the running round into the row's state. The test is passed in as an argument
        // because the lambdas capture nothing.
        std::function<void(ContinueTest*)> reach;
        bool accepted;
    } cases[] = {
        {"round still running", [](ContinueTest*) {}, false},
        {"lost, just ended", [](ContinueTest* t) { t->gm->CarCrash(); }, true},
        {"lost, game-over panel", [](ContinueTest* t) { t->loseRound(); }, true},
        {"lost, result screen open",
         [](ContinueTest* t) {
             t->loseRound();
             t->gm->ViewResults();
         },
         false},
        {"won, game-over panel",
         [](ContinueTest* t) {
             t->gm->Home();
             t->frames(1);
         },
         false},
        {"won, result screen open",
         [](ContinueTest* t) {
             t->gm->Home();
             t->frames(1);
             t->gm->ViewResults();
         },
         false},
        {"continue already used",
         [](ContinueTest* t) {
             // Ends in the same state as the accepted game-over panel row, except that this
             // round's continue is already spent.
             t->loseRound();
             t->rewardAndWait();
             t->pressSubmit();
             t->loseRound();
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gm->extraLifeUsed = false;
        gm->prepareContinueInProgress = false;
        startRound();
        frames(1);
        c.reach(this);
        // Remembered because a refused call must leave the round untouched, while an accepted one
        // moves the phase back and clears gameOver.
        const Phase before = gm->currentPhase;
        const bool wasOver = gm->gameOver;
        gm->PrepareContinue();
        EXPECT_EQ(gm->prepareContinueInProgress, c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(gm->currentPhase, before);
            EXPECT_EQ(gm->gameOver, wasOver);
        }
        // An accepted row ends with its continue still pending and the clock stopped, so both are
        // undone before the next round.
        gm->prepareContinueInProgress = false;
        Time::setTimeScale(1);
    }
}

// No alert was raised, so the continued round again shows Lose one frame after the wreck.
TEST_F(ContinueTest, WreckAfterAContinueIsALoss) {
    loseRound();
    rewardAndWait();
    pressSubmit();
    gm->CarCrash();
    frames(1);
    EXPECT_EQ(gm->currentPhase, Phase::Lose);
    EXPECT_FALSE(gm->win);
}

TEST_F(ContinueTest, WholeRoundRunsWithoutAnyOtherManager) {
    gm->Pause();
    gm->Pause();
    gm->BulletTime(1);
    // Filled first because TurboBoost(true) is refused on anything less than a full meter.
    gm->boostMeter = gm->boostMeterMax;
    gm->TurboBoost(true);
    gm->PlayerShots();
    frames(5);
    gm->vehicles.clear();  // a broken car list keeps the old car
    loseRound();
    rewardAndWait();
    pressSubmit();
    EXPECT_NE(gm->getPlayer(), nullptr);
    EXPECT_EQ(gm->getCurrentMaxHP(), 5);
    // An escape is ignored while a round is over, so reaching Win also proves that the continue
    // really reopened the round.
    gm->Home();
    frames(1);
    EXPECT_EQ(gm->currentPhase, Phase::Win);
}
