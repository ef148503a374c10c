/*
 * Effects go through two pools of channels, while nitro, skid, speech, override sounds, music and
 * ambience have sources of their own. The listener's volume carries the effects step; PlayMusic
 * and PlayAmbient make their sources ignore it and rely on their own volume. Start loads the steps
 * before it uses them. StopMusic only raises a flag: Update then fades music and ambience out and
 * latches fadeOutDone, which stays set until Reset clears it, so GameStart resets before it plays
 * anything.
 */
#include "presentation/SoundManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/data/settings.h"
#include "game/GameManager.h"
#include "game/SingleInstance.h"

eng::Handle<SoundManager> SoundManager::Instance;

REGISTER_COMPONENT(SoundManager) {
    using S = SoundManager;
    t.field("kanava", &S::kanava);
    t.field("kanava1", &S::kanava1);
    t.field("overrideChannel", &S::overrideChannel);
    t.field("skidChannel", &S::skidChannel);
    t.field("sfxSource", &S::sfxSource);
    t.field("ambientSource", &S::ambientSource);
    t.field("musicSource", &S::musicSource);
    t.field("speechSource", &S::speechSource);
    t.field("selectSFX", &S::selectSFX);
    t.field("activateSFX", &S::activateSFX);
    t.field("startSFX", &S::startSFX);
    t.field("errorSFX", &S::errorSFX);
    t.field("questionSFX", &S::questionSFX);
    t.field("robberySFX", &S::robberySFX);
    t.field("slowmoSFX", &S::slowmoSFX);
    t.field("gameoverSFX", &S::gameoverSFX);
    t.field("nitroSFX", &S::nitroSFX);
    t.field("skidSFX", &S::skidSFX);
    t.field("hitgroundSFX", &S::hitgroundSFX);
    t.field("forcefieldSFX", &S::forcefieldSFX);
    t.field("lottery", &S::lottery);
    t.field("prize", &S::prize);
    t.field("repairSFX", &S::repairSFX);
    t.field("turboSFX", &S::turboSFX);
    t.field("moneySFX", &S::moneySFX);
    t.field("extraLifeSFX", &S::extraLifeSFX);
    t.field("damageSFX", &S::damageSFX);
    t.field("music", &S::music);
    t.field("damageSet", &S::damageSet);
    t.field("bulletDamageSet", &S::bulletDamageSet);
    t.field("musicTrack", &S::musicTrack);
    t.field("ambientStart", &S::ambientStart);
    t.field("ambientCops", &S::ambientCops);
    t.field("ambientNoCops", &S::ambientNoCops);
    t.field("startGetaway", &S::startGetaway);
    t.field("duringGetaway", &S::duringGetaway);
    t.field("endGetaway", &S::endGetaway);
    t.field("lowPitchRange", &S::lowPitchRange);
    t.field("highPitchRange", &S::highPitchRange);
    t.field("bustedMusic", &S::bustedMusic);
    t.field("volSteps", &S::volSteps);
    t.field("defaultMusicVolume", &S::defaultMusicVolume);
    t.field("defaultSfxVolume", &S::defaultSfxVolume);
    t.field("defaultAmbientVolume", &S::defaultAmbientVolume);
    t.field("setMusicVolume", &S::setMusicVolume);
    t.field("setSfxVolume", &S::setSfxVolume);
    t.field("setAmbientVolume", &S::setAmbientVolume);
    t.field("fadeOut", &S::fadeOut);
    t.field("fadeOutDone", &S::fadeOutDone);
    t.field("chosenTrack", &S::chosenTrack);
    t.field("isPaused", &S::isPaused);
    // Every sound event without a clip argument; callers with a clip call the manager.
    t.op("CollectedMoney", &S::CollectedMoney);
    t.op("GroundHit", &S::GroundHit);
    t.op("ForcefieldHit", &S::ForcefieldHit);
    t.op("MenuSelection", &S::MenuSelection);
    t.op("MenuActivate", &S::MenuActivate);
    t.op("MenuStart", &S::MenuStart);
    t.op("MenuError", &S::MenuError);
    t.op("MenuQuestion", &S::MenuQuestion);
    t.op("TakePhoto", &S::TakePhoto);
    t.op("SomethingGotHit", &S::SomethingGotHit);
    t.op("SomethingGotShot", &S::SomethingGotShot);
    t.op("RobbedMoney", &S::RobbedMoney);
    t.op("SlowMo", &S::SlowMo);
    t.op("GameOver", &S::GameOver);
    t.op("UseNitro", &S::UseNitro);
    t.op("GetawaySpeech", &S::GetawaySpeech);
    t.op("PlayBustedMusic", &S::PlayBustedMusic);
    t.op("RelaxJustSkidding", &S::RelaxJustSkidding);
    t.op("Reset", &S::Reset);
    t.op("GameStart", &S::GameStart);
    t.op("ChasePhase", &S::ChasePhase);
    t.op("NextTrack", &S::NextTrack);
    t.op("PreviousTrack", &S::PreviousTrack);
    t.op("StopMusic", &S::StopMusic);
    t.op("ContinueMusic", &S::ContinueMusic);
    t.op("PauseAudio", &S::PauseAudio);
    t.op("UnPauseAudio", &S::UnPauseAudio);
    t.op("PitchAll", &S::PitchAll);
    t.op("SFXChannelsVolume", &S::SFXChannelsVolume);
    t.op("MuteAll", &S::MuteAll);
    t.op("Delete", &S::Delete);
    t.op("MusicVolume", &S::MusicVolume);
    t.op("SFXVolume", &S::SFXVolume);
    t.op("AmbientVolume", &S::AmbientVolume);
    t.op("Load", &S::Load);
    t.op("Save", &S::Save);
}

