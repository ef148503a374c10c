// What each kind of menu button does: its command on a click, its start-up work and the
// label it rewrites every frame.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/data/settings.h"
#include "engine/render/screen.h"
#include "game/GameManager.h"
#include "game/MySceneLoader.h"
#include "game/MyUtils.h"
#include "garage/PerkDeck.h"
#include "garage/UpgradeManager.h"
#include "input/GamepadManager.h"
#include "presentation/SoundManager.h"
#include "services/GPManager.h"
#include "ui/ButtonScriptCS.h"
#include "ui/NaviManager.h"

using eng::PlayerPrefs;
using T = ButtonScriptCS::ButtonType;

namespace {
bool flag(const char* key) { return PlayerPrefs::GetInt(key, 0) > 0; }
std::string onOff(const char* label, bool on) { return std::string(label) + (on ? ": ON" : ": OFF"); }
std::string shortest(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}
std::string volumeBar(const std::string& label, int step) {
    // The clamp keeps both counts from going below zero. Step 3 asks for 3 marks in the normal
    // colour and 2 in the dark one, so the bar keeps a total of five.
    step = std::clamp(step, 0, 5);
    return label + ": " + MyUtils::asciiRight(step) + "<color=#111111FF>" + MyUtils::asciiRight(5 - step) + "</color>";
}
void regularTimeScale(GameManager* gm) {
    if (gm) eng::Time::setTimeScale(gm->getRegularTimeScale());
}
std::string currentScene() { return MySceneLoader::loadedLevelName(); }
NaviManager* navi() { return NaviManager::Instance.get(); }

// The first owned index from `index` stepping by `step` with wrap-around; `index` itself when
// none is owned.
template <class Owned>
int firstOwned(int index, int step, int count, Owned owned) {
    // Counting k bounds the search to `count` tries, so it ends even when nothing is owned. With 4
    // entries, only entry 2 owned, index 0 and step -1, it tries 0, then -1 wrapped to 3, then 2,
    // and returns 2.
    for (int k = 0, i = index; k < count; ++k, i += step) {
        if (i < 0) i = count - 1;
        if (i >= count) i = 0;
        if (owned(i)) return i;
    }
    return index;
}
// Past either end the index goes to the opposite end and not to a remainder: with a count of 4,
// both 4 and 6 give 0, and -1 gives 3.
int wrap(int i, int count) { return i < 0 ? count - 1 : i > count - 1 ? 0 : i; }
}  // namespace

// playerID counts from 0, so playerID 1 is shown as "P2". For such a player the "P2:" part takes
// the place of the fragment, such as " GUN: "; the car and map buttons keep their fragment for any
// player.
std::string ButtonScriptCS::browseLabel(const char* fragment, const std::string& name) const {
    std::string shown = uppercase ? MyUtils::ToUpper(name) : ToTitleCase(name);
    if (playerID >= 1 && buttonType != T::Vehicle && buttonType != T::LevelSelect)
        return cacheArrowLeft + " P" + std::to_string(playerID + 1) + ": " + shown + " " + cacheArrowRight;
    return cacheArrowLeft + fragment + shown + " " + cacheArrowRight;
}

// The stored map wins over the GameManager's current selection. Without a GameManager the raw
// stored name is shown, as there is no nickname to ask for, and with neither the label is emptied.
void ButtonScriptCS::mapLabel(const std::string& key) {
    GameManager* gm = GameManager::Instance.get();
    std::string map = PlayerPrefs::HasKey(key) ? PlayerPrefs::GetString(key)
                                               : gm ? gm->getCurrentLevelSelection() : std::string();
    if (map.empty() && !gm) return setLabel({});
    setLabel(browseLabel(" MAP: ", gm ? gm->getMapNickname(map) : map));
}

