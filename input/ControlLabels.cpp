#include "input/ControlLabels.h"

#include <algorithm>
#include <cctype>

#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/devices/input.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "game/GameManager.h"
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

std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

void replaceFirst(std::string& s, const std::string& from, const std::string& to) {
    if (size_t at = s.find(from); at != std::string::npos) s.replace(at, from.size(), to);
}

}  // namespace

void BindNamesPhotoMode::Start() {
    if (!myText) myText = GetComponent<eng::TextMesh>();
}

// Rows 0 to 3 name the actions at positions 6, 7, 4 and 5 of the list, rows 7 and 8 the
// second binding of positions 2 and 3. The game's set has five actions, so positions 5 to 7
// read "N/A" until the photo mode has actions of its own.
std::array<std::string, 9> BindNamesPhotoMode::Rows() {
    const GamepadManager* pads = GamepadManager::Instance.get();
    auto name = [&](int action, int binding) { return pads ? pads->getBindingName(action, binding) : "N/A"; };
    auto pair = [&](int action, const std::string& from, const std::string& to) {
        std::string s = upper(name(action, 0) + " / " + name(action, 1));
        replaceFirst(s, from, to);
        return s;
    };
    return {pair(6, "RT", "RTRIGGER"),
            pair(7, "LT", "LTRIGGER"),
            pair(4, "LS LEFT", "LSTICK LEFT"),
            pair(5, "LS RIGHT", "LSTICK RIGHT"),
            "UP ARROW /\nRSTICK UP",
            "DOWN ARROW /\nRSTICK DOWN",
            "USE STEAM SCREENSHOT KEY",
            "ESCAPE / " + upper(name(2, 1)),
            "BACKSPACE / " + upper(name(3, 1))};
}

void BindNamesPhotoMode::Update() {
    eng::TextMesh* text = myText.get();
    if (!GamepadManager::Instance || !text) return;
    tekstit = Rows();
    const size_t row = static_cast<size_t>(std::clamp(myType, 0, 8));
    text->text = "<color=#FF9900>" + otsikot[row] + "</color>\n" + tekstit[row];
}

void KeyboardInfo::Awake() {
    if (myRend) PyyhiTeksti();
}

void KeyboardInfo::PyyhiTeksti() {
    pyyhitty = true;
    showUntil = 0;
    if (eng::TextMesh* t = myText.get()) t->text.clear();
    if (eng::Renderer* r = myRend.get()) r->setEnabled(false);
}

void KeyboardInfo::Kirjoita() {
    pyyhitty = false;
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
    for (KeyCode k : kDrivingKeys)
        if (eng::Input::GetKeyDown(k)) {
            Kirjoita();
            return;
        }
}
