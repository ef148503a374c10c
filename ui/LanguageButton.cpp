/*
 * Lets the player step through languages and remembers the choice in the preferences. Awake
 * restores the stored language and, if one was chosen before, clicks straight through to the
 * `goTo` scene. Browse stores each step at once, while Click stores the current one and loads the
 * scene. BrowseLanguage is the arrow beside it, passing clicks and pad toggles on to Browse as
 * steps of one.
 */
#include "ui/LanguageButton.h"

#include "engine/core/register.h"
#include "engine/render/codecs.h"
#include "engine/data/settings.h"
#include "game/LocalizationManager.h"
#include "game/MySceneLoader.h"
#include "input/GamepadManager.h"

REGISTER_COMPONENT(LanguageButton) {
    t.field("kielivalinta", &LanguageButton::kielivalinta);
    t.field("useGamepad", &LanguageButton::useGamepad);
    t.field("myRend", &LanguageButton::myRend);
    t.field("myMat", &LanguageButton::myMat);
    t.field("myText", &LanguageButton::myText);
    t.field("myAudio", &LanguageButton::myAudio);
    t.op("Click", &LanguageButton::Click);
    t.op("Browse", &LanguageButton::Browse);
}

REGISTER_COMPONENT(BrowseLanguage) {
    t.field("slaveButton", &BrowseLanguage::slaveButton);
    t.field("negative", &BrowseLanguage::negative);
    t.op("Click", &BrowseLanguage::Click);
}

namespace {
constexpr const char* kNames[LanguageButton::kLanguageCount] = {"ENGLISH", "FRANÇAIS", "ESPAÑOL", "DEUTSCH",
                                                                 "ITALIANO", "PORTUGUÊS", "SUOMI"};

void storeChoice(int language) {
    eng::PlayerPrefs::SetInt("Language", language);
    // Browsing sets this flag too, so a language that was only stepped to also makes the next
    // Awake pass on.
    eng::PlayerPrefs::SetInt("LanguageChosen", 1);
    if (LocalizationManager* lm = LocalizationManager::Instance.get()) lm->ChangeLanguage(language);
    else LocalizationManager::myLanguage = language;
}
}  // namespace

void LanguageButton::Awake() {
    languageCount = kLanguageCount;
    int stored = eng::PlayerPrefs::GetInt("Language", 0);
    // A stored number outside the list is ignored, and the language set in scene data stands.
    if (stored >= 0 && stored < languageCount) kielivalinta = static_cast<Kieli>(stored);
    show();
    if (eng::PlayerPrefs::GetInt("LanguageChosen", 0) > 0) Click(0);
}

void LanguageButton::Update() {
    if (useGamepad && GamepadManager::Instance && GamepadManager::Instance->Confirm()) Click(0);
}

void LanguageButton::Click(int) {
    storeChoice(static_cast<int>(kielivalinta));
    MySceneLoader::LoadLevel(goTo);
}

void LanguageButton::Browse(int dir) {
    if (eng::AudioSource* step = myAudio.get()) step->Play();
    int next = static_cast<int>(kielivalinta) + dir;
    // Steps wrap at both ends: 6 plus 1 becomes 0, and 0 minus 1 becomes 6.
    if (next < 0) next = languageCount - 1;
    if (next >= languageCount) next = 0;
    kielivalinta = static_cast<Kieli>(next);
    storeChoice(next);
    show();
}

void LanguageButton::show() {
    const int i = static_cast<int>(kielivalinta);
    // Name and picture are checked separately, so a short `myMat` list still lets the name change.
    if (myText && i >= 0 && i < kLanguageCount) myText->text = kNames[i];
    if (eng::Renderer* r = myRend.get(); r && i >= 0 && i < static_cast<int>(myMat.size())) r->setSharedMaterial(myMat[i]);
}

void BrowseLanguage::Click() {
    if (slaveButton) slaveButton->Browse(negative ? -1 : 1);
}

void BrowseLanguage::Update() {
    GamepadManager* gm = GamepadManager::Instance.get();
    if (gm && (negative ? gm->LeftToggle() : gm->RightToggle())) Click();
}
