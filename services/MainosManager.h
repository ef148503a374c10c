// The advert manager, kept for the whole run: a banner on the game-over and result screens,
// an interstitial in the break scene every few rounds, and the rewarded video that buys a
// continue. The adverts are local stand-ins (a short count-down) that tests can make fail.
#pragma once

#include <string>

#include "engine/core/gameobject.h"
#include "game/GameManager.h"

class MainosManager : public eng::Component {
public:
    static eng::Handle<MainosManager> Instance;
    // Makes every advert load fail (tests and the developer panel).
    static void SetFailing(bool failing);
    // Makes every advert load answer this many seconds of real time late (0: at once).
    static void SetAnswerDelay(float seconds);

    int mainosCounter = 0;
    int mainosMax = 2;
    GameManager::GamePhase previousPhase = GameManager::GamePhase::Null;
    bool bannerShown = false;
    bool interstitialHeld = false;
    bool rewardedHeld = false;
    bool iLoaded = false;
    float advertSeconds = 3;

    void CreateBannerView();
    void DestroyBanner();
    void LoadAd();
    void LoadInterstitialAd();
    void ShowInterstitialAd();
    void LoadRewardedAd();
    // False when no rewarded video is ready to show.
    bool ShowRewardedAd();
    bool isRewardedVideoLoaded() const { return rewardedHeld; }
    bool getInterstitialStatus() const { return interstitialHeld; }
    bool MainosKatko() const { return mainosCounter > mainosMax && interstitialHeld; }
    std::string strInterstitialStatus() const;
    std::string strRewardedStatus() const;
    void PlusCount() { ++mainosCounter; }
    // The reward of a watched video.
    void Rewarded();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGUI() override;

private:
    // Real times at which a requested advert answers; below 0 while none is on its way.
    float bannerDue_ = -1, interstitialDue_ = -1, rewardedDue_ = -1;
    void answerLoads();
};
