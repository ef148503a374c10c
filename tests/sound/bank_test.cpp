#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "presentation/sound_bank.h"

namespace {

using sound_bank::Buffer;

// The size of step from one sample to the next that all but one in a thousand stay under:
// a seam is clean when it is no bigger than the clip's own steps (a square wave's edges,
// a saw's drops), however those fall.
float usualStep(const Buffer& b) {
    std::vector<float> steps;
    for (size_t i = 1; i < b.size(); ++i) steps.push_back(std::fabs(b[i] - b[i - 1]));
    auto at = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 999 / 1000);
    std::nth_element(steps.begin(), at, steps.end());
    return *at;
}

// Every clip: present by name, long enough to hear, peak under 1, the same samples when
// made again, and either a loop whose end runs into its start or a one-shot that starts
// and ends at rest.
TEST(SoundBank, EveryClipIsCleanAndRepeatable) {
    ASSERT_FALSE(sound_bank::Entries().empty());
    for (const sound_bank::Entry& e : sound_bank::Entries()) {
        SCOPED_TRACE(e.name);
        eng::AudioClip* clip = eng::AudioClip::Find(e.name);
        ASSERT_NE(clip, nullptr);
        const Buffer& b = clip->data();
        EXPECT_EQ(clip->frequency(), e.rate);
        ASSERT_GT(clip->length(), 0.04f);
        float peak = eng::synth::Peak(b);
        EXPECT_LT(peak, 1.0f);
        EXPECT_GT(peak, 0.1f);
        EXPECT_EQ(e.make(), b);
        if (e.loop) {
            EXPECT_LE(std::fabs(b.front() - b.back()), usualStep(b) + 1e-3f);
        } else {
            EXPECT_LT(std::fabs(b.front()), 1e-3f);
            EXPECT_LT(std::fabs(b.back()), 1e-3f);
        }
    }
}

// The names other parts of the game ask for.
TEST(SoundBank, HoldsTheClipsTheGameNames) {
    std::vector<std::string> names = {"minigun_windup", "minigun_cooldown", "flame_loop", "laser_shot", "police_gun",
                                      "heli_gun", "explosion_small", "explosion_medium", "explosion_large",
                                      "siren_light", "siren_heavy", "engine_small", "engine_sedan", "engine_heavy",
                                      "music_menu", "music_result", "countdown_beep", "wave_up", "coin", "bag_loop"};
    for (int i = 0; i < 13; ++i) names.push_back("gun_shot_" + std::to_string(i));
    for (int i = 0; i < 3; ++i)
        for (const char* kind : {"bullet_hit_", "crash_hit_", "voice_start_", "voice_during_", "voice_end_",
                                 "voice_board_"})
            names.push_back(kind + std::to_string(i));
    for (const std::string& map : sound_bank::MapSounds())
        for (const char* kind : {"ambient_%_calm", "ambient_%_police", "music_%_start", "music_%_chase_0",
                                 "music_%_chase_1"}) {
            std::string n = kind;
            n.replace(n.find('%'), 1, map);
            names.push_back(n);
        }
    const auto& entries = sound_bank::Entries();
    for (const std::string& n : names)
        EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return e.name == n; })) << n;
    EXPECT_EQ(sound_bank::MapSoundSet("vegas"), "vegas");
    EXPECT_EQ(sound_bank::MapSoundSet("testdrive"), "desert");
}

}  // namespace
