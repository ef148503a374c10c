// Sources with no sound card: positions advance by real time times pitch.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/typeinfo.h"
#include "engine/data/scene_files.h"

using namespace eng;

namespace {

// Half a second of silence at 44.1 kHz: 30 headless frames long.
AudioClip* halfSecond() {
    // Built on the first call and shared afterwards, so tests may compare the returned pointer.
    static AudioClip* c = AudioClip::Create("test.half", std::vector<float>(22050, 0.0f));
    return c;
}

// Each call makes a new object with its own source; passing nullptr gives a source without a clip.
AudioSource* source(AudioClip* clip = halfSecond()) {
    auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
    s->clip = clip;
    return s;
}

}  // namespace

TEST(AudioSource, FinishesAndReportsNotPlaying) {
    struct Case {
        float pitch;
        int framesStillPlaying;   // after this many frames it still plays; one more ends it
    };
    // The clip lasts 30 / pitch frames, so 30, 15 and 60 here, and each count stops one frame
    // short of that.
    const Case cases[] = {{1.0f, 29}, {2.0f, 14}, {0.5f, 59}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        Engine::Reset();
        AudioSource* s = source();
        s->pitch = c.pitch;
        s->Play();
        EXPECT_TRUE(s->isPlaying());
        Engine::HeadlessFrames(c.framesStillPlaying);
        EXPECT_TRUE(s->isPlaying());
        // The position counts seconds of the clip, not of the clock: 14 frames at pitch 2 give 14
        // / 60 * 2, about 0.467.
        EXPECT_NEAR(s->time(), c.framesStillPlaying / 60.0f * c.pitch, 1e-4f);
        Engine::HeadlessFrames(1);
        EXPECT_FALSE(s->isPlaying());
        // Reaching the end rewinds to 0, as Stop does, and takes the source out of the playing
        // count.
        EXPECT_EQ(s->time(), 0.0f);
        EXPECT_EQ(Audio::playingCount(), 0);
    }
}

TEST(AudioSource, LoopWrapsAndKeepsPlaying) {
    AudioSource* s = source();
    s->loop = true;
    s->Play();
    Engine::HeadlessFrames(45);
    EXPECT_TRUE(s->isPlaying());
    // 45 frames are 0.75 s; less one pass of 0.5 s, that leaves 0.25.
    EXPECT_NEAR(s->time(), 0.25f, 1e-4f);
}

TEST(AudioSource, PauseKeepsThePosition) {
    AudioSource* s = source();
    s->Play();
    Engine::HeadlessFrames(12);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    // Longer than the whole clip, so a pause that let the position run on could not go unnoticed.
    // The position stays at 12 / 60 = 0.2, and six more frames after UnPause bring it to 0.3.
    Engine::HeadlessFrames(100);
    EXPECT_NEAR(s->time(), 0.2f, 1e-4f);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    Engine::HeadlessFrames(6);
    EXPECT_NEAR(s->time(), 0.3f, 1e-4f);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    s->UnPause();   // nothing to go on with after a stop
    EXPECT_FALSE(s->isPlaying());
}

TEST(AudioSource, PlayRestartsAndRunsOnRealTime) {
    AudioSource* s = source();
    s->Play();
    Engine::HeadlessFrames(20);
    s->Pause();
    // Play on a paused source starts again from 0; only UnPause goes on from the kept position.
    s->Play();
    EXPECT_EQ(s->time(), 0.0f);
    Time::setTimeScale(0.0f);   // game time stopped: sound goes on
    Engine::HeadlessFrames(6);
    EXPECT_NEAR(s->time(), 0.1f, 1e-4f);
}

TEST(AudioSource, NothingToPlayOrNowhereToPlayIt) {
    Debug::StartCapture();
    AudioSource* empty = source(nullptr);
    // A source without a clip accepts Play and simply stays stopped.
    empty->Play();
    EXPECT_FALSE(empty->isPlaying());

    AudioSource* off = source();
    off->setEnabled(false);
    off->Play();
    // The second Play is deliberate: a disabled source reports the problem once, not on each call.
    off->Play();
    EXPECT_FALSE(off->isPlaying());
    EXPECT_EQ(Debug::CountCaptured("disabled source"), 1);

    AudioSource* playing = source();
    playing->Play();
    playing->gameObject()->SetActive(false);   // switching off stops it
    EXPECT_FALSE(playing->isPlaying());
}