// `s` is the browse direction, negative for back and positive for forward. 0 is a plain click, and
// startupWork also passes 0 to equip and label the current choice without moving on. A manager may
// be absent, so each case tests the one it needs before using it.
void ButtonScriptCS::runCommand(int s) {
    GameManager* gm = GameManager::Instance.get();
    UpgradeManager* um = UpgradeManager::Instance.get();
    SoundManager* sm = SoundManager::Instance.get();
    NaviManager* nm = navi();
    switch (buttonType) {
    case T::Retry: if (nm) nm->Retry(); break;
    case T::Quit: if (nm) nm->Quit(); break;
    case T::SFXVolume: if (sm) sm->SFXVolume(s); break;
    case T::MusicVolume: if (sm) sm->MusicVolume(s); break;
    case T::AmbientVolume: if (sm) sm->AmbientVolume(s); break;
    case T::Pause: if (nm) nm->Pause(); break;
    case T::Save: if (nm) nm->Save(); break;
    case T::Load: if (nm) nm->Load(); break;
    case T::Restart: if (nm) nm->Restart(); break;
    case T::GoTo: {
        std::string scene = currentScene();
        // The new destination is written into the button's own field, so it also holds for later
        // clicks.
        if (goDestination == "stageSelect" && GameManager::isTestLevel(scene)) goDestination = "stageSelectSurvival";
        // Stored before the scene change, because GoBack reads this key to find its way back.
        PlayerPrefs::SetString("PreviousLevel", scene);
        if (nm) nm->GoTo(goDestination);
        break;
    }
    case T::ExitToSystem: eng::Application::Quit(); break;
    case T::Reset: if (nm) nm->Reset(); break;
    case T::LevelSelect:
        if (nm) nm->LevelSelect(s);
        mapLabel("CurrentLevel");
        break;
    case T::LevelStart:
        // Only a purchased selection may start. Otherwise the popup opens and neither the
        // selection nor the scene changes.
        if (um && um->isCurrentItemPurchased()) {
            if (gm) {
                gm->SelectionDone(true);
                gm->Abort();
                regularTimeScale(gm);
                gm->WaitForAnimations(true);
            }
            if (sm) sm->MenuStart();
            // The scene load waits inside the coroutine, so the calls above take effect while the
            // menu is still on screen.
            StartCoroutine(startRoutine());
        } else {
            ShowPopup(true);
        }
        break;
    case T::Resolution: if (nm) nm->Resolution(0); break;
    case T::VideoFX: if (nm) nm->VideoFX(0); break;
    case T::FPS: if (nm) nm->FPS(s); break;
    case T::CameraDist: if (nm) nm->CameraDist(s); break;
    case T::CameraAngle: if (nm) nm->CameraAngle(s); break;
    case T::Quality: if (nm) nm->Quality(s); break;
    case T::Vehicle: {
        if (!um || um->getCarCount() <= 0) break;
        const int count = um->getCarCount();
        // Steps to the neighbour first and then searches on in the same direction for an owned
        // car. With 4 cars, current 3 and s = 1, wrap gives 0; if 0 and 1 are not owned but 2 is,
        // car 2 is chosen. With s = 0 the current car stays, owned or not.
        int index = wrap(um->getCurrentVehicleIndex() + s, count);
        if (s != 0) index = firstOwned(index, s, count, [um](int i) { return um->getVehiclePurchaseStatus(i); });
        um->CurrentVehicle(index);
        setLabel(browseLabel(" CAR: ", um->getCarNickname(index)));
        break;
    }
    case T::LevelLoader:
        regularTimeScale(gm);
        // Runs before the tutorial's name is stored below, so that whatever map this call selects
        // cannot replace it.
        if (nm) nm->LevelSelect(goDestination);
        // The training ground is no map of the map list, which would fall back to the map
        // choice: the loading screen takes it by its own name.
        if (goDestination == "tutorial") PlayerPrefs::SetString("CurrentLevel", goDestination);
        MySceneLoader::LoadLevel("loading");
        break;
    case T::Compass: if (gm) gm->Compass(s); break;
    case T::GoBack: {
        // The stored name is outside input: only a scene the game has is gone back to.
        std::string previous = PlayerPrefs::GetString("PreviousLevel", "");
        // An empty or one-character name, the shop and an unknown scene all lead to the title
        // instead.
        const bool known = previous.size() >= 2 && previous != "shop" && eng::SceneManager::IsKnownScene(previous);
        if (nm) nm->GoTo(known ? previous : "title");
        break;
    }
    case T::Weapon: {
        if (!um || um->getWeaponCount() <= 0) break;
        const int count = um->getWeaponCount();
        // The weapon is kept per playerID, while the mod further down is asked for and equipped
        // without a player. With s = 0 the equipped index is equipped again and only the label is
        // refreshed from it.
        int index = um->getCurrentWeapon(playerID);
        if (s != 0)
            index = firstOwned(wrap(index + s, count), s, count, [um](int i) { return um->getWeaponPurchaseStatus(i); });
        um->EquipWeapon(playerID, index);
        setLabel(browseLabel(" GUN: ", um->getWeaponName(index)));
        break;
    }
    case T::Mod: {
        if (!um || um->getModCount() <= 0) break;
        const int count = um->getModCount();
        int index = um->getCurrentMod();
        if (s != 0)
            index = firstOwned(wrap(index + s, count), s, count, [um](int i) { return um->getModPurchaseStatus(i); });
        um->EquipMod(index);
        setLabel(browseLabel(" MOD: ", um->getModName(index)));
        break;
    }
    case T::TutorialDisable: if (gm) gm->ToggleOmegaMan(); break;
    case T::ChaseCameraMode: if (gm) gm->setThirdPersonMode(!gm->getThirdPersonMode()); break;
    case T::ChallengeSelect:
        if (nm) nm->ChallengeSelect(s);
        mapLabel("CurrentChallenge");
        break;
    case T::ResetStats: if (um) um->ResetStats(); break;
    // The garage row of the same object does the work (garage/UpgradeButton).
    case T::UpgradeBrowse: if (!movementDisabled) SendMessage("Browse", s); break;
    case T::UpgradePurchase: SendMessage("Upgrade", s); break;
    case T::ColorGrading: if (nm) nm->ColorGrading(0); break;
    case T::Bloom: if (nm) nm->Bloom(0); break;
    case T::RemapKeys:
    case T::RemapGamepad:
        PlayerPrefs::SetString("PreviousLevel", currentScene());
        // The remapping scene is told by this flag which kind was chosen, 1 for the gamepad and 0
        // for the keys, so it has to be stored before GoTo.
        PlayerPrefs::SetInt("bindingsKanava", buttonType == T::RemapGamepad ? 1 : 0);
        if (nm) nm->GoTo(goDestination);
        break;
    case T::ResetBindings:
        if (GamepadManager* pads = GamepadManager::Instance.get()) pads->ResetBindings();
        if (nm) nm->GoTo("settings");
        break;
    case T::CRTBlur: if (nm) nm->CRTBlur(0); break;
    case T::AmbientOcclusion: if (nm) nm->AmbientOcclusion(0); break;
    case T::ChromaticAberration: if (nm) nm->ChromaticAberration(0); break;
    case T::Noise: if (nm) nm->Noise(0); break;
    case T::Vignette: if (nm) nm->Vignette(0); break;
    case T::Weather: if (nm) nm->Weather(0); break;
    case T::CarLights: if (nm) nm->CarLights(0); break;
    case T::PhotoMode:
        PlayerPrefs::DeleteKey("PhotoModePause");
        if (gm) gm->EnterPhotoMode();
        break;
    case T::Difficulty: if (gm) gm->setDifficulty(); break;
    case T::PerkDeckOrganizer:
        // The slot handles the click first, and only then does the selection move: to myUpper for
        // a negative s, to myLower for a positive one. With s = 0 or no neighbour on that side the
        // selection stays here.
        if (TextDeckSlotData* slot = GetComponent<TextDeckSlotData>()) slot->Click(s);
        if (s != 0)
            if (ButtonScriptCS* target = (s < 0 ? myUpper : myLower).get()) {
                // This button gives up its click and selection before the neighbour takes over, so
                // that the two are not selected together.
                clickEndTime = 0;
                UnClick();
                UnSelect();
                target->ManualMove();
            }
        break;
    case T::TurboBoost: if (gm && !gm->isPaused) gm->TurboBoost(true); break;
    case T::ExitPhotoMode: if (gm) gm->ExitPhotoMode(); break;
    case T::GameCenter: if (gm) gm->ShowLeaderboards(); break;
    case T::SignIn: if (GPManager* gp = GPManager::Instance.get()) gp->GPSignIn(); break;
    case T::SignOut: if (GPManager* gp = GPManager::Instance.get()) gp->GPSignOut(); break;
    case T::Purchase:
        // Same gate and delay as LevelStart, but it leads to goDestination and stores the present
        // scene for GoBack.
        if (um && um->isCurrentItemPurchased()) {
            if (gm) gm->SelectionDone(true);
            PlayerPrefs::SetString("PreviousLevel", currentScene());
            if (sm) sm->MenuStart();
            regularTimeScale(gm);
            if (gm) gm->WaitForAnimations(true);
            StartCoroutine(goRoutine());
        } else {
            ShowPopup(true);
        }
        break;
    case T::CancelPurchase: PopupConfirm(false); break;
    case T::ConfirmPurchase:
        // Without a yes from CreditOK the click confirms nothing and the popup is left as it is.
        if (um && um->CreditOK()) PopupConfirm(true);
        break;
    case T::Language:
        PlayerPrefs::DeleteKey("LanguageChosen");
        PlayerPrefs::SetString("PreviousLevel", currentScene());
        if (nm) nm->GoTo(goDestination);
        break;
    case T::openURL:
        // Only web links are opened; anything else could start a program or open a file.
        if (goDestination.rfind("https://", 0) == 0 || goDestination.rfind("http://", 0) == 0)
            eng::Application::OpenURL(goDestination.c_str());
        else
            eng::Debug::Log("Not a web link, not opened: ", goDestination);
        break;
    default: break;   // Null, the retired settings and what has no command
    }
}

