// A round on the test level as the sound card would play it, through the offline mix: one
// round taken through its situations in turn, each listened to for a second.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/audio/offline_mix.h"
#include "engine/sim/runner.h"
#include "game/GameManager.h"
#include "opponents/NPC.h"
#include "opponents/NPCAlert.h"
#include "presentation/CarSounds.h"
#include "tests/sound/sound_fixture.h"

namespace {

using sound_test::SoundTest;

bool plays(const std::string& prefix) {
    for (const eng::AudioSource* s : eng::Audio::playingSources())
        if (s->clip && s->clip->name().rfind(prefix, 0) == 0) return true;
    return false;
}

class RoundMix : public SoundTest {
public:
    void TearDown() override { eng::OfflineMix::Close(); }
};

TEST_F(RoundMix, ARoundSoundsAsItsSituationsSay) {
    ASSERT_TRUE(eng::OfflineMix::Open());
    std::string error;
    ASSERT_TRUE(eng::sim::ReachScene("testdrive", 600, error)) << error;
    GameManager* gm = GameManager::Instance.get();
    sm = SoundManager::Instance.get();
    ASSERT_TRUE(gm && sm);
    eng::OfflineMix::Take();   // the menus and the loading screen

    constexpr float kSilent = 1e-4f, kHeard = 0.01f;
    struct Situation {
        const char* what;
        std::function<void()> act;
        int settle;                // frames before listening
        bool silent;
        const char* playing;       // a clip (by the start of its name) that must play, or ""
    };
    const Situation situations[] = {
        {"a round start is heard in its first second", [] {}, 0, false, "music_desert_start"},
        // A police car parked asleep stays quiet, as its lights stay dark, until it wakes.
        {"a chase adds the siren",
         [&] {
             eng::GameObject* heavy = eng::GameObject::Find("Police_Heavy");
             heavy->GetComponent<NPC>()->sleeping = true;
             // Its watcher would wake it with the player this near once the chase is on.
             heavy->GetComponent<NPCAlert>()->sightDistance = 0;
             gm->AlertCops();
         },
         30, false, "siren_"},
        {"a sleeping police car stays quiet", [] {}, 0, false, "siren_light"},
        {"a chase plays its track", [] {}, 0, false, "music_desert_chase_"},
        // Listened to from 1.5 s into the pause: at 0.5 s a faint tail (a level of 0.0003, with no
        // source playing) is still in the mix.
        {"a paused round has no music", [&] { gm->Pause(); }, 90, true, ""},
        {"unpaused, the chase goes on", [&] { gm->Pause(); }, 30, false, "music_desert_chase_"},
        {"music and effects at step 0 are silence",
         [&] {
             while (sm->setMusicVolume != 0) sm->MusicVolume(1);
             while (sm->setSfxVolume != 0) sm->SFXVolume(1);
         },
         10, true, ""},
        // The ambient step catches up with the effects step a frame later, so the ambience
        // comes back on the second step up.
        {"the effects stepped back up bring the police ambience back",
         [&] {
             for (int i = 0; i < 3; ++i) sm->MusicVolume(1);
             for (int i = 0; i < 4; ++i) {
                 sm->SFXVolume(1);
                 frames(1);
             }
         },
         10, false, "ambient_desert_police"},
        {"after game over's fade, silence", [&] { gm->CarCrash(); }, 360, true, ""},
        {"a continue brings the music back",
         [&] {
             gm->PrepareContinue();
             gm->ExtraLife();
             eng::Time::setTimeScale(1);
         },
         30, false, "music_desert_chase_"},
        {"the result screen plays the result music",
         [&] {
             gm->CarCrash();
             frames(120);
             gm->ViewResults();
         },
         10, false, "music_result"},
    };
    eng::GameObject* heavy = eng::GameObject::Find("Police_Heavy");
    ASSERT_TRUE(heavy);
    const eng::Handle<PoliceSiren> parked(heavy->GetComponentInChildren<PoliceSiren>());
    ASSERT_TRUE(parked);
    for (const Situation& s : situations) {
        SCOPED_TRACE(s.what);
        s.act();
        frames(s.settle);
        eng::OfflineMix::Take();
        frames(60);
        const std::vector<float> second = eng::OfflineMix::Take();
        ASSERT_NEAR(second.size(), 60 * 735 * 2, 4);
        const float level = eng::OfflineMix::Level(second);
        if (s.silent) {
            EXPECT_LT(level, kSilent);
        } else {
            EXPECT_GT(level, kHeard);
        }
        // A busy moment (the gun, hits, an explosion over the chase) meets the limiter at
        // full scale; nothing goes past it.
        EXPECT_LE(eng::OfflineMix::Peak(second), 1.0f);
        if (*s.playing) {
            EXPECT_TRUE(plays(s.playing));
        }
        // The parked heavy police car is quiet for as long as it sleeps (its watcher is blinded
        // above); the spawners' cars may wail.
        if (const PoliceSiren* siren = parked.get(); siren && siren->myNpc && siren->sirenAudio && siren->myNpc->sleeping) {
            EXPECT_FALSE(siren->sirenAudio->isPlaying());
        }
    }
}

}  // namespace
