/*
 * Carries out the menu commands, which are registered by name so that buttons can send them as
 * messages. The instance that holds the static handle also listens for scene changes and rebuilds
 * the button registry whenever another scene becomes active. Commands that leave or reload a level
 * first tell the round object, then ask the scene loader for the next scene. The round object may
 * be absent, as in a menu, so its handle is checked before use.
 */
#include "ui/NaviManager.h"

#include "engine/core/log.h"
#include "engine/core/register.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/data/settings.h"
#include "game/GameManager.h"
#include "game/MySceneLoader.h"
#include "game/SingleInstance.h"
#include "garage/UpgradeManager.h"
#include "presentation/SoundManager.h"
#include "ui/ChallengeManager.h"

eng::Handle<NaviManager> NaviManager::Instance;

REGISTER_COMPONENT(NaviManager) {
    t.field("levels", &NaviManager::levels);
    t.op("Retry", &NaviManager::Retry);
    t.op("Quit", &NaviManager::Quit);
    t.op("Pause", &NaviManager::Pause);
    t.op("Restart", &NaviManager::Restart);
    t.op("GoTo", &NaviManager::GoTo);
    t.op("Save", &NaviManager::Save);
    t.op("Load", &NaviManager::Load);
    t.op("Reset", &NaviManager::Reset);
    t.op("CameraAngle", &NaviManager::CameraAngle);
    t.op("CounterAnimationPhase", &NaviManager::CounterAnimationPhase);
    t.op("RegisterSceneButtons", &NaviManager::RegisterSceneButtons);
    t.op("UnSelectAll", &NaviManager::UnSelectAll);
    t.op("SelectDefaultButton", &NaviManager::SelectDefaultButton);
    // The cast picks the overload that takes an int, since the bare name of an overloaded method
    // would be ambiguous here.
    t.op("LevelSelect", static_cast<void (NaviManager::*)(int)>(&NaviManager::LevelSelect));
    t.op("ChallengeSelect", static_cast<void (NaviManager::*)(int)>(&NaviManager::ChallengeSelect));
    t.op("VideoFX", &NaviManager::VideoFX);
    t.op("ColorGrading", &NaviManager::ColorGrading);
    t.op("Bloom", &NaviManager::Bloom);
    t.op("CRTBlur", &NaviManager::CRTBlur);
    t.op("AmbientOcclusion", &NaviManager::AmbientOcclusion);
    t.op("ChromaticAberration", &NaviManager::ChromaticAberration);
    t.op("Noise", &NaviManager::Noise);
    t.op("Vignette", &NaviManager::Vignette);
    t.op("Weather", &NaviManager::Weather);
    t.op("CarLights", &NaviManager::CarLights);
    t.op("TiltShift", &NaviManager::TiltShift);
    t.op("Quality", &NaviManager::Quality);
    t.op("FPS", &NaviManager::FPS);
    t.op("CameraDist", &NaviManager::CameraDist);
    t.op("Resolution", &NaviManager::Resolution);
    t.op("Reso", &NaviManager::Reso);
}

namespace {
struct CameraPreset {
    const char* name;
    float angle, distance;
};
// CameraAngle recognises entry 1 by its exact angle and takes any other angle for entry 0, so the
// two angles must stay different.
constexpr CameraPreset kPresets[2] = {{"MEDIUM", -3, 58}, {"HIGH", -19, 64}};

void regularTimeScale(GameManager* gm) {
    if (gm) eng::Time::setTimeScale(gm->getRegularTimeScale());
}
}  // namespace

void NaviManager::Awake() {
    if (!single_instance::Claim(Instance, this)) return;
}

void NaviManager::Start() {
    // An instance that does not hold the static handle stops here, so it neither restores the
    // resolution nor listens for scene changes.
    if (Instance.get() != this) return;
    if (eng::PlayerPrefs::HasKey("ResolutionStep")) StartCoroutine(RestoreResolution());
    sceneListener_ = eng::SceneManager::AddActiveSceneChanged([this](eng::Scene*, eng::Scene*) {
        RegisterSceneButtons();
    });
}

void NaviManager::OnDestroy() {
    // The listener captured this object, so it must be gone before the object is. An id of -1
    // means that none was added, as when Start returned early.
    if (sceneListener_ >= 0) eng::SceneManager::RemoveActiveSceneChanged(sceneListener_);
    sceneListener_ = -1;
}

