/*
 * Plays clips on a small figure, a root with a Leg and a Foot below it, and checks the joints'
 * local poses after frames of chosen length. The fixture registers the clips, builds the figure
 * while it is inactive and then wakes it, so each test begins with "swing" playing at time zero.
 * Tests move time on with Engine::Frame and compare the pose with one worked out by hand. The clip
 * registry and the log capture are shared between tests, so setup fills the registry and teardown
 * clears it.
 */
#include <gtest/gtest.h>

#include "engine/anim/animation.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

using namespace eng;

namespace {

// A quaternion and its negative are the same rotation, hence the absolute value. The dot product
// is the cosine of half the angle between the two, so the limit lets through about half a degree.
void expectSameRotation(Quaternion a, Quaternion b) {
    EXPECT_GT(std::fabs(Quaternion::Dot(a, b)), 0.99999f) << a.x << " " << a.y << " " << a.z << " " << a.w;
}

class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Swings from 0 to 60 degrees and back within a second, so a quarter of the way in the leg
        // stands at 30.
        auto swing = std::make_shared<AnimationClip>("swing", 1.0f);
        swing->AddKey("Leg", 0.5f, Quaternion::Euler(60, 0, 0));  // keys in any order
        swing->AddKey("Leg", 0.0f, Quaternion::identity());
        swing->AddKey("Leg", 1.0f, Quaternion::identity());
        auto still = std::make_shared<AnimationClip>("still", 1.0f);
        still->AddKey("Leg", 0.0f, Quaternion::Euler(0, 90, 0));
        auto lift = std::make_shared<AnimationClip>("lift", 1.0f, WrapMode::Once);
        // The path runs from the figure down through its children. The foot rises from 0 to 2 in
        // one second, so its height is twice the time.
        lift->AddKey("Leg/Foot", 0.0f, {0, 0, 0}, Quaternion::identity());
        lift->AddKey("Leg/Foot", 1.0f, {0, 2, 0}, Quaternion::identity());
        lift->AddKey("Tail", 0.0f, Quaternion::identity());  // a child this figure lacks
        for (auto& c : {swing, still, lift}) AnimationClips::Register(c);

        figure = GameObject::Create("walker");
        figure->SetActive(false);
        anim = figure->AddComponent<Animation>();
        anim->clips = {"swing", "still", "lift", "missing"};
        anim->clip = "swing";
        leg = GameObject::Create("Leg")->transform();
        leg->SetParent(figure->transform(), false);
        foot = GameObject::Create("Foot")->transform();
        foot->SetParent(leg, false);
        // The rest height of -1 lies outside the range of the lift clip, so a foot put back at
        // rest would not be mistaken for one the clip has moved.
        foot->setLocalPosition({0, -1, 0});
        // Capture has to begin before the figure wakes, because the complaint about the clip
        // "missing" is logged then.
        Debug::StartCapture();
        figure->SetActive(true);  // the clip list is read as the player wakes
        Engine::Frame(0);         // its first frame starts the default clip
    }
    void TearDown() override { AnimationClips::Clear(); }

    GameObject* figure = nullptr;
    Animation* anim = nullptr;
    Transform* leg = nullptr;
    Transform* foot = nullptr;
};

TEST_F(AnimationTest, PlaysItsClipAtStartAndLoops) {
    EXPECT_EQ(Debug::CountCaptured("no clip \"missing\""), 1);
    EXPECT_EQ(anim->GetClipCount(), 3);
    Engine::Frame(0.25);
    EXPECT_TRUE(anim->IsPlaying("swing"));
    expectSameRotation(leg->localRotation(), Quaternion::Euler(30, 0, 0));
    for (int i = 0; i < 4; ++i) Engine::Frame(0.25);  // 1.25 s: a lap and a quarter
    expectSameRotation(leg->localRotation(), Quaternion::Euler(30, 0, 0));
}

