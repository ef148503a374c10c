// Pause with its debounce and lock, focus loss, and bullet time with the scaled fixed step.
#include "tests/game_round/round_fixture.h"

using namespace eng;
using namespace round_test;

TEST_F(RoundTest, PauseStopsTheClockAndRestoresThePhase) {
    startRound();
    frames(1);
    gm->Pause();
    EXPECT_TRUE(gm->isPaused);
    EXPECT_EQ(gm->currentPhase, Phase::Paused);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // Read after the pause began; ten more frames must not move it.
    const float stopped = Time::time();
    frames(10);
    EXPECT_EQ(Time::time(), stopped);
    gm->Pause();
    EXPECT_FALSE(gm->isPaused);
    EXPECT_EQ(gm->currentPhase, Phase::Freeride);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// The second toggle is accepted although the first is still inside its debounce, and it starts the
// 0.45 s afresh. Counted from the first toggle, the 18 + 26 frames would make 0.73 s and the
// status would already be down.
TEST_F(RoundTest, PauseStatusHoldsForPointFourFiveSecondsAfterEveryToggle) {
    startRound();
    gm->Pause();
    realSeconds(0.3f);
    EXPECT_TRUE(gm->getPauseStatus());
    gm->Pause();  // the second toggle within the debounce
    frames(26);   // 0.433 s
    EXPECT_TRUE(gm->getPauseStatus());
    EXPECT_TRUE(gm->unpausing);
    frames(2);    // 0.467 s
    EXPECT_FALSE(gm->getPauseStatus());
}

TEST_F(RoundTest, TimeDelayLockCoversTheFirstPointFourSecondsOfPlay) {
    startRound();
    frames(1);
    gm->Pause();
    EXPECT_FALSE(gm->isTimeDelayLocked());  // the clock stands still while paused
    // Two real seconds in the pause use up none of the lock, which runs on game time: it still
    // holds at 23 frames after the resume and is gone at 25, or 0.417 s.
    realSeconds(2);
    gm->Pause();
    EXPECT_TRUE(gm->isTimeDelayLocked());
    frames(23);  // 0.383 s of game time
    EXPECT_TRUE(gm->isTimeDelayLocked());
    frames(2);
    EXPECT_FALSE(gm->isTimeDelayLocked());
}

TEST_F(RoundTest, FinishedRoundCannotBePausedButAPausedOneResumes) {
    startRound();
    gm->CarCrash();
    gm->Pause();
    EXPECT_FALSE(gm->isPaused);

    startRound();
    gm->Pause();
    gm->Abort();  // from the pause menu
    // Pause is refused once a round is over, but here it acts as a resume. If it were refused too,
    // a round aborted from the pause menu would be left with its clock stopped.
    gm->Pause();
    EXPECT_FALSE(gm->isPaused);
    EXPECT_GT(Time::timeScale(), 0.0f);
}

TEST_F(RoundTest, FocusLossPausesOnlyARunningRound) {
    const struct {
        const char* name;
        bool roundStarted;
        void (*lose)();
        void (*regain)();
    } cases[] = {
        {"focus", true, [] { Engine::NotifyFocus(false); }, [] { Engine::NotifyFocus(true); }},
        {"app pause", true, [] { Engine::NotifyPause(true); }, [] { Engine::NotifyPause(false); }},
        {"focus in the menus", false, [] { Engine::NotifyFocus(false); }, [] { Engine::NotifyFocus(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gm->ForceUnPause();
        // Clears what the previous row's startRound set, so that the menus row really has no round
        // running.
        gm->gameStarted = false;
        if (c.roundStarted) startRound();
        c.lose();
        // roundStarted is both the row's setup and its expected result: losing focus pauses
        // exactly when a round is on.
        EXPECT_EQ(gm->isPaused, c.roundStarted);
        c.regain();
        frames(1);
        EXPECT_EQ(gm->isPaused, c.roundStarted);  // coming back never resumes by itself
    }
}

TEST_F(RoundTest, BulletTimeSlowsTheClockAndTheFixedStep) {
    startRound();
    frames(1);
    gm->BulletTime(1);
    frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.17f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);  // follows the scale of the frame before
    frames(1);
    // The normal step of 0.02 s times the scale of 0.17 gives 0.0034 s, one frame after the scale
    // itself changed.
    EXPECT_NEAR(Time::fixedDeltaTime(), 0.0034f, 1e-6f);
    realSeconds(0.8f);
    EXPECT_TRUE(gm->bulletTime);  // 0.17 s of game time last about a second of real time
    // About 1.1 s of real time at scale 0.17 makes 0.187 s of game time, past the 0.17 s limit;
    // after 0.8 s it was only 0.136 s.
    realSeconds(0.3f);
    EXPECT_FALSE(gm->bulletTime);
    frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST_F(RoundTest, PauseInBulletTimeResumesAtTheSlowScale) {
    startRound();
    gm->BulletTime(2);
    frames(2);
    gm->Pause();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // The game clock stands still here, so these frames use up none of the bullet time.
    frames(5);
    gm->Pause();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.17f);
    frames(1);
    EXPECT_TRUE(gm->bulletTime);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.17f);
}

// Unlike a second Pause, which goes back to the slow scale, this sets the normal scale and fixed
// step at once, even during bullet time.
TEST_F(RoundTest, ForceUnPauseEndsThePauseAndItsDebounce) {
    startRound();
    gm->BulletTime(2);
    frames(2);
    gm->Pause();
    gm->ForceUnPause();
    EXPECT_FALSE(gm->isPaused);
    EXPECT_EQ(gm->currentPhase, Phase::Paused);  // the phase is left to the caller
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    // Switched off by hand so that the next frame does not run in slow motion. One frame is far
    // less than the usual 0.45 s, so a cleared status shows that the debounce was dropped.
    gm->bulletTime = false;
    frames(1);
    EXPECT_FALSE(gm->getPauseStatus());
}
