/*
 * Fills text meshes with values read from the stored settings and the game's managers. Components
 * with an Update compose their text every frame and hand it to write, which skips the assignment
 * when nothing changed. Those with only a Start show the value as it was at that moment. Where a
 * manager is missing, a text falls back to a default, goes blank or stays as it was, depending on
 * the component.
 */
#include "ui/DataTexts.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/register.h"
#include "engine/data/settings.h"
#include "game/GameManager.h"
#include "game/LocalizationManager.h"
#include "game/MyUtils.h"
#include "garage/LevelBrowsers.h"
#include "garage/UpgradeManager.h"
#include "input/GamepadManager.h"
#include "presentation/SoundManager.h"

using eng::PlayerPrefs;
using eng::TextMesh;

REGISTER_COMPONENT(PlayerPrefTextString) {
    t.field("myPrefType", &PlayerPrefTextString::myPrefType);
    t.field("playerPref", &PlayerPrefTextString::playerPref);
    t.field("prefix", &PlayerPrefTextString::prefix);
    t.field("suffix", &PlayerPrefTextString::suffix);
    t.field("doUpdate", &PlayerPrefTextString::doUpdate);
}
REGISTER_COMPONENT(DynamicText) {
    t.field("myProperty", &DynamicText::myProperty);
    t.field("prefix", &DynamicText::prefix);
    t.field("suffix", &DynamicText::suffix);
    t.field("myTextMesh", &DynamicText::myTextMesh);
}
REGISTER_COMPONENT(TextTranslation) {
    t.field("languageKey", &TextTranslation::languageKey);
    t.field("prefix", &TextTranslation::prefix);
    t.field("suffix", &TextTranslation::suffix);
    t.field("myText", &TextTranslation::myText);
}
REGISTER_COMPONENT(TextLevelname) {
    t.field("myText", &TextLevelname::myText);
    t.field("uppercase", &TextLevelname::uppercase);
    t.field("titlecase", &TextLevelname::titlecase);
}
REGISTER_COMPONENT(TextPerkDescription) { t.field("myText", &TextPerkDescription::myText); }
REGISTER_COMPONENT(TextJourneyData) { t.field("myText", &TextJourneyData::myText); }
REGISTER_COMPONENT(TextFreeride) {
    t.field("myText", &TextFreeride::myText);
    t.field("includeOtherInfo", &TextFreeride::includeOtherInfo);
}
REGISTER_COMPONENT(MultiplayerInfo) { t.field("myText", &MultiplayerInfo::myText); }
REGISTER_COMPONENT(TextLevelTasks) {
    t.field("myText", &TextLevelTasks::myText);
    t.field("teksti", &TextLevelTasks::teksti);
}

namespace {
// Writes only a changed text, so an unchanged label is neither copied nor laid out again.
void write(TextMesh* t, const std::string& s) {
    // A null mesh is accepted, so callers can pass an unset handle's pointer without a test of
    // their own.
    if (t && t->text != s) t->text = s;
}
}  // namespace

// ---------------------------------------------------------------- stored settings

std::string PlayerPrefTextString::formattedThousands(int luku) { return ResetStats::formattedThousands(luku); }

// A key that was never stored counts as 0 or as empty text, and the prefix and suffix are still
// shown around it.
std::string PlayerPrefTextString::Compose() const {
    std::string value;
    switch (myPrefType) {
    case PrefType::integer: value = formattedThousands(PlayerPrefs::GetInt(playerPref, 0)); break;
    case PrefType::floatingPoint: {
        char buf[32];
        // %g drops trailing zeros and keeps six significant digits, so 2.50 shows as 2.5 and
        // 1234567 as 1.23457e+06. Its longest output fits well within the buffer.
        std::snprintf(buf, sizeof buf, "%g", static_cast<double>(PlayerPrefs::GetFloat(playerPref, 0)));
        value = buf;
        break;
    }
    case PrefType::textString: value = PlayerPrefs::GetString(playerPref, ""); break;
    }
    return prefix + value + suffix;
}

void PlayerPrefTextString::Start() {
    myText = GetComponent<TextMesh>();
    // Without a TextMesh on the object the handle stays empty, and Update then does nothing.
    if (!myText) {
        eng::Debug::Log("error");
        return;
    }
    write(myText.get(), Compose());
}

void PlayerPrefTextString::Update() {
    // With doUpdate off, the text written in Start stays even if the setting changes later.
    if (doUpdate && myText) write(myText.get(), Compose());
}

