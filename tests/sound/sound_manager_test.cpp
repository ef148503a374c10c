/*
 * Drives a live SoundManager through its public methods and fields, then reads back its channels,
 * the listener volume and the stored settings. The manager comes from makeManager, which resets
 * the engine, builds it from its template and runs one frame. Volume steps are loaded while the
 * manager is being made, so stored values must be written or wiped before that call. Steps run
 * from 0 to 5 and a source's volume is the step over five: 3 gives 0.6, 4 gives 0.8. The last two
 * tests set other components beside the manager and check that they follow its channels and steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/log.h"
#include "engine/core/register.h"
#include "presentation/MenuMusicVolume.h"
#include "presentation/MyAudioSource.h"
#include "tests/sound/sound_fixture.h"

namespace {

using sound_test::SoundTest;
using eng::AudioSource;

// A handle whose source has been destroyed counts as not playing, so this can be asked of a pool
// that has lost channels.
bool anyPlaying(const std::vector<SoundManager::Source>& pool) {
    return std::any_of(pool.begin(), pool.end(), [](const SoundManager::Source& s) { return s && s->isPlaying(); });
}

// Compares addresses: another clip with the same samples does not count.
bool holds(const std::vector<eng::AudioClip*>& clips, const eng::AudioClip* c) {
    return std::find(clips.begin(), clips.end(), c) != clips.end();
}

TEST_F(SoundTest, TheTemplateSetsEveryClip) {
    makeManager();
    const eng::TypeInfo& type = sm->type();
    // Goes through the type's own field list, so a new field of type "audio clip" is checked
    // without a change here. A field of another type is checked only if its name is one of the
    // three below or contains "Getaway".
    for (const eng::FieldInfo& f : type.fields) {
        if (f.typeName != std::string("audio clip") && f.name != std::string("damageSet") &&
            f.name != std::string("bulletDamageSet") && f.name != std::string("musicTrack") &&
            f.name.find("Getaway") == std::string::npos)
            continue;
        SCOPED_TRACE(f.name);
        nlohmann::json v;
        // v starts as JSON null, so a field that writes nothing fails the same way as one with no
        // clip.
        f.write(sm, v);
        EXPECT_FALSE(v.is_null());
        // An empty list is not null, so its size needs a check of its own.
        if (v.is_array()) EXPECT_GE(v.size(), 1u);
    }
    // This list's name is not one that the filter above picks out, so it is checked by hand.
    EXPECT_FALSE(sm->bustedMusic.empty());
}

// The edge cases of the manager, each on a fresh manager at the stored defaults.
TEST_F(SoundTest, EdgeCases) {
    // The lambdas capture nothing: the fixture comes in for its test clip, the manager for
    // everything else.
    struct Case {
        const char* what;
        std::function<void(SoundTest&, SoundManager&)> run;
    };
    const Case cases[] = {
        {"a busy pool cuts channel 0",
         [](SoundTest& t, SoundManager& m) {
             // No frame runs between the calls, so each one finds the earlier channels still
             // playing and takes the next. With both marked channels moved to 0.5 s, the extra
             // call shows which one it restarted: channel 0 is back at 0 while channel 1 stays
             // put.
             for (size_t i = 0; i < m.kanava.size(); ++i) m.PlaySingle(t.clip);
             for (auto& ch : m.kanava) EXPECT_TRUE(ch->isPlaying());
             m.kanava[0]->setTime(0.5f);
             m.kanava[1]->setTime(0.5f);
             m.PlaySingle(t.clip);
             EXPECT_EQ(m.kanava[0]->time(), 0.0f);
             EXPECT_EQ(m.kanava[1]->time(), 0.5f);
         }},
        {"PlaySingle keeps the channel's pitch",
         [](SoundTest& t, SoundManager& m) {
             m.RandomizeSfx({t.clip});
             float pitch = m.kanava[0]->pitch;
             EXPECT_GE(pitch, 0.95f);
             EXPECT_LE(pitch, 1.05f);
             // Stopping frees channel 0, so PlaySingle picks it again and meets the random pitch
             // left on it.
             m.kanava[0]->Stop();
             m.PlaySingle(t.clip);
             EXPECT_TRUE(m.kanava[0]->isPlaying());
             EXPECT_EQ(m.kanava[0]->pitch, pitch);
         }},
        {"effects step 0 silences pools, speech and skid; override and nitro still start",
         [](SoundTest& t, SoundManager& m) {
             m.SFXVolume(1);
             m.SFXVolume(1);   // 4, 5, then past 5 to 0
             // The rest of the case means nothing at another step. A failed ASSERT leaves only
             // this lambda, and the next case still runs.
             ASSERT_EQ(m.setSfxVolume, 0);
             EXPECT_EQ(eng::AudioListener::volume(), 0.0f);
             m.PlaySingle(t.clip);
             m.RandomizeSfx({t.clip});
             m.RandomizeC1({t.clip});
             m.GetawaySpeech(0);
             m.RelaxJustSkidding(true);
             m.MenuSelection();
             EXPECT_FALSE(anyPlaying(m.kanava));
             EXPECT_FALSE(anyPlaying(m.kanava1));
             EXPECT_FALSE(m.speechSource->isPlaying());
             EXPECT_FALSE(m.skidChannel->isPlaying());
             // These two start whatever the effects step is; isPlaying tells the state of the
             // source, not how loud it is heard.
             m.OverridePlaySingle(t.clip);
             m.UseNitro();
             EXPECT_TRUE(m.overrideChannel->isPlaying());
             EXPECT_TRUE(m.sfxSource->isPlaying());
             EXPECT_EQ(m.setMusicVolume, 3);
         }},
        {"music 5 stepped up gives 0 and stops; again gives 1 and stays stopped",
         [](SoundTest& t, SoundManager& m) {
             // Set directly to start at the top step: one step up wraps to 0 and stops the source.
             // The next step up gives 1 / 5 = 0.2 but does not start it again, so music needs a
             // new PlayMusic.
             m.setMusicVolume = 5;
             m.PlayMusic(t.clip);
             m.MusicVolume(1);
             EXPECT_EQ(m.setMusicVolume, 0);
             EXPECT_FALSE(m.musicSource->isPlaying());
             EXPECT_EQ(m.musicSource->volume, 0.0f);
             m.MusicVolume(1);
             EXPECT_EQ(m.setMusicVolume, 1);
             EXPECT_FALSE(m.musicSource->isPlaying());
             EXPECT_FLOAT_EQ(m.musicSource->volume, 0.2f);
             EXPECT_EQ(eng::PlayerPrefs::GetInt("MusicVolStep"), 1);
         }},
        {"effects 0 stepped down gives effects and ambient 5",
         [](SoundTest&, SoundManager& m) {
             // Stepping down from 0 wraps to 5, and the ambient step is set and stored along with
             // it.
             m.setSfxVolume = 0;
             m.SFXVolume(-1);
             EXPECT_EQ(m.setSfxVolume, 5);
             EXPECT_EQ(m.setAmbientVolume, 5);
             EXPECT_EQ(eng::AudioListener::volume(), 1.0f);
             EXPECT_EQ(eng::PlayerPrefs::GetInt("SfxVolStep"), 5);
             EXPECT_EQ(eng::PlayerPrefs::GetInt("AmbientVolStep"), 5);
         }},
        {"GetawaySpeech 2 and -1 play end lines",
         [](SoundTest&, SoundManager& m) {
             for (int phase : {2, -1, 7}) {
                 // Stopped first, so that a playing source proves this phase started it.
                 m.speechSource->Stop();
                 m.GetawaySpeech(phase);
                 EXPECT_TRUE(m.speechSource->isPlaying()) << phase;
                 EXPECT_TRUE(holds(m.endGetaway, m.speechSource->clip)) << phase;
             }
             // The last end line is still playing here, so a start line must replace it.
             m.GetawaySpeech(0);
             EXPECT_TRUE(holds(m.startGetaway, m.speechSource->clip));
         }},
        {"the fade takes 1 to 0.1 in 68 frames and 0.6 in 53, then holds until Reset",
         [](SoundTest& t, SoundManager& m) {
             // The counts fit a level that loses a thirtieth of itself each frame. From 1 it is
             // about 0.103 after 67 frames and 0.0997 after 68; from 0.6 it is about 0.103 after
             // 52 and 0.0995 after 53.
             for (auto [start, frames] : {std::pair{1.0f, 68}, std::pair{0.6f, 53}}) {
                 // The second pass begins with the music held silent by the first fade, and only
                 // Reset lifts that.
                 m.Reset();
                 m.PlayMusic(t.clip);
                 // The clip lasts one second and the longer fade 68 frames, so without the loop it
                 // could end by itself and look like a finished fade.
                 m.musicSource->loop = true;
                 m.musicSource->volume = start;
                 m.ambientSource->volume = 0;
                 m.StopMusic();
                 // Written with the class name because the local frames, a number, hides the
                 // fixture's function.
                 SoundTest::frames(frames - 1);
                 EXPECT_GT(m.musicSource->volume, 0.1f) << start;
                 SoundTest::frames(1);
                 EXPECT_LE(m.musicSource->volume, 0.1f) << start;
                 SoundTest::frames(1);
                 EXPECT_FALSE(m.musicSource->isPlaying()) << start;
                 EXPECT_TRUE(m.fadeOutDone);
             }
             m.PlayMusic(t.clip);
             SoundTest::frames(2);
             EXPECT_FALSE(m.musicSource->isPlaying());   // held silent
             m.Reset();
             m.PlayMusic(t.clip);
             SoundTest::frames(2);
             EXPECT_TRUE(m.musicSource->isPlaying());
         }},
        {"PitchAll(0.8) mutes until PitchAll(1)",
         [](SoundTest&, SoundManager& m) {
             m.PitchAll(0.8f);
             EXPECT_EQ(m.musicSource->pitch, 0.8f);
             EXPECT_EQ(m.ambientSource->pitch, 0.8f);
             // Effects are muted through the volume of each source, while music and ambience play
             // on at the new pitch.
             EXPECT_EQ(m.sfxSource->volume, 0.0f);
             for (auto* pool : {&m.kanava, &m.kanava1})
                 for (auto& ch : *pool) EXPECT_EQ(ch->volume, 0.0f);
             m.PitchAll(1);
             EXPECT_EQ(m.sfxSource->volume, 1.0f);
             EXPECT_EQ(m.kanava1[0]->volume, 1.0f);
         }},
        {"first run stores 3, 4, 3",
         [](SoundTest&, SoundManager& m) {
             // The store was wiped before the manager was made, so these are the defaults it wrote
             // itself.
             EXPECT_EQ(eng::PlayerPrefs::GetInt("MusicVolStep"), 3);
             EXPECT_EQ(eng::PlayerPrefs::GetInt("SfxVolStep"), 4);
             // The live ambient step is already 4 by now, having followed the effects step in the
             // first frame; that follow does not write the store, which keeps 3.
             EXPECT_EQ(eng::PlayerPrefs::GetInt("AmbientVolStep"), 3);
             EXPECT_FLOAT_EQ(eng::AudioListener::volume(), 0.8f);
         }},
        {"texts read 60% and 6% at step 3",
         [](SoundTest&, SoundManager& m) {
             // Music and effects read 20% a step, ambience 2% a step, and step 0 reads OFF instead
             // of 0%.
             m.setMusicVolume = m.setSfxVolume = m.setAmbientVolume = 3;
             EXPECT_EQ(m.strMusicVolume(), "60%");
             EXPECT_EQ(m.strSFXVolume(), "60%");
             EXPECT_EQ(m.strAmbientVolume(), "6%");
             m.setMusicVolume = m.setAmbientVolume = 0;
             m.setSfxVolume = 5;
             EXPECT_EQ(m.strMusicVolume(), "OFF");
             EXPECT_EQ(m.strAmbientVolume(), "OFF");
             EXPECT_EQ(m.strSFXVolume(), "100%");
         }},
        {"the ambient step follows the effects step each frame",
         [](SoundTest&, SoundManager& m) {
             // The live step was 4, so this gives 3, which lasts only until the next frame copies
             // the effects step over it.
             m.AmbientVolume(-1);
             EXPECT_EQ(m.setAmbientVolume, 3);
             SoundTest::frames(1);
             EXPECT_EQ(m.setAmbientVolume, 4);
         }},
        {"tracks cycle both ways",
         [](SoundTest&, SoundManager& m) {
             // The wraps below, 1 to 0 going forward and 0 to 1 going back, hold only for exactly
             // two tracks.
             ASSERT_EQ(m.musicTrack.size(), 2u);
             m.chosenTrack = 1;
             m.NextTrack();
             EXPECT_EQ(m.chosenTrack, 0);
             EXPECT_EQ(m.musicSource->clip, m.musicTrack[0]);
             m.PreviousTrack();
             EXPECT_EQ(m.chosenTrack, 1);
             EXPECT_EQ(m.musicSource->clip, m.musicTrack[1]);
         }},
        {"MuteAll silences and restores",
         [](SoundTest&, SoundManager& m) {
             m.MuteAll(true);
             EXPECT_EQ(eng::AudioListener::volume(), 0.0f);
             EXPECT_EQ(m.musicSource->volume, 0.0f);
             m.MuteAll(false);
             // Both levels come back from the default steps, music 3 and effects 4.
             EXPECT_FLOAT_EQ(m.musicSource->volume, 0.6f);
             EXPECT_FLOAT_EQ(eng::AudioListener::volume(), 0.8f);
         }},
        {"messages reach the menu sounds",
         [](SoundTest&, SoundManager& m) {
             // Methods are reached by name here, so the compiler will not notice when one of them
             // is renamed.
             m.gameObject()->SendMessage(eng::Name("MenuError"));
             EXPECT_TRUE(std::any_of(m.kanava.begin(), m.kanava.end(),
                                     [&](auto& ch) { return ch->isPlaying() && ch->clip == m.errorSFX; }));
             m.gameObject()->SendMessage(eng::Name("SFXVolume"), 1);
             EXPECT_EQ(m.setSfxVolume, 5);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Must come before makeManager, which loads the steps. Otherwise a case would inherit the
        // last one's: the music case above leaves step 1 in the store.
        eng::PlayerPrefs::DeleteAll();
        c.run(*this, *makeManager());
    }
}

// Faults that must play nothing and never crash.
TEST_F(SoundTest, NothingToPlayIsQuiet) {
    makeManager();
    sm->RandomizeSfx({});
    sm->RandomizeC1({});
    sm->PlaySingle(nullptr);
    sm->OverridePlaySingle(nullptr);
    EXPECT_FALSE(anyPlaying(sm->kanava));
    EXPECT_FALSE(sm->overrideChannel->isPlaying());
    // Channels destroyed with their objects: the pools skip them, the last falls back.
    for (auto& ch : sm->kanava) eng::Destroy(ch->gameObject());
    // Gives the destroyed objects a frame to go, so that PlaySingle meets empty handles and has to
    // use sfxSource.
    frames(1);
    sm->PlaySingle(clip);
    EXPECT_TRUE(sm->sfxSource->isPlaying());
    eng::Destroy(sm->sfxSource->gameObject());
    frames(1);
    // Now the fallback is gone as well. Nothing is left to measure, so getting to the end is the
    // test.
    sm->PlaySingle(clip);
    sm->MenuStart();
    sm->UseNitro();
    sm->Reset();
    SUCCEED();
}

TEST_F(SoundTest, StoredStepsOutsideTheRangeClamp) {
    const std::pair<int, int> cases[] = {{9, 5}, {-3, 0}, {2, 2}};
    for (auto [stored, loaded] : cases) {
        eng::PlayerPrefs::SetInt("MusicVolStep", stored);
        // Capture has to be on before the manager is made, since the warning comes while it loads.
        eng::Debug::StartCapture();
        makeManager();
        EXPECT_EQ(sm->setMusicVolume, loaded) << stored;
        // A clamped value is reported once and the corrected step is stored, so 9 becomes 5 in
        // both places; 2 is kept without a message.
        EXPECT_EQ(eng::Debug::CountCaptured("MusicVolStep"), stored == loaded ? 0 : 1) << stored;
        EXPECT_EQ(eng::PlayerPrefs::GetInt("MusicVolStep"), loaded);
    }
}

TEST_F(SoundTest, MyAudioSourcePicksItsChannel) {
    struct Case {
        int channelSet;
        bool randomize, override, ignore;
        const char* channel;   // the channel that plays
    };
    // The override row also has channel set 1, which shows that override wins over the set.
    const Case cases[] = {
        {0, false, false, false, "general"}, {-1, false, false, false, "general"}, {1, false, false, false, "damage"},
        {0, true, false, false, "general"},  {1, false, true, false, "override"}, {0, false, false, true, "own"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        makeManager();
        eng::GameObject* go = eng::GameObject::Create("effect");
        // Kept inactive until every field is filled in, because the component picks its channel
        // and plays as soon as it is activated.
        go->SetActive(false);
        auto* own = go->AddComponent<AudioSource>();
        own->clip = clip;
        auto* my = go->AddComponent<MyAudioSource>();
        my->audioClip = clip;
        my->channelSet = c.channelSet;
        my->randomize = c.randomize;
        my->overrideChannel = c.override;
        my->ignoreSoundManager = c.ignore;
        my->myAudio = eng::Handle<AudioSource>(own);
        go->SetActive(true);
        std::string channel = c.channel;
        AudioSource* expected = channel == "own"       ? own
                                : channel == "general" ? sm->kanava[0].get()
                                : channel == "damage"  ? sm->kanava1[0].get()
                                                       : sm->overrideChannel.get();
        EXPECT_TRUE(expected->isPlaying());
        // Exactly one source may sound: the effect's own must stay quiet when a manager channel
        // plays the clip.
        EXPECT_EQ(eng::Audio::playingCount(), 1);
    }
}

TEST_F(SoundTest, MenuMusicFollowsTheSteps) {
    makeManager();
    eng::GameObject* go = eng::GameObject::Create("menu");
    go->SetActive(false);
    auto* music = go->AddComponent<AudioSource>();
    music->clip = clip;
    music->loop = true;
    music->playOnAwake = true;
    auto* hum = eng::GameObject::Create("hum")->AddComponent<AudioSource>();
    hum->clip = clip;
    hum->loop = true;
    hum->Play();
    auto* menu = go->AddComponent<MenuMusicVolume>();
    menu->myAudio = eng::Handle<AudioSource>(music);
    menu->mySecondaryAudio = eng::Handle<AudioSource>(hum);
    go->SetActive(true);
    EXPECT_EQ(music->volume, 0.0f);   // silent until its first frame
    frames(1);
    EXPECT_FLOAT_EQ(music->volume, 0.6f);
    EXPECT_FLOAT_EQ(hum->volume, 0.8f);   // the ambient step, which follows effects step 4
    // The listener is at 0.8 too; a source that heeded it would be turned down twice, to 0.64.
    EXPECT_TRUE(hum->ignoreListenerVolume);
    menu->OnApplicationFocus(false);
    frames(1);
    EXPECT_TRUE(music->isPaused());
    EXPECT_TRUE(hum->isPaused());
    menu->OnApplicationFocus(true);
    frames(1);
    EXPECT_TRUE(music->isPlaying());
    // Without a second source it still keeps the music.
    menu->mySecondaryAudio.reset();
    // Steps the music from 3 to 4, so 0.8 shows that the volume is still being followed.
    sm->MusicVolume(1);
    frames(1);
    EXPECT_FLOAT_EQ(music->volume, 0.8f);
}

}  // namespace
