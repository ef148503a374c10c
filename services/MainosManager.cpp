/*
 * Drives adverts from changes in the game's phase, with local count-downs standing in for real
 * ones. Loads only set a due time; answerLoads later turns it into a held advert or a failure, and
 * showing an advert uses it up. The banner is asked for when a drive ends and removed when the
 * results are left, which is also where a commercial break may be slipped in. Each new drive
 * requests fresh interstitial and rewarded adverts.
 */
#include "services/MainosManager.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/data/settings.h"
#include "engine/gui/gui.h"
#include "engine/render/screen.h"
#include "game/MySceneLoader.h"
#include "game/SingleInstance.h"
#include "services/AdvertCountdown.h"

eng::Handle<MainosManager> MainosManager::Instance;

namespace {
// Shared by all managers and outliving them, so the engine's reset puts both back.
bool g_failing = false;
float g_answerDelay = 0;

class AdvertsReset : public eng::EngineModule {
public:
    AdvertsReset() { eng::Engine::AddModule(this); }
    void reset() override {
        g_failing = false;
        g_answerDelay = 0;
    }
};
AdvertsReset g_reset;
}  // namespace

REGISTER_COMPONENT(MainosManager) {
    t.field("mainosMax", &MainosManager::mainosMax);
    t.field("advertSeconds", &MainosManager::advertSeconds);
    t.field("mainosCounter", &MainosManager::mainosCounter);
    t.field("bannerShown", &MainosManager::bannerShown);
    t.field("interstitialHeld", &MainosManager::interstitialHeld);
    t.field("rewardedHeld", &MainosManager::rewardedHeld);
    t.field("iLoaded", &MainosManager::iLoaded);
    t.op("LoadAd", &MainosManager::LoadAd);
    t.op("DestroyBanner", &MainosManager::DestroyBanner);
    t.op("LoadInterstitialAd", &MainosManager::LoadInterstitialAd);
    t.op("ShowInterstitialAd", &MainosManager::ShowInterstitialAd);
    t.op("LoadRewardedAd", &MainosManager::LoadRewardedAd);
    t.op("ShowRewardedAd", &MainosManager::ShowRewardedAd);
    t.op("PlusCount", &MainosManager::PlusCount);
}

void MainosManager::SetFailing(bool failing) { g_failing = failing; }
// Clamped because a negative delay could give a negative due time, which means nothing is pending.
void MainosManager::SetAnswerDelay(float seconds) { g_answerDelay = std::max(0.0f, seconds); }

void MainosManager::Awake() {
    if (!single_instance::Claim(Instance, this)) return;
}

void MainosManager::Start() {
    iLoaded = false;
    LoadRewardedAd();
}

void MainosManager::Update() {
    // Runs before the GameManager test, so loads are answered even where no round exists.
    answerLoads();
    using P = GameManager::GamePhase;
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    P cur = gm->currentPhase, prev = previousPhase;
    if (cur == P::GameOver && (prev == P::Freeride || prev == P::Chase)) {
        // Only a drive that has just ended asks for the banner; later frames in GameOver find the
        // previous phase already changed.
        LoadAd();
    } else if ((prev == P::WinResult || prev == P::LoseResult) && cur != P::WinResult && cur != P::LoseResult) {
        DestroyBanner();
        if (MainosKatko()) {
            // If a retry had already set Freeride, Null stops the test below from counting a new
            // drive and loading adverts while the break is about to start.
            gm->currentPhase = P::Null;
            // The break takes the place of the scene change the result menu asked for (retry
            // or quit), and the game goes there after it.
            eng::PlayerPrefs::SetString("commercialEnd",
                                        eng::PlayerPrefs::GetString("NextLevel", MySceneLoader::loadedLevelName()));
            MySceneLoader::LoadLevel("commercialBreak");
        }
    }
    // Coming back from Paused is the same drive continuing, so it is neither counted nor given new
    // adverts.
    if (prev != P::Freeride && prev != P::Paused && gm->currentPhase == P::Freeride) {
        ++mainosCounter;
        DestroyBanner();
        CreateBannerView();
        LoadInterstitialAd();
        LoadRewardedAd();
    }
    // Reads the phase again instead of using cur, because the break may have changed it above.
    previousPhase = gm->currentPhase;
}

void MainosManager::CreateBannerView() {
    eng::Debug::Log("Creating banner view");
    DestroyBanner();
}

void MainosManager::DestroyBanner() {
    // Cancels a load still waiting, so a late answer cannot bring the banner up after it was
    // dismissed.
    bannerDue_ = -1;
    if (!bannerShown) return;
    eng::Debug::Log("Destroying banner view.");
    bannerShown = false;
}