namespace {
void stopIfPlaying(eng::AudioSource* s) {
    if (s && s->isPlaying()) s->Stop();
}
}  // namespace

void SoundManager::Awake() {
    // Code added after this line would run only for the component that won the claim.
    if (!single_instance::Claim(Instance, this)) return;
}

void SoundManager::Start() {
    Load();
    // Load may have taken a default or clamped a bad value, so the steps really in use are written
    // back at once.
    Save();
    eng::AudioListener::setVolume(stepVolume(setSfxVolume));
    fadeOut = fadeOutDone = false;
    // Every pool has a channel 0: an empty one borrows the nitro source.
    for (std::vector<Source>* pool : {&kanava, &kanava1}) {
        // The borrowed source then serves two purposes: while an effect plays on it, UseNitro
        // finds it busy and does nothing.
        if (pool->empty()) pool->push_back(sfxSource);
        for (Source& s : *pool) stopIfPlaying(s);
    }
    stopIfPlaying(sfxSource);
    stopIfPlaying(ambientSource);
    // This is only a starting point, as NextTrack steps on before it plays: with 4 tracks and a
    // draw of 1, the first chase plays index 2.
    chosenTrack = eng::Random::Range(0, static_cast<int>(musicTrack.size()));
}

void SoundManager::Update() {
    // The ambience follows the effects step each frame, so a different value set elsewhere lasts
    // only until the next Update.
    setAmbientVolume = setSfxVolume;
    if (!fadeOut && !fadeOutDone) return;
    eng::AudioSource* amb = ambientSource;
    eng::AudioSource* mus = musicSource;
    float ambVol = amb ? amb->volume : 0, musVol = mus ? mus->volume : 0;
    // The fade takes a share of what is left, so it nears 0 without reaching it, and 0.1 counts as
    // silent. Both sources have to be down there before either is stopped.
    if (ambVol > 0.1f || musVol > 0.1f) {
        // A frame of 0.05 s gives a share of 0.1, so 0.6 drops to 0.54 and then to 0.486. The
        // clamp keeps a frame longer than half a second from taking the volume below 0.
        float t = eng::Mathf::Clamp01(2.0f * eng::Time::deltaTime());
        if (amb) amb->volume += (0 - amb->volume) * t;
        if (mus) mus->volume += (0 - mus->volume) * t;
        return;
    }
    stopIfPlaying(amb);
    stopIfPlaying(mus);
    fadeOut = false;
    // With this set, the early return above is not taken, so until Reset a source that is started
    // or turned up again is faded and stopped as well.
    fadeOutDone = true;
}