eng::Routine ButtonScriptCS::startRoutine() {
    co_await eng::WaitForSeconds(0.75f);
    MySceneLoader::LoadLevel("modeSelect");
}

eng::Routine ButtonScriptCS::goRoutine() {
    // The manager and goDestination are read after the wait, so the values of that moment count,
    // and a manager that has gone by then is noticed.
    co_await eng::WaitForSeconds(0.75f);
    if (NaviManager* nm = navi()) nm->GoTo(goDestination);
}

// Repairs stored choices that cannot be used, then shows them. The order matters: the labels and
// runCommand(0) read the choice back, so a repair made afterwards would not be seen.
void ButtonScriptCS::startupWork() {
    GameManager* gm = GameManager::Instance.get();
    UpgradeManager* um = UpgradeManager::Instance.get();
    switch (buttonType) {
    case T::LevelSelect: {
        // The default map is taken when either key is absent, and also when the stored map is a
        // challenge map, which does not belong on this button.
        bool missing = !PlayerPrefs::HasKey("CurrentLevel") || !PlayerPrefs::HasKey("SelectedLevel");
        bool challenge = navi() && navi()->isChallengeMap(PlayerPrefs::GetString("CurrentLevel", ""));
        if ((missing || challenge) && gm) gm->DefaultLevel();
        mapLabel("CurrentLevel");
        break;
    }
    case T::LevelStart: {
        ShowPopup(false);
        // A start-up that runs before the map button's finds no stored map yet: that is the
        // default map too, or START would load no level at all.
        std::string level = PlayerPrefs::GetString("CurrentLevel", "");
        NaviManager* nm = navi();
        bool known = nm && std::find(nm->levels.begin(), nm->levels.end(), level) != nm->levels.end();
        // Without a NaviManager no map counts as known, so the default is chosen. isMapUnlocked is
        // asked only about names found in the level list.
        if (gm && (!known || !gm->isMapUnlocked(level))) gm->DefaultLevel();
        // The key is read afresh, as DefaultLevel may just have changed it and `level` would still
        // hold the old name.
        if (nm) nm->LevelSelect(PlayerPrefs::GetString("CurrentLevel", ""));
        break;
    }
    case T::Vehicle: runCommand(0); break;
    case T::Weapon:
        // A weapon that is not owned is replaced by index 0 first; runCommand(0) then equips and
        // labels what is current after that.
        if (um && !um->getCurrentWeaponPurchaseStatus()) {
            eng::Debug::Log("Error3: reset weapon");
            um->EquipWeapon(0, 0);
        }
        runCommand(0);
        break;
    case T::Mod:
        if (um && !um->getCurrentModPurchaseStatus()) {
            eng::Debug::Log("Error3: reset mod");
            um->EquipMod(0);
        }
        runCommand(0);
        break;
    case T::Compass:
    case T::TutorialDisable: liveLabel(); break;
    case T::ExitPhotoMode:
        eng::Debug::Log("unpause photomode");
        availableInPhotoMode = true;
        break;
    case T::Purchase: ShowPopup(false); break;
    case T::CancelPurchase:
    case T::ConfirmPurchase: popupButton = true; break;
    default: break;
    }
}

