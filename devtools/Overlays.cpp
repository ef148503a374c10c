/*
 * Each of these overlays fetches what it shows from the managers, the settings or the screen.
 * Screen overlays draw in OnGUI, several of them from a string prepared earlier in Awake, Start,
 * Update or a timed check; world readouts write to a TextMesh or scale their own transform.
 * Manager pointers are looked up again on each call and not stored, so a manager may come or go
 * while a tool is in the scene.
 */
#include "devtools/Overlays.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/data/settings.h"
#include "engine/gui/gui.h"
#include "engine/render/screen.h"
#include "game/GameManager.h"
#include "game/MySceneLoader.h"
#include "game/MyUtils.h"
#include "garage/UpgradeManager.h"

REGISTER_COMPONENT(CheatButton) {}
REGISTER_COMPONENT(BetaInfo) {
    t.field("doRender", &BetaInfo::doRender);
    t.field("infot", &BetaInfo::infot);
    t.field("suffix", &BetaInfo::suffix);
    t.field("myHeight", &BetaInfo::myHeight);
}
REGISTER_COMPONENT(DebugGoTo) {
    t.field("destination", &DebugGoTo::destination);
    t.field("buttonName", &DebugGoTo::buttonName);
    t.field("buttonWidth", &DebugGoTo::buttonWidth);
    t.field("buttonHeight", &DebugGoTo::buttonHeight);
    t.field("x", &DebugGoTo::x);
    t.field("y", &DebugGoTo::y);
    t.field("rightSide", &DebugGoTo::rightSide);
}
REGISTER_COMPONENT(DebugReso) {
    t.field("reso", &DebugReso::reso);
    t.op("CheckReso", &DebugReso::CheckReso);
}
REGISTER_COMPONENT(DebugSupportedResolutions) { t.field("list", &DebugSupportedResolutions::list); }
REGISTER_COMPONENT(DebugXPUnlock) { t.field("text", &DebugXPUnlock::text); }
REGISTER_COMPONENT(DebugFps) {
    t.field("myText", &DebugFps::myText);
    t.field("updateInterval", &DebugFps::updateInterval);
}
REGISTER_COMPONENT(DebugTextColorTag) {}
REGISTER_COMPONENT(DebugTextMileage) { t.field("myText", &DebugTextMileage::myText); }
REGISTER_COMPONENT(DebugBoostMeter) { t.field("boostSkaala", &DebugBoostMeter::boostSkaala); }
REGISTER_COMPONENT(DebugBarAnim) {
    t.field("previousXp", &DebugBarAnim::previousXp);
    t.field("currentXP", &DebugBarAnim::currentXP);
    t.field("maxXP", &DebugBarAnim::maxXP);
    t.field("xpAnimPercent", &DebugBarAnim::xpAnimPercent);
}
REGISTER_COMPONENT(AsciiTester) {
    t.field("chrAmount", &AsciiTester::chrAmount);
    t.field("asciiCode", &AsciiTester::asciiCode);
}
REGISTER_COMPONENT(DebugDataPath) {
    t.field("width", &DebugDataPath::width);
    t.field("height", &DebugDataPath::height);
}
REGISTER_COMPONENT(DebugExperience) {
    t.field("amount", &DebugExperience::amount);
    t.field("text", &DebugExperience::text);
}

namespace {
const char* kBetaNotice =
    " --- GAME PROGRESS WILL BE RESET DURING REBOOT. -- PRESS [Y] TO TOGGLE THIS MESSAGE. -- PRESS [T] TO MARK "
    "TUTORIAL DONE.";

// The text is looked up on the component's own object at each call, and an object without one is
// passed over.
void setText(eng::Component& c, const std::string& s) {
    if (auto* t = c.GetComponent<eng::TextMesh>()) t->text = s;
}
}  // namespace

void CheatButton::OnGUI() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    // Read once before the buttons, so both labels show the same amount; a change made by a click
    // appears at the next drawing.
    std::string bank = std::to_string(gm->getStashMoney());
    if (eng::GUI::Button({20, 20, 150, 50}, "GAIN MONEY\nbank: $" + bank)) gm->SetMoney(999999);
    if (eng::GUI::Button({20, 90, 150, 50}, "LOSE MONEY\nbank: $" + bank)) gm->ResetMoney();
    if (eng::GUI::Button({20, 160, 150, 50}, "RESET:\nCARS AND MAPS"))
        if (UpgradeManager* um = UpgradeManager::Instance.get()) um->ResetShop();
}

// The notice is chosen once here. Changing infot afterwards does not alter the banner, whereas
// doRender is tested at every drawing.
void BetaInfo::Awake() {
    add = infot;
    additional = infot ? kBetaNotice : "";
}

void BetaInfo::OnGUI() {
    if (!doRender) return;
    myWidth = eng::Screen::width();
    // Positions count from the top, so the banner's height is taken off the screen's: on a screen
    // 720 high, a banner of 20 starts at y = 700.
    eng::GUI::Label({6, static_cast<float>(eng::Screen::height() - myHeight), static_cast<float>(myWidth),
                     static_cast<float>(myHeight)},
                    "DRAV 2 " + suffix + additional);
}

void DebugGoTo::OnGUI() {
    // Worked out at every drawing so that the button follows a change of screen width, and it
    // overwrites the configured x. At a width of 1280 and the default button width, x is 1130.
    if (rightSide) x = static_cast<float>(eng::Screen::width()) - buttonWidth;
    if (eng::GUI::Button({x, y, buttonWidth, buttonHeight}, buttonName)) MySceneLoader::LoadLevel(destination);
}

