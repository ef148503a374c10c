// The one player of music, ambience, voice lines and effects, kept for the whole run. Other
// components ask it for one sound per event; the three volume steps persist in the store.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/gameobject.h"
#include "engine/core/templates.h"

class SoundManager : public eng::Component {
public:
    using Source = eng::Handle<eng::AudioSource>;
    using Clip = eng::AudioClip*;

    static eng::Handle<SoundManager> Instance;

    std::vector<Source> kanava;    // effect pool 0: general effects, menus, money, landings
    std::vector<Source> kanava1;   // effect pool 1: damage sounds
    Source overrideChannel, skidChannel, sfxSource, ambientSource, musicSource, speechSource;

    Clip selectSFX = nullptr, activateSFX = nullptr, startSFX = nullptr, errorSFX = nullptr,
         questionSFX = nullptr;
    Clip robberySFX = nullptr, slowmoSFX = nullptr, gameoverSFX = nullptr, nitroSFX = nullptr,
         skidSFX = nullptr, hitgroundSFX = nullptr, forcefieldSFX = nullptr;
    Clip lottery = nullptr, prize = nullptr, repairSFX = nullptr, turboSFX = nullptr;
    Clip moneySFX = nullptr, extraLifeSFX = nullptr, damageSFX = nullptr, music = nullptr;
    std::vector<Clip> damageSet, bulletDamageSet, musicTrack;
    Clip ambientStart = nullptr, ambientCops = nullptr, ambientNoCops = nullptr;
    std::vector<Clip> startGetaway, duringGetaway, endGetaway;
    float lowPitchRange = 0.95f, highPitchRange = 1.05f;
    bool fadeOut = false, fadeOutDone = false;
    eng::TemplateRef bustedMusic;
    std::vector<float> volSteps{0, 0.2f, 0.4f, 0.6f, 0.8f, 1};
    int defaultMusicVolume = 3, defaultSfxVolume = 4, defaultAmbientVolume = 3;
    int setMusicVolume = 3, setSfxVolume = 4, setAmbientVolume = 3;
    int chosenTrack = 0;
    bool isPaused = false;

    // Effects.
    void PlaySingle(Clip clip);
    void PlaySingle1(Clip clip);
    void RandomizeSfx(const std::vector<Clip>& clips);
    // One clip as RandomizeSfx plays it, without building a list: pooled effects call it.
    void RandomizeOne(Clip clip) { playPitched(clip); }
    void RandomizeC1(const std::vector<Clip>& clips);
    void OverridePlaySingle(Clip clip);
    void CollectedMoney();
    void GroundHit();
    void ForcefieldHit();
    void MenuSelection();
    void MenuActivate();
    void MenuStart();
    void MenuError();
    void MenuQuestion();
    void TakePhoto();
    void SomethingGotHit();
    void SomethingGotShot();
    void RobbedMoney();
    void SlowMo();
    void GameOver();
    void UseNitro();
    void GetawaySpeech(int phase);
    void PlayBustedMusic();
    void RelaxJustSkidding(bool doSkid);

    // Music and ambience.
    void PlayMusic(Clip clip);
    void PlayAmbient(Clip clip);
    void GameStart();
    void ChasePhase();
    void NextTrack();
    void PreviousTrack();
    void StopMusic() { fadeOut = true; }
    void ContinueMusic();
    void PauseAudio();
    void UnPauseAudio();
    void PitchAll(float pitch);
    void SFXChannelsVolume(float volume);
    void Reset();
    void MuteAll(bool on);
    void Delete() {}

    // Volume steps, stepped by the options menu: below 0 one step down, above 0 one up,
    // wrapping round at both ends; each change is saved.
    void MusicVolume(int direction);
    void SFXVolume(int direction);
    void AmbientVolume(int direction);
    int getMusVol() const { return setMusicVolume; }
    int getMusicVolume() const { return setMusicVolume; }
    int getSfxVol() const { return setSfxVolume; }
    int getSFXVolume() const { return setSfxVolume; }
    int getAmbVol() const { return setAmbientVolume; }
    int getAmbientVolume() const { return setAmbientVolume; }
    float getMusicVol() const { return stepVolume(setMusicVolume); }
    // The volume of a step (clamped into the table).
    float stepVolume(int step) const;
    // "60%" style texts of the steps; "OFF" when silent.
    std::string strMusicVolume() const;
    std::string strSFXVolume() const;
    std::string strAmbientVolume() const;

    // Volume steps in the settings store.
    void Load();
    void Save();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override { isPaused = !hasFocus; }
    void OnApplicationPause(bool paused) override { isPaused = paused; }

private:
    eng::AudioSource* firstIdle(std::vector<Source>& pool) const;
    void playOn(eng::AudioSource* channel, Clip clip, bool stopFirst);
    // The clip at a random pitch on the first idle channel of pool 0.
    void playPitched(Clip clip);
    float randomPitch() const;
    static Clip pick(const std::vector<Clip>& clips);
    bool effectsOn() const { return setSfxVolume > 0; }
    // Starts the ambience of the round's state when a step change brought it back.
    void restartAmbience();
    std::string percentText(int step) const;
};