TEST(AudioSource, ChangingTheClipStopsTheOldOne) {
    AudioSource* s = source();
    s->Play();
    s->clip = AudioClip::Create("test.other", std::vector<float>(100, 0.0f));
    // The check waits for a frame, so the old sound need not stop at the assignment itself.
    Engine::HeadlessFrames(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST(AudioListener, MasterVolumeUnlessIgnored) {
    struct Case {
        float listener, volume;
        bool ignore, mute;
        float expected;
    };
    // The expected value is listener times volume, each held to at most 1: 0.5 * 0.8 = 0.4, and
    // 2.0 with 1.5 gives 1. Ignoring the listener drops the first factor, while mute gives 0 even
    // then.
    const Case cases[] = {
        {1.0f, 0.8f, false, false, 0.8f}, {0.5f, 0.8f, false, false, 0.4f}, {0.5f, 0.8f, true, false, 0.8f},
        {0.0f, 1.0f, false, false, 0.0f}, {0.0f, 0.6f, true, false, 0.6f},  {1.0f, 1.0f, true, true, 0.0f},
        {2.0f, 1.5f, false, false, 1.0f},   // both clamp to 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.listener << " " << c.volume << " " << c.ignore);
        Engine::Reset();
        AudioListener::setVolume(c.listener);
        AudioSource* s = source();
        s->volume = c.volume;
        s->ignoreListenerVolume = c.ignore;
        s->mute = c.mute;
        EXPECT_FLOAT_EQ(s->effectiveVolume(), c.expected);
    }
    // The listener volume belongs to no single source, so Reset has to bring it back to 1 or it
    // would scale the sources of later tests.
    Engine::Reset();
    EXPECT_EQ(AudioListener::volume(), 1.0f);
}

TEST(AudioListener, SpatialSourcesFadeWithDistance) {
    auto* ear = GameObject::Create("ear")->AddComponent<AudioListener>();
    AudioSource* s = source();
    s->spatialBlend = 1;
    s->minDistance = 5;
    s->maxDistance = 100;
    // Full gain up to minDistance, then minDistance / distance: 5 / 10 = 0.5 and 5 / 50 = 0.1. At
    // 150 the source is past maxDistance and silent. The ear is never moved, so the x position is
    // the distance.
    const std::pair<float, float> cases[] = {{3, 1.0f}, {10, 0.5f}, {50, 0.1f}, {150, 0.0f}};
    for (auto [distance, gain] : cases) {
        s->transform()->setPosition({distance, 0, 0});
        EXPECT_NEAR(s->effectiveVolume(), gain, 1e-5f) << distance;
    }
    // The source is still 150 away here, so full volume shows that a blend of 0 leaves distance
    // out.
    s->spatialBlend = 0;
    EXPECT_EQ(s->effectiveVolume(), 1.0f);
    EXPECT_EQ(AudioListener::main(), ear);
}

TEST(AudioSource, SceneDataSetsFieldsAndNamesClips) {
    // Makes sure the clip name exists before the scene data refers to it, even when this test runs
    // alone.
    halfSecond();
    Debug::StartCapture();
    GameObject* go = GameObject::Create("music");
    LoadContext ctx;
    ctx.file = "test";
    data::ApplyObject(nlohmann::json::parse(R"({"components": [{"type": "AudioSource", "clip": "test.half",
        "volume": 0.6, "pitch": 0.8, "loop": true, "ignoreListenerVolume": true, "playOnAwake": true}]})"),
                      go, ctx);
    auto* s = go->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->clip, halfSecond());
    EXPECT_FLOAT_EQ(s->volume, 0.6f);
    EXPECT_TRUE(s->loop);
    EXPECT_TRUE(s->ignoreListenerVolume);
    EXPECT_EQ(ctx.errors, 0);

    GameObject* bad = GameObject::Create("bad");
    // An unknown clip name does not cost the object its component: the source is still added, with
    // a null clip, and the log names the clip once.
    data::ApplyObject(nlohmann::json::parse(R"({"components": [{"type": "AudioSource", "clip": "no.such.clip"}]})"),
                      bad, ctx);
    EXPECT_EQ(bad->GetComponent<AudioSource>()->clip, nullptr);
    EXPECT_EQ(Debug::CountCaptured("no.such.clip"), 1);
}

TEST(AudioClip, RecipesRunOnceOnFirstUse) {
    int runs = 0;
    // Define only stores the recipe; the first Find runs it and later ones return the same clip.
    // The recipe holds a reference to the local counter, so it must not run after this test has
    // returned.
    AudioClip::Define("test.recipe", [&runs] {
        ++runs;
        return std::vector<float>{0.5f, 2.0f, -3.0f};
    });
    EXPECT_EQ(runs, 0);
    AudioClip* c = AudioClip::Find("test.recipe");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(AudioClip::Find("test.recipe"), c);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(c->data(), (std::vector<float>{0.5f, 1.0f, -1.0f}));   // clamped
    EXPECT_EQ(AudioClip::Find("test.none"), nullptr);
}