namespace {
float now() { return eng::Time::realtimeSinceStartup(); }
float answerTime() { return now() + g_answerDelay; }

// The local stand-in's answer to a load: an advert, or a failure in the advert network's wording.
bool answer(const char* failLine, const char* loadedLine) {
    if (g_failing) {
        eng::Debug::LogError(failLine, "local adverts are switched off");
        return false;
    }
    eng::Debug::Log(loadedLine, "local");
    return true;
}

// A negative time means nothing is pending. Clearing it here makes each load answered once: asked
// at 10 seconds with a delay of 2, it is false until 12, true once, then false again.
bool due(float& at) {
    if (at < 0 || now() < at) return false;
    at = -1;
    return true;
}
}  // namespace

void MainosManager::answerLoads() {
    if (due(bannerDue_)) bannerShown = !g_failing;
    if (due(interstitialDue_)) {
        interstitialHeld = answer("interstitial ad failed to load an ad with error : ",
                                  "Interstitial ad loaded with response : ");
        // Stays set until an interstitial is shown, and is what the status text reads.
        if (interstitialHeld) iLoaded = true;
    }
    if (due(rewardedDue_))
        rewardedHeld = answer("Rewarded ad failed to load an ad with error : ", "Rewarded ad loaded with response : ");
}

void MainosManager::LoadAd() {
    eng::Debug::Log("Loading banner ad.");
    bannerDue_ = answerTime();
    // Asked at once, so with no delay set the answer is in before the load call returns.
    answerLoads();
}

void MainosManager::LoadInterstitialAd() {
    // Whatever was held is given up first, so nothing can be shown until the new answer arrives.
    interstitialHeld = false;
    eng::Debug::Log("Loading the interstitial ad.");
    interstitialDue_ = answerTime();
    answerLoads();
}

// A shown interstitial covers the game and holds it, as the phones pause an app under an
// advert, so the break's own wait starts once the advert is closed.
void MainosManager::ShowInterstitialAd() {
    if (!interstitialHeld) {
        eng::Debug::LogError("Interstitial ad is not ready yet.");
        return;
    }
    interstitialHeld = false;
    // The scale in force is remembered and put back when the count-down ends, rather than assuming
    // 1. The count-down uses unscaled time, so it still finishes while the game is stopped.
    const float scale = eng::Time::timeScale();
    eng::Time::setTimeScale(0);
    AdvertCountdown::Show(advertSeconds, [scale] { eng::Time::setTimeScale(scale); });
    mainosCounter = 0;
    iLoaded = false;
}

void MainosManager::LoadRewardedAd() {
    rewardedHeld = false;
    eng::Debug::Log("Loading the rewarded ad.");
    rewardedDue_ = answerTime();
    answerLoads();
}

std::string MainosManager::strInterstitialStatus() const {
    return iLoaded ? "interstitial\nloaded" : "interstitial\nnot loaded";
}

std::string MainosManager::strRewardedStatus() const {
    return rewardedHeld ? "rewardedVideo\nloaded" : "rewardedVideo\nnot loaded";
}

// The banner: a standard strip at the top of the screen while it holds an advert.
void MainosManager::OnGUI() {
    if (!bannerShown) return;
    // Sized for a height of 540 and never smaller: at 1080 the scale is 2 and the strip 640 by
    // 100, unless the screen is narrower.
    const float scale = std::max(1.0f, static_cast<float>(eng::Screen::height()) / 540.0f);
    const float w = std::min(320 * scale, static_cast<float>(eng::Screen::width())), h = 50 * scale;
    const eng::Rect strip{(static_cast<float>(eng::Screen::width()) - w) * 0.5f, 0, w, h};
    eng::GUI::DrawRect(strip, {0.92f, 0.92f, 0.92f, 1});
    eng::GUI::Label({strip.x + 8, strip.y + (h - 24) * 0.5f, w - 16, 24}, "ADVERT");
}

bool MainosManager::ShowRewardedAd() {
    if (!rewardedHeld) {
        eng::Debug::LogError("Rewarded ad is not ready yet.");
        return false;
    }
    rewardedHeld = false;
    // The manager may be gone when the count-down ends; the handle then tests false and no reward
    // is given.
    eng::Handle<MainosManager> self(this);
    AdvertCountdown::Show(advertSeconds, [self] {
        if (self) self->Rewarded();
    });
    // True means the video has started, not that the reward was given; that follows in Rewarded.
    return true;
}

// Reached only when the count-down runs out. The game-over banner is taken down before play
// continues, and the drive count starts again from zero as after an interstitial.
void MainosManager::Rewarded() {
    DestroyBanner();
    mainosCounter = 0;
    if (GameManager* gm = GameManager::Instance.get()) gm->PrepareContinue();
}