float SoundManager::stepVolume(int step) const {
    // An empty table has to leave here: the upper bound below would be -1, under the lower one,
    // which std::clamp does not allow. With six entries, step 7 reads entry 5.
    if (volSteps.empty()) return 0;
    return volSteps[static_cast<size_t>(std::clamp(step, 0, static_cast<int>(volSteps.size()) - 1))];
}

// Looks for the first live channel that is silent. If all are busy it returns the first live one,
// whose sound the caller then replaces. Without a live one it falls back to the nitro source,
// which may be null too, so a caller either tests the result or hands it straight to playOn, which
// does.
eng::AudioSource* SoundManager::firstIdle(std::vector<Source>& pool) const {
    eng::AudioSource* first = nullptr;
    for (Source& s : pool) {
        eng::AudioSource* ch = s;
        if (!ch) continue;
        if (!first) first = ch;
        if (!ch->isPlaying()) return ch;
    }
    return first ? first : sfxSource.get();
}

void SoundManager::playOn(eng::AudioSource* channel, Clip clip, bool stopFirst) {
    // A missing channel or clip is a quiet no-op, so a sound that was never assigned needs no test
    // at the call.
    if (!channel || !clip) return;
    if (stopFirst) stopIfPlaying(channel);
    channel->clip = clip;
    channel->Play();
}

float SoundManager::randomPitch() const { return eng::Random::Range(lowPitchRange, highPitchRange); }

SoundManager::Clip SoundManager::pick(const std::vector<Clip>& clips) {
    // The index is valid only because Range leaves its upper bound out: three clips draw 0, 1 or
    // 2. An empty set gives null, which the callers treat as no sound.
    return clips.empty() ? nullptr : clips[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(clips.size())))];
}

void SoundManager::PlaySingle(Clip clip) {
    if (!clip || !effectsOn()) return;
    playOn(firstIdle(kanava), clip, false);
}

void SoundManager::PlaySingle1(Clip clip) {
    if (!clip || !effectsOn()) return;
    playOn(firstIdle(kanava1), clip, true);
}

void SoundManager::RandomizeSfx(const std::vector<Clip>& clips) { playPitched(pick(clips)); }

void SoundManager::playPitched(Clip clip) {
    if (!clip || !effectsOn()) return;
    eng::AudioSource* ch = firstIdle(kanava);
    if (!ch) return;
    // Pitch belongs to the channel and not to the clip, so it is drawn again for each sound and
    // set before Play. The default range varies a repeated sound by up to 5 percent either way.
    ch->pitch = randomPitch();
    playOn(ch, clip, false);
}

// Works like playPitched but on pool 1, and stops the channel first: when the whole pool is busy,
// a new hit cuts off the sound on its first live channel.
void SoundManager::RandomizeC1(const std::vector<Clip>& clips) {
    Clip clip = pick(clips);
    if (!clip || !effectsOn()) return;
    eng::AudioSource* ch = firstIdle(kanava1);
    if (!ch) return;
    ch->pitch = randomPitch();
    playOn(ch, clip, true);
}

// Robbery, slow motion and game over share this one channel, so the latest cuts off the one
// before. There is no effectsOn test, so the channel starts even at effects step 0.
void SoundManager::OverridePlaySingle(Clip clip) {
    eng::AudioSource* ch = overrideChannel;
    if (!clip || !ch) return;
    stopIfPlaying(ch);
    ch->pitch = 1;
    ch->volume = 1;
    playOn(ch, clip, false);
}

