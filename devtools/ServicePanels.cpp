/*
 * Draws immediate-mode button panels in which each press calls straight into a service manager.
 * The first tester lays its buttons on a grid of quarter-screen cells and reaches its manager and
 * achievement report through virtual methods, so the derived tester changes those two and inherits
 * the drawing. The advert panel places its buttons by fractions of the screen instead. Neither
 * panel draws anything while its manager is absent.
 */
#include "devtools/ServicePanels.h"

#include "engine/core/register.h"
#include "engine/data/settings.h"
#include "engine/gui/gui.h"
#include "engine/render/screen.h"
#include "game/GameManager.h"
#include "services/GPManager.h"
#include "services/LocalGameServices.h"
#include "services/MainosManager.h"

REGISTER_COMPONENT(GPTester) {
    t.field("buttonWidth", &GPTester::buttonWidth);
    t.field("buttonHeight", &GPTester::buttonHeight);
    t.field("leaderboardId", &GPTester::leaderboardId);
    t.field("achievementId", &GPTester::achievementId);
}
REGISTER_COMPONENT(GPTesterNoInstance) {
    t.base<GPTester>();
    t.field("manageri", &GPTesterNoInstance::manageri);
}
REGISTER_COMPONENT(MainosDebug) {}

void GPTester::Awake() {
    // Only an empty id is filled in, so a board named in scene data wins.
    if (leaderboardId.empty()) leaderboardId = GameManager::leaderboardCodeFor("desert");
}

// Worked out every frame so the grid follows a resized window. At 1920 by 1080 a cell is 480 by
// 270, so four columns fill the width and the two rows used take the upper half.
void GPTester::Update() {
    buttonWidth = eng::Screen::width() / 4;
    buttonHeight = eng::Screen::height() / 4;
}

GPManager* GPTester::manager() const { return GPManager::Instance.get(); }

void GPTester::reportAchievement(GPManager& m) { m.ReportAchievementProgress(achievementId, 100); }

void GPTesterNoInstance::reportAchievement(GPManager& m) { m.GPReportAchievement(); }

// Column and row count from 0 at the origin: with 480 by 270 cells, column 2 in row 1 starts at
// (960, 270).
eng::Rect GPTester::place(int column, int row) const {
    return {static_cast<float>(column * buttonWidth), static_cast<float>(row * buttonHeight),
            static_cast<float>(buttonWidth), static_cast<float>(buttonHeight)};
}

void GPTester::OnGUI() {
    GPManager* m = manager();
    if (!m) return;
    using eng::GUI;
    const std::string signedIn = m->IsUserAuthenticated() ? "True" : "False";
    if (GUI::Button(place(0, 0), "SIGN IN,\nsigned: " + signedIn)) m->GPSignIn();
    if (GUI::Button(place(1, 0), "SIGN OUT,\nsigned: " + signedIn)) m->GPSignOut();
    if (GUI::Button(place(2, 0), "REPORT SCORE")) m->ReportScore(leaderboardId, 12345);
    if (GUI::Button(place(3, 0), "REPORT ACHIEVEMENT")) reportAchievement(*m);
    if (GUI::Button(place(0, 1), "SHOW\nLEADERBOARD")) m->ShowScores(leaderboardId);
    if (GUI::Button(place(1, 1), "SHOW\nACHIEVEMENTS")) m->ShowAchievementUI();
    // The label is built before the press is handled, so a rank stored by this press can show on a
    // later draw at the earliest.
    const std::string rank = eng::PlayerPrefs::GetString(leaderboardId + "_rank");
    if (GUI::Button(place(2, 1), "GET RANK\n#" + rank)) m->LoadRank(leaderboardId);
}

void MainosDebug::OnGUI() {
    MainosManager* ads = MainosManager::Instance.get();
    if (!ads) return;
    using eng::GUI;
    const float w = static_cast<float>(eng::Screen::width()), h = static_cast<float>(eng::Screen::height());
    // The font size is shared by all GUI drawing, so it is put back at the end; a return added in
    // between would leave the large size on other panels.
    const int savedSize = GUI::fontSize;
    GUI::fontSize = static_cast<int>(w * 0.035f);
    // Rows are 0.175 of the height apart and buttons 0.15 high, leaving a gap of 0.025. The first
    // column ends at 0.45 and the second starts at 0.55.
    auto at = [&](float column, float row) { return eng::Rect{w * column, h * row, w * 0.35f, h * 0.15f}; };
    if (GUI::Button(at(0.1f, 0.05f), "Request\nBanner")) ads->CreateBannerView();
    if (GUI::Button(at(0.1f, 0.225f), "Destroy\nBanner")) ads->DestroyBanner();
    if (GUI::Button(at(0.1f, 0.4f), "Request\nInterstitial")) ads->LoadInterstitialAd();
    if (GUI::Button(at(0.1f, 0.575f), ads->strInterstitialStatus())) ads->ShowInterstitialAd();
    if (GUI::Button(at(0.1f, 0.75f), "Destroy\nInterstitial")) ads->interstitialHeld = false;
    if (GUI::Button(at(0.55f, 0.4f), "Request\nRewarded Video")) ads->LoadRewardedAd();
    if (GUI::Button(at(0.55f, 0.575f), ads->strRewardedStatus())) ads->ShowRewardedAd();
    GUI::fontSize = savedSize;
}
