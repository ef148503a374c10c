// The one 3D menu button of every menu: a 3D text, an optional background quad, a box
// collider and this component, tagged "Button". The focus moves by a ray from the focused
// button in the pressed direction to the next "Button" collider, so a menu's layout is its
// navigation graph. What a click does is chosen by `buttonType` (button_commands.cpp).
//
// All timing is real time, so menus work while the game is paused or slowed; only the
// background's easing uses the frame's game-time step.
#pragma once

#include <string>

#include "engine/core/gameobject.h"
#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"

class ButtonScriptCS : public eng::Component {
public:
    enum class ButtonType : int {
        Null = 0, Retry = 1, Quit = 2, SFXVolume = 3, MusicVolume = 4, Pause = 5, Save = 6, Load = 7,
        Restart = 8, GoTo = 9, ExitToSystem = 10, Reset = 11, LevelSelect = 12, LevelStart = 13,
        Resolution = 14, Shadows = 15, VideoFX = 16, Antialiasing = 17, FPS = 18, CameraDist = 19,
        CameraAngle = 20, Quality = 21, Vehicle = 22, LevelLoader = 23, Compass = 24, Fullscreen = 25,
        GoBack = 26, Weapon = 27, TutorialDisable = 28, ChaseCameraMode = 29, ChallengeSelect = 30,
        ChallengeStart = 31, ResetStats = 32, UpgradeBrowse = 33, UpgradePurchase = 34, AmbientVolume = 35,
        ColorGrading = 36, Bloom = 37, RemapKeys = 38, RemapGamepad = 39, ResetBindings = 40, CRTBlur = 41,
        AmbientOcclusion = 42, ChromaticAberration = 43, Noise = 44, Vignette = 45, Weather = 46,
        CarLights = 47, PhotoMode = 48, Difficulty = 49, PerkDeckOrganizer = 50, DeckSelect = 51, Mod = 52,
        TurboBoost = 53, ExitPhotoMode = 54, GameCenter = 55, Purchase = 56, CancelPurchase = 57,
        ConfirmPurchase = 58, Language = 59, SignOut = 61, SignIn = 62, openURL = 64,
    };

    // ---- Scene data ----
    std::string prefix, suffix;
    std::string languageKey = "lang_settings";
    ButtonType buttonType = ButtonType::Null;
    bool setListHeight = false;
    int playerID = 0;
    std::string goDestination = "title";
    bool horizontalList = false;
    bool uppercase = false;
    bool active = false;
    bool keyConfirmDisabled = false;
    bool moving = false;
    eng::Handle<eng::TextMesh> myText;
    eng::Handle<eng::Renderer> myBg;
    bool useBg = false;
    bool transparentBg = true;
    bool disableIfNotPaused = true;
    bool disableIfNotPurchased = false;
    bool horizontalOnly = false;
    bool verticalOnly = false;
    bool scaleText = true;
    bool availableInPhotoMode = false;
    bool movementDisabled = false;
    bool silent = false;
    eng::Handle<eng::GameObject> popupGO;
    eng::Handle<ButtonScriptCS> myUpper, myLower;

    // ---- Kept at run time ----
    eng::Color fgColors[3];
    eng::Color bgColors[3];
    bool ignoreBg = true;
    bool clicking = false;
    float clickDelay = 0.25f;
    float moveTreshold = 0.25f;
    float clickEndTime = 0, selectionTime = 0;
    bool popupButton = false;
    int horiz = 0, verti = 0;
    eng::Vector3 alkuSkaalaus{1, 1, 1}, loppuSkaalaus{1, 1, 1};
    float skaalaus = 1.15f;
    std::string cacheArrowLeft = "<", cacheArrowRight = ">";
    float origTextSize = 0.15f;
    bool origTextSizeSet = false;
    float highlightTextPercent = 1.2f;
    eng::Handle<eng::BoxCollider> myCol;
    std::string myTranslation;
    float scalingTreshold = 0.45f;
    bool clickingAction = false;

    void Click(int suunta);
    void OverrideClick(int suunta);
    void ClickAction(int suunta);
    void Select();
    void MuteSelect();
    void PreSelect() { Select(); }
    void UnSelect();
    void ManualMove();
    void DisableButton();
    void UpdateTexts();
    void SetUpperButton(ButtonScriptCS* b);
    void SetLowerButton(ButtonScriptCS* b);
    void ShowPopup(bool status);
    void PopupConfirm(bool status);

    static std::string ToTitleCase(const std::string& text);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    // The locked click of the confirm input.
    void Click();
    void UnClick();
    void Ctrl();
    void MoveFocus(eng::Vector3 localDirection);
    bool guardsHold() const;
    void showSelected();
    void takeFocus();   // the focus and its look, shared by Select and ManualMove
    void setBgShown(bool shown);
    void setBgColor(const eng::Color& c);
    void setLabel(const std::string& text);
    void recordTextSize();
    void easeBackground(eng::Vector3 target, float rate);
    void popFrame();
    // button_commands.cpp: the command of each type, its start-up work and live labels.
    void runCommand(int s);
    void startupWork();
    void liveLabel();
    void mapLabel(const std::string& key);
    std::string browseLabel(const char* fragment, const std::string& name) const;
    eng::Routine startRoutine();
    eng::Routine goRoutine();

    float popStart_ = -1;   // real time the selection pop began; below 0 when none runs
    eng::Vector3 popBase_{1, 1, 1};
};