// ---------------------------------------------------------------- volumes, bank, car

std::string DynamicText::Compose() const {
    const SoundManager* sm = SoundManager::Instance.get();
    const GameManager* gm = GameManager::Instance.get();
    std::string text;
    switch (myProperty) {
    // The three volumes are wrapped in prefix and suffix: with the defaults a music volume of 70
    // reads "MUSIC: 70%". Without a SoundManager the figure is 0.
    case Property::music: text = prefix + std::to_string(sm ? sm->getMusicVolume() : 0) + suffix; break;
    case Property::sfx: text = prefix + std::to_string(sm ? sm->getSFXVolume() : 0) + suffix; break;
    case Property::ambient: text = prefix + std::to_string(sm ? sm->getAmbientVolume() : 0) + suffix; break;
    // The bank and the car's figures are used as they come, without prefix or suffix, so the
    // default "MUSIC: " does not end up in front of them.
    case Property::money: text = gm ? gm->strBank() : ""; break;
    case Property::carSpecs: text = gm ? gm->strSpecs() : ""; break;
    }
    // Capitals apply to the whole text, including the prefix and suffix set on the component.
    return MyUtils::ToUpper(text);
}

void DynamicText::Update() {
    if (myTextMesh) write(myTextMesh.get(), Compose());
}

// ---------------------------------------------------------------- labels

void TextTranslation::Start() {
    // Looked up once, so a change of language shows only when the component is started anew.
    myTranslation = LocalizationManager::Translate(languageKey);
    write(myText.get(), prefix + myTranslation + suffix);
}

void TextLevelname::Start() {
    if (!myText) myText = GetComponent<TextMesh>();
}

void TextLevelname::Update() {
    const GameManager* gm = GameManager::Instance.get();
    // Read every frame, so a newly chosen map shows without any signal to this component.
    const std::string stored = PlayerPrefs::GetString("CurrentLevel", "");
    const std::string name = gm ? gm->getMapNickname(stored) : "MAP";
    // Title case wins when both flags are set; with neither, the nickname is shown unchanged.
    teksti = titlecase ? GameManager::ToTitleCase(name) : uppercase ? MyUtils::ToUpper(name) : name;
    write(myText.get(), teksti);
}

void TextPerkDescription::Update() {
    // Without an UpgradeManager the text on the mesh is left as it was.
    if (const UpgradeManager* um = UpgradeManager::Instance.get())
        write(myText.get(), MyUtils::ToUpper(um->activeDescription));
}

void TextJourneyData::Start() {
    if (const GameManager* gm = GameManager::Instance.get()) write(myText.get(), gm->getJourneyData());
}

// ---------------------------------------------------------------- round notes

std::string TextFreeride::Compose(bool practice, bool chaseView, bool includeOtherInfo) {
    // The chase note needs both the view and includeOtherInfo. Practice in the chase view gives
    // two lines with the flag and only "PRACTICE MODE" without it; with neither practice nor a
    // chase note the text is empty.
    const bool chaseNote = includeOtherInfo && chaseView;
    if (practice) return chaseNote ? "PRACTICE MODE\nCHASE CAMERA VIEW" : "PRACTICE MODE";
    return chaseNote ? "CHASE CAMERA VIEW" : "";
}

void TextFreeride::Start() {
    const GameManager* gm = GameManager::Instance.get();
    // A missing GameManager counts as neither practice nor chase view, so the label is emptied.
    write(myText.get(), Compose(gm && gm->omegaManMode, gm && gm->getThirdPersonMode(), includeOtherInfo));
}

void MultiplayerInfo::Start() {
    TextMesh* t = myText.get();
    if (!t) return;
    // Cleared before the managers are checked, so the early return below leaves a blank label
    // rather than the text the mesh came with.
    t->text.clear();
    const UpgradeManager* um = UpgradeManager::Instance.get();
    const GamepadManager* pads = GamepadManager::Instance.get();
    if (!um || !pads) return;
    const std::string weapon = um->getWeaponName(um->getCurrentWeapon(1));
    const int devices = pads->getDeviceCount();
    // Two or more devices give the second player a gamepad, exactly one leaves the mouse, and none
    // shows the player as disabled, without a weapon line.
    std::string text = devices >= 2   ? "Player2: GAMEPAD 2\nWeapon: " + weapon
                       : devices == 1 ? "Player2: MOUSE\nWeapon: " + weapon
                                      : "Player2: DISABLED";
    t->text = MyUtils::ToUpper(text);
}