// Values are polled from the settings and managers, so a change made elsewhere shows up without
// any message to the button. Where the manager needed is absent, the last label stays.
void ButtonScriptCS::liveLabel() {
    if (!myText || !isActiveAndEnabled()) return;
    GameManager* gm = GameManager::Instance.get();
    SoundManager* sm = SoundManager::Instance.get();
    UpgradeManager* um = UpgradeManager::Instance.get();
    switch (buttonType) {
    case T::SFXVolume: if (sm) setLabel(volumeBar(myTranslation, sm->getSFXVolume())); break;
    case T::MusicVolume: if (sm) setLabel(volumeBar(myTranslation, sm->getMusicVolume())); break;
    case T::AmbientVolume: if (sm) setLabel(volumeBar(myTranslation, sm->getAmbientVolume())); break;
    case T::Resolution:
        setLabel("RESOLUTION: " + std::to_string(eng::Screen::width()) + "x" + std::to_string(eng::Screen::height()));
        break;
    // Shadows have no stored flag here: the label follows the quality level, with level 0 shown as
    // OFF and higher ones as ON.
    case T::Shadows: setLabel(eng::QualitySettings::GetQualityLevel() <= 0 ? "SHADOWS: OFF" : "SHADOWS: ON"); break;
    case T::VideoFX: setLabel(onOff("VHS FX", flag("VideoFX"))); break;
    case T::Antialiasing: {
        // The setting holds an index into this table and not the factor: a stored 2 is shown as
        // "4X". The clamp below keeps the index inside the table, and 0 or less is shown as OFF.
        constexpr int kFactors[4] = {0, 2, 4, 8};
        int stored = PlayerPrefs::GetInt("Antialiasing", 0);
        if (stored > 3) {
            // Stored back clamped, so the line is written once.
            eng::Debug::LogWarning("Antialiasing: stored index ", stored, " is past the last factor; 3 is used");
            stored = 3;
            PlayerPrefs::SetInt("Antialiasing", stored);
        }
        setLabel(stored <= 0 ? "ANTIALIASING: OFF" : "ANTIALIASING: " + std::to_string(kFactors[stored]) + "X");
        break;
    }
    case T::FPS:
        setLabel(PlayerPrefs::HasKey("FPS") ? "FPS: " + std::to_string(PlayerPrefs::GetInt("FPS")) : "FPS: -");
        break;
    case T::CameraDist:
        // The key only decides between a dash and a number; the number itself comes from the
        // GameManager.
        if (!PlayerPrefs::HasKey("maxCameraDistance")) setLabel("Camera Distance: -");
        else if (gm) setLabel("Camera Distance: " + shortest(gm->getCameraDist()));
        break;
    case T::CameraAngle:
        setLabel(PlayerPrefs::HasKey("CameraAngleName") ? "CAMERA: " + PlayerPrefs::GetString("CameraAngleName")
                                                       : "CAMERA: -");
        break;
    case T::Quality: {
        const auto& names = eng::QualitySettings::names();
        int q = eng::QualitySettings::GetQualityLevel();
        // The level is checked against the list before it is used as an index, so an empty list
        // leaves the label as it was.
        if (q >= 0 && q < static_cast<int>(names.size())) setLabel(myTranslation + ": " + names[static_cast<size_t>(q)]);
        break;
    }
    case T::Compass: if (gm) setLabel("COMPASS: " + gm->strCompassDir()); break;
    case T::TutorialDisable: if (gm) setLabel(onOff("PRACTICE MODE", gm->isOmegaMan())); break;
    case T::ChaseCameraMode: if (gm) setLabel(onOff("CHASE CAMERA VIEW", gm->getThirdPersonMode())); break;
    case T::ColorGrading: setLabel(onOff("COLOR FX", flag("ColorGrading"))); break;
    case T::Bloom: setLabel(onOff("BLOOM", flag("Bloom"))); break;
    case T::CRTBlur: setLabel(onOff("CRT BLUR", flag("CRTBlur"))); break;
    case T::AmbientOcclusion: setLabel(onOff("AMBIENT OCCLUSION", flag("AmbientOcclusion"))); break;
    case T::ChromaticAberration: setLabel(onOff("CHROMATIC ABERRATION", flag("ChromaticAberration"))); break;
    case T::Noise: setLabel(onOff("NOISE", flag("Noise"))); break;
    case T::Vignette: setLabel(onOff("VIGNETTE", flag("Vignette"))); break;
    case T::Weather: setLabel(onOff("WEATHER", flag("Weather"))); break;
    case T::CarLights: setLabel(onOff("CAR LIGHTS", flag("CarLights"))); break;
    case T::Difficulty:
        if (gm)
            setLabel(cacheArrowLeft + " DIFFICULTY: " + (gm->getDifficulty() <= 0 ? "NORMAL" : "HARD") + " " +
                     cacheArrowRight);
        break;
    case T::DeckSelect:
        if (um)
            setLabel(cacheArrowLeft + " PERK DECK: " + (um->getDeckType() ? "MANUAL" : "RANDOM") + " " + cacheArrowRight);
        break;
    default: break;
    }
}