void SoundManager::CollectedMoney() { playPitched(questionSFX); }
void SoundManager::GroundHit() { playPitched(hitgroundSFX); }
void SoundManager::ForcefieldHit() { playPitched(forcefieldSFX); }
void SoundManager::MenuSelection() { playPitched(selectSFX); }
void SoundManager::MenuActivate() { playPitched(activateSFX); }
void SoundManager::MenuStart() { playPitched(startSFX); }
void SoundManager::MenuError() { PlaySingle(errorSFX); }
void SoundManager::MenuQuestion() { PlaySingle(questionSFX); }
void SoundManager::TakePhoto() { PlaySingle(questionSFX); }
void SoundManager::SomethingGotHit() { RandomizeC1(damageSet); }
void SoundManager::SomethingGotShot() { RandomizeC1(bulletDamageSet); }
void SoundManager::RobbedMoney() { OverridePlaySingle(robberySFX); }
void SoundManager::SlowMo() { OverridePlaySingle(slowmoSFX); }

void SoundManager::GameOver() {
    // False ends the skid in both cases: by the early stop if the round is already over, or by the
    // change of state if it still runs.
    RelaxJustSkidding(false);
    OverridePlaySingle(gameoverSFX);
}

void SoundManager::UseNitro() {
    eng::AudioSource* ch = sfxSource;
    // A sound still playing here is left to finish, so repeated calls do not start the nitro clip
    // over.
    if (!ch || !nitroSFX || ch->isPlaying()) return;
    playOn(ch, nitroSFX, false);
}

void SoundManager::GetawaySpeech(int phase) {
    // Only 0 and 1 are told apart; any other phase, such as 2 or -1, takes endGetaway.
    const std::vector<Clip>& lines = phase == 0 ? startGetaway : phase == 1 ? duringGetaway : endGetaway;
    eng::AudioSource* ch = speechSource;
    Clip clip = pick(lines);
    if (!ch || !clip || !effectsOn()) return;
    ch->pitch = randomPitch();
    playOn(ch, clip, true);
}

void SoundManager::PlayBustedMusic() {
    if (eng::GameObject* original = bustedMusic.get()) eng::Instantiate(original);
}

// Acts only when doSkid differs from what the channel is doing, so repeated calls with the same
// value neither restart the clip nor cut it. Outside a running round, or at effects step 0, the
// channel is stopped whatever doSkid says.
void SoundManager::RelaxJustSkidding(bool doSkid) {
    eng::AudioSource* ch = skidChannel;
    if (!ch) return;
    GameManager* gm = GameManager::Instance.get();
    bool roundRuns = gm && gm->gameStarted && !gm->gameOver;
    if (!roundRuns || !effectsOn()) {
        stopIfPlaying(ch);
        return;
    }
    if (doSkid == ch->isPlaying()) return;
    ch->volume = stepVolume(setSfxVolume);
    ch->clip = skidSFX;
    if (doSkid) ch->Play();
    else ch->Stop();
}

// A null clip stops the music and leaves the source empty, and ContinueMusic then skips it. The
// volume is not set here: it stays as Reset, MusicVolume, MuteAll or a fade left it.
void SoundManager::PlayMusic(Clip clip) {
    eng::AudioSource* ch = musicSource;
    if (!ch) return;
    ch->Stop();
    ch->clip = clip;
    // The source's volume already holds the music step; without this line the effects step on the
    // listener would scale the music too.
    ch->ignoreListenerVolume = true;
    if (clip) ch->Play();
}

void SoundManager::PlayAmbient(Clip clip) {
    setAmbientVolume = setSfxVolume;
    eng::AudioSource* ch = ambientSource;
    if (!ch) return;
    ch->clip = clip;
    ch->volume = stepVolume(setSfxVolume);
    ch->ignoreListenerVolume = true;
    stopIfPlaying(ch);
    if (clip) ch->Play();
    // At step 0 the source keeps its clip but does not run; restartAmbience can start the ambience
    // again once the step is up.
    if (setAmbientVolume == 0) ch->Stop();
}

void SoundManager::GameStart() {
    // This has to come first. It clears the fade latch and restores the volumes that a fade took
    // down; otherwise Update would stop the new music again.
    Reset();
    PlayMusic(ambientStart);
    PlayAmbient(ambientNoCops);
}

void SoundManager::ChasePhase() {
    // If no tracks are listed, NextTrack returns at once and the current music plays on.
    NextTrack();
    PlayAmbient(ambientCops);
}