TEST_F(AnimationTest, EachClipHasItsOwnSpeed) {
    anim->SetSpeed("swing", 2);
    // At double speed 0.125 s of game time is 0.25 s of the clip, which is 30 degrees.
    Engine::Frame(0.125);
    expectSameRotation(leg->localRotation(), Quaternion::Euler(30, 0, 0));
    (*anim)["still"]->speed = 3;
    EXPECT_EQ(anim->GetState("swing")->speed, 2);
}

// Five frames of 0.05 s are half of the 0.5 s fade, so the weight is 0.5, while the swing has
// moved on from 0.25 s to its peak at 0.5 s. If asking again restarted the fade, the weight would
// not get there.
TEST_F(AnimationTest, CrossFadeBlendsOverItsTimeAndAskingAgainKeepsIt) {
    Engine::Frame(0.25);
    Quaternion swingAt = Quaternion::Euler(60, 0, 0);  // the swing will be at 0.5 s
    for (int i = 0; i < 5; ++i) {  // a walker asks every frame
        anim->CrossFade("still", 0.5f);
        Engine::Frame(0.05);
    }
    EXPECT_NEAR(anim->GetState("still")->weight(), 0.5f, 1e-4f);
    expectSameRotation(leg->localRotation(), Quaternion::Slerp(swingAt, Quaternion::Euler(0, 90, 0), 0.5f));
    for (int i = 0; i < 5; ++i) {
        anim->CrossFade("still", 0.5f);
        Engine::Frame(0.05);
    }
    EXPECT_FALSE(anim->IsPlaying("swing"));
    EXPECT_TRUE(anim->IsPlaying("still"));
    expectSameRotation(leg->localRotation(), Quaternion::Euler(0, 90, 0));
}

TEST_F(AnimationTest, AClipPlayedOnceStopsAtItsEnd) {
    // Capture is restarted so that the count covers what Play logs, without the lines from setup.
    Debug::StopCapture();
    Debug::StartCapture();
    ASSERT_TRUE(anim->Play("lift"));
    EXPECT_EQ(Debug::CountCaptured("no child \"Tail\""), 1);
    Engine::Frame(0.25);
    EXPECT_NEAR(foot->localPosition().y, 0.5f, 1e-4f);
    // The time now reaches 1.25 s, past the end of the clip; the foot must stay at the last key's
    // height of 2.
    for (int i = 0; i < 4; ++i) Engine::Frame(0.25);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_NEAR(foot->localPosition().y, 2, 1e-4f);
}

// With no other clip playing, the fade starts from the pose the leg already has. Half of the
// one-second fade towards 90 degrees gives 45.
TEST_F(AnimationTest, FadingInFromNothingBlendsWithTheRestPose) {
    anim->Stop();
    leg->setLocalRotation(Quaternion::identity());
    anim->CrossFade("still", 1.0f);
    Engine::Frame(0.25);
    Engine::Frame(0.25);
    expectSameRotation(leg->localRotation(), Quaternion::Euler(0, 45, 0));
}

TEST_F(AnimationTest, UnknownClipsLogOncePerNameAndChangeNothing) {
    Debug::StopCapture();
    Debug::StartCapture();
    // Asks for the same unknown name ten times, and Play asks once more below, yet a single log
    // line is allowed and the swing goes on.
    for (int i = 0; i < 10; ++i) {
        anim->CrossFade("driver_jog", 0.2f);
        Engine::Frame(0.05);
    }
    EXPECT_FALSE(anim->Play("driver_jog"));
    EXPECT_EQ(anim->GetState("driver_jog"), nullptr);
    EXPECT_EQ(Debug::CountCaptured("driver_jog"), 1);
    EXPECT_TRUE(anim->IsPlaying("swing"));
}

// There is no expectation here: the test passes if the frames after Destroy run without a crash,
// which needs the destroyed player to be no longer updated.
TEST_F(AnimationTest, APlayerDestroyedMidClipIsDropped) {
    Engine::Frame(0.1);
    Destroy(figure);
    Engine::Frame(0.1);
    Engine::Frame(0.1);
}

}  // namespace