// The size is checked once a second, not at each drawing. Until the first check, a second after
// the start, the label shows the field's initial text.
void DebugReso::Start() { InvokeRepeating("CheckReso", 1.0f, 1.0f); }

void DebugReso::CheckReso() { reso = std::to_string(eng::Screen::width()) + "x" + std::to_string(eng::Screen::height()); }

void DebugReso::OnGUI() { eng::GUI::Label({10, 10, leveys, korkeus}, reso); }

// The platform here reports one size: the display's own.
void DebugSupportedResolutions::Start() {
    list = std::to_string(eng::Screen::displayWidth()) + "x" + std::to_string(eng::Screen::displayHeight()) + "\n";
}

void DebugSupportedResolutions::OnGUI() { eng::GUI::Label({10, 10, 400, 500}, list); }

void DebugXPUnlock::Update() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    // Experience comes from the saved settings, with 0 when nothing is stored, while the next step
    // comes from the game manager. If the manager is missing, the previous text stays.
    text = "XP: " + std::to_string(eng::PlayerPrefs::GetInt("debugExperience", 0)) + "/" +
           std::to_string(gm->getNextXPStep());
}

void DebugXPUnlock::OnGUI() {
    // Keeps the label one padding away from the right edge: at a width of 1280 it starts at 1280 -
    // 150 - 4 = 1126.
    eng::GUI::Label({static_cast<float>(eng::Screen::width()) - leveys - padding, padding, leveys, korkeus}, text);
}

void DebugFps::Start() {
    // A text assigned beforehand wins; otherwise the one on the tool's own object is used.
    if (!myText) myText = GetComponent<eng::TextMesh>();
    timeleft = updateInterval;
}

void DebugFps::Update() {
    // Real frame time: the readout says how fast the game runs at its time scale.
    float dt = eng::Time::unscaledDeltaTime();
    // A frame with no measured time would divide by zero below.
    if (dt <= 0) return;
    timeleft -= dt;
    // Sums the rate of each frame, so the readout is a mean of rates and not frames over time: two
    // frames of 10 ms and 30 ms give (100 + 33.3) / 2 = 66.7, though 2 frames in 40 ms would be
    // 50. At time scale 0 it reads 0.0FPS.
    accum += eng::Time::timeScale() / dt;
    ++frames;
    if (timeleft > 0) return;
    char buf[32];
    // At least one frame has been counted by this point, so the division is sound.
    std::snprintf(buf, sizeof buf, "%.1fFPS", accum / static_cast<float>(frames));
    if (eng::TextMesh* t = myText.get()) t->text = buf;
    accum = 0;
    frames = 0;
    timeleft = updateInterval;
}

// The helper supplies the opening colour tag, which the literal closes. It is asked for again each
// frame because a new colour shows only when the text is rewritten.
void DebugTextColorTag::Update() { setText(*this, MyUtils::strBlinkingColorTag() + "DEBUG</color>"); }

void DebugTextMileage::Update() {
    UpgradeManager* um = UpgradeManager::Instance.get();
    if (!um) return;
    // The fallback is looked up each frame and not stored in myText.
    eng::TextMesh* t = myText ? myText.get() : GetComponent<eng::TextMesh>();
    if (t) t->text = "ODO " + um->getCurrentMileage();
}

void DebugBoostMeter::Update() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    boostSkaala = gm->getBoostPercent();
    // The scale is set from the fixed base and does not build up over frames. With the default
    // base, a boost of 0.5 gives (0.5, 0.1, 0.1).
    transform()->setLocalScale(oletus + eng::Vector3{boostSkaala, 0, 0});
}

// Turns both amounts into shares of maxXP, which must not be zero. The defaults give 341 / 500 =
// 0.682 and 454 / 500 = 0.908, and the bar begins at the first.
void DebugBarAnim::Start() {
    previousXpPercent = previousXp / maxXP;
    currentXPPercent = currentXP / maxXP;
    xpAnimPercent = previousXpPercent;
    eng::Debug::Log("previousXpPercent ", previousXpPercent);
    eng::Debug::Log("currentXPPercent ", currentXPPercent);
    transform()->setLocalScale({1, 1, 1});
}

void DebugBarAnim::Update() {
    // Each frame covers a share of the remaining distance, so the bar slows as it nears its goal.
    // At 60 frames a second the share is 0.015, and the first step goes from 0.682 to about
    // 0.6854. The cap at 1 stops a very long frame from overshooting.
    float step = std::min(1.0f, 0.9f * eng::Time::deltaTime());
    xpAnimPercent += (currentXPPercent - xpAnimPercent) * step;
    transform()->setLocalScale({xpAnimPercent, 2, 1});
    eng::Debug::Log("xpAnimPercent ", xpAnimPercent, " previousXpPercent ", previousXpPercent, " currentXPPercent ",
                    currentXPPercent);
}

void AsciiTester::Update() {
    std::string s;
    // The same glyph is repeated, and a chrAmount of zero or less leaves the text empty. The
    // string is rebuilt each frame, so a changed code or amount shows at once.
    for (int i = 0; i < chrAmount; ++i) s += MyUtils::intToAscii(asciiCode);
    setText(*this, s);
}