void SoundManager::NextTrack() {
    if (musicTrack.empty()) return;
    chosenTrack = chosenTrack + 1 >= static_cast<int>(musicTrack.size()) ? 0 : chosenTrack + 1;
    PlayMusic(musicTrack[static_cast<size_t>(chosenTrack)]);
}

void SoundManager::PreviousTrack() {
    if (musicTrack.empty()) return;
    // Wraps the opposite way to NextTrack: with 3 tracks, 0 goes back to 2, where NextTrack takes
    // 2 on to 0.
    chosenTrack = chosenTrack - 1 < 0 ? static_cast<int>(musicTrack.size()) - 1 : chosenTrack - 1;
    PlayMusic(musicTrack[static_cast<size_t>(chosenTrack)]);
}

// Calls Play on whatever clip is still set, which also starts sources that were stopped;
// UnPauseAudio is the counterpart of PauseAudio and only lifts a pause.
void SoundManager::ContinueMusic() {
    for (eng::AudioSource* ch : {musicSource.get(), ambientSource.get()}) {
        if (!ch) continue;
        ch->ignoreListenerVolume = true;
        if (ch->clip) ch->Play();
    }
}

void SoundManager::PauseAudio() {
    for (eng::AudioSource* ch : {musicSource.get(), ambientSource.get()})
        if (ch && ch->isPlaying()) ch->Pause();
}

void SoundManager::UnPauseAudio() {
    for (eng::AudioSource* ch : {musicSource.get(), ambientSource.get()})
        if (ch) ch->UnPause();
}

void SoundManager::PitchAll(float pitch) {
    for (eng::AudioSource* ch : {musicSource.get(), ambientSource.get()})
        if (ch) ch->pitch = pitch;
    // A slowed pitch such as 0.5 silences both pools and the nitro source, and a pitch of 1 or
    // more brings them back. The override, skid and speech channels are not part of this, so the
    // slow motion sound can still be heard.
    SFXChannelsVolume(pitch < 1 ? 0.0f : 1.0f);
}

void SoundManager::SFXChannelsVolume(float vol) {
    if (sfxSource) sfxSource->volume = vol;
    for (std::vector<Source>* pool : {&kanava, &kanava1})
        for (Source& s : *pool)
            if (s) s->volume = vol;
}

void SoundManager::Reset() {
    stopIfPlaying(overrideChannel);
    if (musicSource) musicSource->volume = stepVolume(setMusicVolume);
    if (ambientSource) ambientSource->volume = stepVolume(setSfxVolume);
    eng::AudioListener::setVolume(stepVolume(setSfxVolume));
    fadeOut = fadeOutDone = false;
    for (std::vector<Source>* pool : {&kanava, &kanava1})
        for (Source& s : *pool) stopIfPlaying(s);
    stopIfPlaying(sfxSource);
    // Undoes a silencing by PitchAll. Full volume is 1 here, not the effects step, because the
    // listener already applies that step.
    SFXChannelsVolume(1);
}

// Music and ambience ignore the listener once they have been played, so they are muted at their
// own sources. The steps themselves stay as they are, which is what lets a call with false restore
// the levels.
void SoundManager::MuteAll(bool on) {
    if (ambientSource) ambientSource->volume = on ? 0 : stepVolume(setAmbientVolume);
    if (musicSource) musicSource->volume = on ? 0 : stepVolume(setMusicVolume);
    eng::AudioListener::setVolume(on ? 0 : stepVolume(setSfxVolume));
}

namespace {
// The two wraps are reported because callers stop or revive sources on them. Going from 1 down to
// 0 is an ordinary step and gives None.
enum class Wrap { None, ToOff, ToFull };
// One step in `direction`, wrapping past 5 to 0 and below 0 to 5.
Wrap step(int& value, int direction) {
    // Only the sign counts, so 7 still moves one step and 0 moves none. The limit of 5 is fixed
    // here and does not follow the size of volSteps.
    value += direction > 0 ? 1 : direction < 0 ? -1 : 0;
    if (value > 5) {
        value = 0;
        return Wrap::ToOff;
    }
    if (value < 0) {
        value = 5;
        return Wrap::ToFull;
    }
    return Wrap::None;
}
}  // namespace

