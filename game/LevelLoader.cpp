/*
 * Drives the loading screen from a stored scene name to the activated scene. Awake settles which
 * scene is next and resets the widgets, and Start then launches the LoadAsync coroutine, which
 * polls the engine's operation once a frame. When the load reaches its ready point the coroutine
 * raises loadingDone and sets readyAt; Update waits for that flag before it shows the countdown.
 * Once the time runs out or a press comes, the coroutine allows activation.
 */
#include "game/LevelLoader.h"

#include <cmath>

#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/data/settings.h"
#include "engine/devices/input.h"
#include "game/GameManager.h"
#include "game/LocalizationManager.h"
#include "game/MySceneLoader.h"
#include "game/MyUtils.h"
#include "ui/ButtonScriptCS.h"

REGISTER_COMPONENT(LevelLoader) {
    t.field("manualSelection", &LevelLoader::manualSelection);
    t.field("manualLevel", &LevelLoader::manualLevel);
    t.field("loadingText", &LevelLoader::loadingText);
    t.field("guideText", &LevelLoader::guideText);
    t.field("levelname", &LevelLoader::levelname);
    t.field("carname", &LevelLoader::carname);
    t.field("progressbar", &LevelLoader::progressbar);
    t.field("progressbarBG", &LevelLoader::progressbarBG);
    t.field("skipButton", &LevelLoader::skipButton);
    t.field("nextLevel", &LevelLoader::nextLevel);
    t.field("progress", &LevelLoader::progress);
    t.field("prosentti", &LevelLoader::prosentti);
    t.field("loadingDone", &LevelLoader::loadingDone);
    t.field("readyAt", &LevelLoader::readyAt);
}

namespace {

void setText(const eng::Handle<eng::TextMesh>& t, const std::string& text) {
    if (t) t->text = text;
}
void showText(const eng::Handle<eng::TextMesh>& t, bool on) {
    if (t) t->setEnabled(on);
}
void showObject(const eng::Handle<eng::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

// The shown name of a main map, "MAP" for any other scene.
std::string mapNickname(const std::string& scene) {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return "MAP";
    auto it = gm->maps.find(scene);
    return it == gm->maps.end() ? "MAP" : MyUtils::ToUpper(it->second.nickname);
}

}  // namespace

void LevelLoader::Awake() {
    loadingDone = false;
    setText(guideText, "");
    showText(guideText, false);
    showLoadingParts(true);
    setText(levelname, " ");
    setText(carname, " ");
    // The manual level goes into the same setting that nextLevel is taken from just below, so this
    // must come first to take effect.
    if (manualSelection) {
        eng::PlayerPrefs::SetString("CurrentLevel", manualLevel);
        if (GameManager* gm = GameManager::Instance.get()) gm->setCurrentLevelSelection(manualLevel);
    }
    nextLevel = MySceneLoader::StoredScene("CurrentLevel", "title");
    lName = nextLevel;
    currentHighscoreId = nextLevel + "_time";
    currentFastestlapId = nextLevel + "_lap";
    setText(levelname, mapNickname(eng::PlayerPrefs::GetString("CurrentLevel", "")));
    setBarDepth(1);
    if (GameManager* gm = GameManager::Instance.get()) gm->LoadingDone(false);
}

void LevelLoader::Start() { StartCoroutine(LoadAsync(), "LoadAsync"); }

void LevelLoader::Update() {
    // readyAt holds no real deadline until loadingDone is up, so there is no countdown to show
    // yet.
    if (!loadingDone) return;
    float left = readyAt - eng::Time::realtimeSinceStartup();
    setText(guideText, left > 0 ? MyUtils::floatToTimecodeString(left) : "00:00.00");
}

bool LevelLoader::skipPressed() {
    using eng::Input;
    return Input::GetKeyDown(eng::KeyCode::Space) || Input::GetMouseButtonDown(0) ||
           (Input::touchCount() > 0 && Input::GetTouch(0).phase == eng::TouchPhase::Began) ||
           Input::GetButtonDown("Submit");
}

// A press leaves its end time behind for good, so a press made before the level is ready,
// even one made as the screen opened, still counts.
bool LevelLoader::skipButtonPressed() const {
    const ButtonScriptCS* b = skipButton.get();
    return b && b->clickEndTime > 0;
}

eng::Routine LevelLoader::LoadAsync() {
    operation = MySceneLoader::LoadLevelAsync(nextLevel);
    // Without an operation the coroutine ends here, loadingDone stays false and the screen keeps
    // its loading parts.
    if (!operation) co_return;
    operation->allowSceneActivation = false;
    while (!operation->isDone()) {
        // The engine holds a background load at its ready point until activation is allowed.
        bool ready = operation->readyToActivate();
        // The raw progress is scaled so that 0.9 counts as full: 0.45 / 0.9 gives 0.5, shown as
        // 50% with a bar depth of 7.5.
        progress = ready ? 1.0f : eng::Mathf::Clamp01(operation->progress() / 0.9f);
        prosentti = std::to_string(static_cast<int>(std::ceil(progress * 100.0f))) + "%";
        setText(loadingText, LocalizationManager::Translate("lang_loading") + " " + prosentti);
        setBarDepth(progress * 15.0f);
        if (ready) {
            // This block runs once, on the first ready frame; running it again would push readyAt
            // forward each frame and the wait would never end by itself.
            if (!loadingDone) {
                loadingDone = true;
                if (GameManager* gm = GameManager::Instance.get()) gm->LoadingDone(true);
                readyAt = eng::Time::realtimeSinceStartup() + 2.0f;
                showText(guideText, true);
                showLoadingParts(false);
            }
            setBarDepth(15);
            // skipPressed sees just the current frame, so such a press counts only once the level
            // is ready, while the skip button's press is remembered.
            if (eng::Time::realtimeSinceStartup() > readyAt || skipPressed() || skipButtonPressed())
                operation->allowSceneActivation = true;
        }
        // Allowing activation does not end the loop; it goes on, frame by frame, until the
        // operation reports that it is done.
        co_await eng::NextFrame();
    }
}

void LevelLoader::showLoadingParts(bool on) {
    showText(loadingText, on);
    showObject(progressbar, on);
    showObject(progressbarBG, on);
}

void LevelLoader::setBarDepth(float depth) {
    // Only z is stretched; a full bar is 15 deep.
    if (progressbar) progressbar->transform()->setLocalScale({1, 1, depth});
}
