// The OpenAL path, on OpenAL Soft's own null output so no sound card is needed.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

using namespace eng;

TEST(SoundCard, NoDeviceRunsSilentWithOneLine) {
    bool wasHeadless = Application::isHeadless();
    Application::setHeadless(false);
    setenv("ALSOFT_DRIVERS", "null", 1);
    setenv("GETAWAY_AUDIO_DEVICE", "No Such Output", 1);
    Debug::StartCapture();
    EXPECT_FALSE(Audio::Open());
    EXPECT_TRUE(Audio::isSilent());
    EXPECT_EQ(Debug::Captured().size(), 1u);
    EXPECT_EQ(Debug::CountCaptured("runs silent"), 1);
    unsetenv("GETAWAY_AUDIO_DEVICE");

    // Open now on the null output: sources behave exactly as with no device.
    ASSERT_TRUE(Audio::Open());
    EXPECT_FALSE(Audio::isSilent());
    auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
    s->clip = AudioClip::Create("test.card", std::vector<float>(4410, 0.25f));
    s->Play();
    Engine::HeadlessFrames(3);
    EXPECT_TRUE(s->isPlaying());
    s->Pause();
    s->UnPause();
    Engine::HeadlessFrames(4);
    EXPECT_FALSE(s->isPlaying());
    Audio::Close();
    EXPECT_TRUE(Audio::isSilent());
    Application::setHeadless(wasHeadless);
}

TEST(SoundCard, HeadlessRunsNeverOpenIt) {
    bool wasHeadless = Application::isHeadless();
    Application::setHeadless(true);
    EXPECT_FALSE(Audio::Open());
    EXPECT_TRUE(Audio::isSilent());
    Application::setHeadless(wasHeadless);
}