void SoundManager::MusicVolume(int direction) {
    // Only the wrap from 5 to 0 stops the source. Stepping down from 1 leaves it running at the
    // volume of step 0, so the next step up is heard at once.
    if (step(setMusicVolume, direction) == Wrap::ToOff) stopIfPlaying(musicSource);
    if (musicSource) musicSource->volume = stepVolume(setMusicVolume);
    Save();
}

void SoundManager::SFXVolume(int direction) {
    Wrap wrap = step(setSfxVolume, direction);
    if (wrap == Wrap::ToOff) {
        // On a wrap the ambience step is set here and not left to the next Update, because the
        // restart test and Save below read it in this same call.
        setAmbientVolume = 0;
        stopIfPlaying(ambientSource);
    } else if (wrap == Wrap::ToFull) {
        setAmbientVolume = 5;
    }
    if (sfxSource) sfxSource->volume = stepVolume(setSfxVolume);
    eng::AudioListener::setVolume(stepVolume(setSfxVolume));
    if (setAmbientVolume > 0) restartAmbience();
    if (ambientSource) ambientSource->volume = stepVolume(setAmbientVolume);
    Save();
}

void SoundManager::AmbientVolume(int direction) {
    if (step(setAmbientVolume, direction) == Wrap::ToOff) stopIfPlaying(ambientSource);
    if (setSfxVolume > 0) restartAmbience();
    if (ambientSource) ambientSource->volume = stepVolume(setSfxVolume);
    Save();
}

void SoundManager::restartAmbience() {
    GameManager* gm = GameManager::Instance.get();
    eng::AudioSource* amb = ambientSource;
    // Ambience that is already running is left alone, so changing the volume does not start its
    // clip over. Before a round has started there is nothing to bring back.
    if (!gm || !gm->gameStarted || !amb || amb->isPlaying()) return;
    PlayAmbient(gm->cops ? ambientCops : ambientNoCops);
}

std::string SoundManager::percentText(int step) const {
    // The volume is rounded to tenths: 0.6 gives 6 and so 60%, while 0.25 gives 2.5, which goes to
    // 2 and so 20%. A volume of 0.04 rounds to 0 and reads OFF.
    int tenths = static_cast<int>(std::nearbyint(stepVolume(step) * 10));   // half to even
    return tenths == 0 ? "OFF" : std::to_string(tenths * 10) + "%";
}

std::string SoundManager::strMusicVolume() const { return percentText(setMusicVolume); }
std::string SoundManager::strSFXVolume() const { return percentText(setSfxVolume); }

std::string SoundManager::strAmbientVolume() const {
    if (setAmbientVolume < 1) return "OFF";
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, stepVolume(setAmbientVolume) * 10);
    return std::string(text, ec == std::errc() ? end : text) + "%";
}

void SoundManager::Load() {
    auto step = [](const char* key, int fallback) {
        // A missing key has to be told apart from a stored 0, which is a valid step. The fallback
        // is returned without a range check.
        if (!eng::PlayerPrefs::HasKey(key)) return fallback;
        int stored = eng::PlayerPrefs::GetInt(key);
        if (stored >= 0 && stored <= 5) return stored;
        eng::Debug::LogWarning("SoundManager: the stored ", key, " ", stored, " is not a step 0 to 5; it is taken as ",
                               std::clamp(stored, 0, 5));
        // A stored 9 becomes 5 and a stored -2 becomes 0.
        return std::clamp(stored, 0, 5);
    };
    setMusicVolume = step("MusicVolStep", defaultMusicVolume);
    setSfxVolume = step("SfxVolStep", defaultSfxVolume);
    setAmbientVolume = step("AmbientVolStep", defaultAmbientVolume);
}

void SoundManager::Save() {
    // The keys must match those in Load; if one changed only here, Load would miss the saved step
    // and use an older value or the default.
    eng::PlayerPrefs::SetInt("MusicVolStep", setMusicVolume);
    eng::PlayerPrefs::SetInt("SfxVolStep", setSfxVolume);
    eng::PlayerPrefs::SetInt("AmbientVolStep", setAmbientVolume);
}
