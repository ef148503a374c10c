/*
 * Fills two on-screen labels from what GamepadManager reports. BindNamesPhotoMode composes its
 * text anew in each Update: Rows() builds nine control texts, myType picks one, and a title goes
 * above it. KeyboardInfo works as a small timer: a driving key leads Update to Kirjoita, which
 * shows the notice and sets a deadline, and PyyhiTeksti takes it down once that has passed. Both
 * skip the frame while GamepadManager is absent.
 */
#include "input/ControlLabels.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/devices/input.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "game/GameManager.h"
#include "game/LocalizationManager.h"
#include "input/GamepadManager.h"

using eng::KeyCode;

REGISTER_COMPONENT(BindNamesPhotoMode) {
    t.field("myText", &BindNamesPhotoMode::myText);
    t.field("myType", &BindNamesPhotoMode::myType);
}
REGISTER_COMPONENT(KeyboardInfo) {
    t.field("myRend", &KeyboardInfo::myRend);
    t.field("myText", &KeyboardInfo::myText);
    t.op("Kirjoita", &KeyboardInfo::Kirjoita);
    t.op("PyyhiTeksti", &KeyboardInfo::PyyhiTeksti);
}

namespace {

void replaceFirst(std::string& s, std::string_view from, std::string_view to) {
    if (size_t at = s.find(from); at != std::string::npos) s.replace(at, from.size(), to);
}

// Shares its index with Rows() and otsikot, so a row that is added or moved must change in all
// three.
constexpr const char* kTitleKeys[9] = {"lang_photoForward", "lang_photoBackward", "lang_photoLeft",
                                       "lang_photoRight",   "lang_photoUp",       "lang_photoDown",
                                       "lang_photoTake",    "lang_exit",          "lang_photoGuide"};

}  // namespace

void BindNamesPhotoMode::Start() {
    if (!myText) myText = GetComponent<eng::TextMesh>();
}

std::array<std::string, 9> BindNamesPhotoMode::Rows() {
    using C = GamepadManager::PhotoControl;
    const GamepadManager* pads = GamepadManager::Instance.get();
    auto pair = [&](C c) {
        if (!pads) return std::string();
        // The pad's halves spelled out, as a player finds them on the pad.
        std::string pad = pads->getPhotoControlName(c, 1);
        // Each pair is applied once, in this order, to the same string: "LS LEFT" becomes "LSTICK
        // LEFT" and "RT" becomes "RTRIGGER". A name that matches no pair stays as it is.
        for (auto [from, to] : {std::pair<std::string_view, std::string_view>{"LS LEFT", "LSTICK LEFT"},
                                {"LS RIGHT", "LSTICK RIGHT"}, {"LEFT STICK ", "LSTICK "}, {"RT", "RTRIGGER"},
                                {"LT", "LTRIGGER"}})
            replaceFirst(pad, from, to);
        return pads->getPhotoControlName(c, 0) + " / " + pad;
    };
    return {pair(C::Forward), pair(C::Backward), pair(C::Left), pair(C::Right), pair(C::Up), pair(C::Down),
            "",              pair(C::Exit),     pair(C::Guide)};
}

void BindNamesPhotoMode::Update() {
    eng::TextMesh* text = myText.get();
    if (!GamepadManager::Instance || !text) return;
    tekstit = Rows();
    // A myType outside 0 to 8 lands on the nearest row instead of indexing past the arrays: -1
    // gives row 0 and 12 gives row 8.
    const size_t row = static_cast<size_t>(std::clamp(myType, 0, 8));
    if (tekstit[row].empty()) {
        text->text.clear();
        return;
    }
    std::string title = LocalizationManager::Translate(kTitleKeys[row]);
    // Three dots count as a missing translation.
    if (title == "...") title = otsikot[row];
    text->text = "<color=#FF9900>" + title + "</color>\n" + tekstit[row];
}

void KeyboardInfo::Awake() {
    if (myRend) PyyhiTeksti();
}

void KeyboardInfo::PyyhiTeksti() {
    // With showUntil at 0 the time test in Update stays true, so this flag is what stops it from
    // clearing again on every frame of a round.
    pyyhitty = true;
    showUntil = 0;
    if (eng::TextMesh* t = myText.get()) t->text.clear();
    if (eng::Renderer* r = myRend.get()) r->setEnabled(false);
}

void KeyboardInfo::Kirjoita() {
    pyyhitty = false;
    // Another driving key moves the deadline on: pressed at 10.0 the notice lasts until 10.8,
    // pressed again at 10.5 until 11.3.
    showUntil = eng::Time::time() + kShowSeconds;
    if (eng::TextMesh* t = myText.get()) t->text = "Keyboard control disabled\nbecause of gamepad";
    if (eng::Renderer* r = myRend.get()) r->setEnabled(true);
}

void KeyboardInfo::Update() {
    const GameManager* gm = GameManager::Instance.get();
    const GamepadManager* pads = GamepadManager::Instance.get();
    if (!gm || !pads || !myRend) return;
    if (!gm->gameStarted || gm->gameOver || (eng::Time::time() > showUntil && !pyyhitty)) PyyhiTeksti();
    if (gm->gameOver || pads->getDeviceCount() != 1) return;
    constexpr KeyCode kDrivingKeys[] = {KeyCode::S,         KeyCode::A,         KeyCode::W,          KeyCode::D,
                                        KeyCode::UpArrow,   KeyCode::DownArrow, KeyCode::LeftArrow,  KeyCode::RightArrow,
                                        KeyCode::Space,     KeyCode::LeftShift};
    // GetKeyDown is true only on the frame of the press, so holding a key does not prolong the
    // notice.
    for (KeyCode k : kDrivingKeys)
        if (eng::Input::GetKeyDown(k)) {
            Kirjoita();
            return;
        }
}
