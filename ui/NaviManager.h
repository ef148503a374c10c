// The menu manager, kept for the whole run: the current scene's menu buttons and the default
// button, the menus' scene commands (retry, quit, restart, go to, reset), the stored map and
// challenge selection, the option commands (video flags, quality, frame rate, camera distance
// and presets, resolution steps), the result screen's counter animation flag and the height
// the menu list camera follows.
//
// navi_manager_selection.cpp holds the button registry and the map and challenge steps;
// navi_manager_options.cpp the option commands.
#pragma once

#include <string>
#include <vector>

#include "engine/core/gameobject.h"

class ButtonScriptCS;

class NaviManager : public eng::Component {
public:
    static eng::Handle<NaviManager> Instance;

    std::vector<std::string> levels{"desert", "winter", "peaks", "dtroit", "vegas"};
    std::vector<std::string> challenges{"arena"};
    std::vector<int> resos{512, 640, 720, 960, 1280, 1920};

    bool getCounterAnimationStatus() const { return counterAnimation; }
    void CounterAnimationPhase(bool on) { counterAnimation = on; }
    int getLevelIndex() const { return currLevelIndex; }
    int getLevelCount() const { return levelCount; }
    float getMenuCameraY() const { return menuCamY; }
    void setMenuCameraY(float y) { menuCamY = y; }

    // ---- Button registry ----
    void RegisterSceneButtons();
    void UnSelectAll();
    void SelectDefaultButton();
    void RegisterDefaultButton(ButtonScriptCS* button);

    // ---- Map and challenge selection ----
    void LevelSelect(int suunta);
    void LevelSelect(const std::string& spesific);
    void LevelSelect();
    bool isChallengeMap(const std::string& name) const;
    void ChallengeSelect(int suunta);
    void ChallengeSelect(const std::string& spesific);
    void ChallengeSelect();

    // ---- Options ----
    void VideoFX(int);
    void ColorGrading(int);
    void Bloom(int);
    void CRTBlur(int);
    void AmbientOcclusion(int);
    void ChromaticAberration(int);
    void Noise(int);
    void Vignette(int);
    void Weather(int);
    void CarLights(int);
    void TiltShift(int);
    void Quality(int suunta);
    void FPS(int suunta);
    void CameraDist(int suunta);
    void Resolution(int);
    void Reso(int limit);
    void Shadows(int) {}
    void Antialiasing(int) {}
    void Fullscreen(int) {}
    // The screen size for `width` at the current screen's aspect; the current size when the
    // screen has no height (headless or minimised).
    static void ResolutionFor(int width, int& outWidth, int& outHeight);

    void Retry();
    void Quit();
    void Pause();
    void Restart();
    void GoTo(std::string levelname);
    void Save();
    void Load();
    void Reset();
    void CameraAngle(int suunta);
    void Null() {}

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool counterAnimation = false;
    int currLevelIndex = 0;
    int currChallengeIndex = 0;
    int levelCount = 7, challengeCount = 1;
    int currentRessi = 0;
    float menuCamY = 0;
    std::vector<eng::Handle<eng::GameObject>> allButtons;
    std::vector<eng::Handle<ButtonScriptCS>> allBs;
    eng::Handle<ButtonScriptCS> defaultBs;
    int sceneListener_ = -1;
    // Reset's first click only arms it; a second within 3 s wipes the store.
    float resetArmedUntil_ = -1;

    void toggle(const char* key);
    void applyResolution(int step);
    eng::Routine ManualResos();
    eng::Routine RestoreResolution();
    eng::Routine storeResolutionLater();
};
