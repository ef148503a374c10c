#include "services/MainosManager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/register.h"
#include "engine/data/settings.h"
#include "game/MySceneLoader.h"
#include "game/SingleInstance.h"
#include "services/AdvertCountdown.h"

eng::Handle<MainosManager> MainosManager::Instance;

namespace {
bool g_failing = false;

class AdvertsReset : public eng::EngineModule {
public:
    AdvertsReset() { eng::Engine::AddModule(this); }
    void reset() override { g_failing = false; }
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

void MainosManager::Awake() {
    if (!single_instance::Claim(Instance, this)) return;
}

void MainosManager::Start() {
    iLoaded = false;
    LoadRewardedAd();
}

void MainosManager::Update() {
    using P = GameManager::GamePhase;
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    P cur = gm->currentPhase, prev = previousPhase;
    if (cur == P::GameOver && (prev == P::Freeride || prev == P::Chase)) {
        LoadAd();
    } else if ((prev == P::WinResult || prev == P::LoseResult) && cur != P::WinResult && cur != P::LoseResult) {
        DestroyBanner();
        if (MainosKatko()) {
            gm->currentPhase = P::Null;
            // The break takes the place of the scene change the result menu asked for (retry
            // or quit), and the game goes there after it.
            eng::PlayerPrefs::SetString("commercialEnd",
                                        eng::PlayerPrefs::GetString("NextLevel", MySceneLoader::loadedLevelName()));
            MySceneLoader::LoadLevel("commercialBreak");
        }
    }
    if (prev != P::Freeride && prev != P::Paused && gm->currentPhase == P::Freeride) {
        ++mainosCounter;
        DestroyBanner();
        CreateBannerView();
        LoadInterstitialAd();
        LoadRewardedAd();
    }
    previousPhase = gm->currentPhase;
}

void MainosManager::CreateBannerView() {
    eng::Debug::Log("Creating banner view");
    DestroyBanner();
}

void MainosManager::DestroyBanner() {
    if (!bannerShown) return;
    eng::Debug::Log("Destroying banner view.");
    bannerShown = false;
}

void MainosManager::LoadAd() {
    eng::Debug::Log("Loading banner ad.");
    bannerShown = !g_failing;
}

namespace {
// The local stand-in loads at once, or fails with the advert network's wording.
bool loadAdvert(const char* kind, const char* failLine, const char* loadedLine) {
    eng::Debug::Log("Loading the ", kind, " ad.");
    if (g_failing) {
        eng::Debug::LogError(failLine, "local adverts are switched off");
        return false;
    }
    eng::Debug::Log(loadedLine, "local");
    return true;
}
}  // namespace

void MainosManager::LoadInterstitialAd() {
    interstitialHeld = loadAdvert("interstitial", "interstitial ad failed to load an ad with error : ",
                                  "Interstitial ad loaded with response : ");
    if (interstitialHeld) iLoaded = true;
}

void MainosManager::ShowInterstitialAd() {
    if (!interstitialHeld) {
        eng::Debug::LogError("Interstitial ad is not ready yet.");
        return;
    }
    interstitialHeld = false;
    AdvertCountdown::Show(advertSeconds, nullptr);
    mainosCounter = 0;
    iLoaded = false;
}

void MainosManager::LoadRewardedAd() {
    rewardedHeld = loadAdvert("rewarded", "Rewarded ad failed to load an ad with error : ",
                              "Rewarded ad loaded with response : ");
}

bool MainosManager::ShowRewardedAd() {
    if (!rewardedHeld) {
        eng::Debug::LogError("Rewarded ad is not ready yet.");
        return false;
    }
    rewardedHeld = false;
    eng::Handle<MainosManager> self(this);
    AdvertCountdown::Show(advertSeconds, [self] {
        if (self) self->Rewarded();
    });
    return true;
}

void MainosManager::Rewarded() {
    DestroyBanner();
    mainosCounter = 0;
    if (GameManager* gm = GameManager::Instance.get()) gm->PrepareContinue();
}