void NaviManager::Retry() {
    // While the counter animation runs, a press only ends it and plays the prize sound; it takes
    // another press to retry the level.
    if (counterAnimation) {
        counterAnimation = false;
        if (SoundManager* sm = SoundManager::Instance.get()) sm->OverridePlaySingle(sm->prize);
        return;
    }
    if (GameManager* gm = GameManager::Instance.get()) gm->RetryPressed();
    MySceneLoader::Reload();
}

void NaviManager::Quit() {
    if (GameManager* gm = GameManager::Instance.get()) gm->ExitMap();
    MySceneLoader::LoadLevel("title");
}

void NaviManager::Pause() {
    if (GameManager* gm = GameManager::Instance.get()) gm->Pause();
}

void NaviManager::Restart() {
    GameManager* gm = GameManager::Instance.get();
    if (gm) gm->Abort();
    // The regular scale is put back before the load, so that the scale in force when the button
    // was pressed does not carry over into the new scene.
    regularTimeScale(gm);
    MySceneLoader::Reload();
}

void NaviManager::GoTo(std::string levelname) {
    GameManager* gm = GameManager::Instance.get();
    if (gm) {
        gm->Abort();
        gm->ExitMap();
    }
    regularTimeScale(gm);
    MySceneLoader::LoadLevel(levelname);
}

void NaviManager::Save() {
    // An index outside 0 to 4, the positions in the default level list, falls back to the first
    // map: 5 is stored as 0.
    if (currLevelIndex < 0 || currLevelIndex > 4) currLevelIndex = 0;
    eng::PlayerPrefs::SetInt("SelectedLevel", currLevelIndex);
    if (GameManager* gm = GameManager::Instance.get()) gm->Save();
}

void NaviManager::Load() {
    currLevelIndex = eng::PlayerPrefs::GetInt("SelectedLevel", 0);
    if (currLevelIndex < 0 || currLevelIndex > 4) currLevelIndex = 0;
    // The checked value is written back, so that others who read the key, such as the map preview,
    // see the same index as this manager.
    eng::PlayerPrefs::SetInt("SelectedLevel", currLevelIndex);
    if (GameManager* gm = GameManager::Instance.get()) gm->Load();
}

void NaviManager::Reset() {
    // One click would wipe every bit of progress: the first only arms the reset, and a
    // second within 3 s carries it out, as the button's label says.
    const float now = eng::Time::realtimeSinceStartup();
    // A click at 10 s arms the reset until 13 s: one at 12.5 s goes through, while one at 13.5 s
    // only arms it again. The starting value of -1 makes the first click an arming one.
    if (now > resetArmedUntil_) {
        resetArmedUntil_ = now + 3.0f;
        eng::Debug::Log("Reset: click again within 3 s to erase all progress");
        return;
    }
    resetArmedUntil_ = -1;
    GameManager* gm = GameManager::Instance.get();
    // Read before the deletions and set again after them, so that they cannot change the scale the
    // next scene starts with.
    float scale = gm ? gm->getRegularTimeScale() : eng::Time::timeScale();
    if (gm) gm->SendMessage("Delete");
    if (ChallengeManager* cm = ChallengeManager::Instance.get()) cm->Delete();
    if (SoundManager* sm = SoundManager::Instance.get()) sm->Delete();
    if (UpgradeManager* um = UpgradeManager::Instance.get()) um->Delete();
    // Comes after the managers' own deletions, so that anything they write to the store on the way
    // is erased too.
    eng::PlayerPrefs::DeleteAll();
    eng::Time::setTimeScale(scale);
    MySceneLoader::LoadLevel("preload");
}

void NaviManager::CameraAngle(int suunta) {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    int current = gm->cameraAngle == kPresets[1].angle ? 1 : 0;
    // The index wraps at both ends: from 1, a step of +1 gives 2 and becomes 0; from 0, a step of
    // -1 becomes 1. With two presets either direction switches to the other one.
    int next = current + suunta;
    if (next > 1) next = 0;
    if (next < 0) next = 1;
    const CameraPreset& p = kPresets[next];
    eng::PlayerPrefs::SetString("CameraAngleName", p.name);
    gm->cameraAngle = p.angle;
    gm->cameraDist = p.distance;
    gm->cameraSetting = next;
    // Sent last, so that a handler on the round object finds the new angle, distance and index
    // already in place.
    gm->SendMessage("CameraSetting", next);
}
