/*
 * Times the pause around an interstitial: Start waits preDelay, Mainos asks for the advert and
 * sets a deadline, and Update calls Paluu once that passes. The scene is left even when no advert
 * could be shown.
 */
#include "services/CommercialBreak.h"

#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/data/settings.h"
#include "game/GameManager.h"
#include "game/MySceneLoader.h"
#include "services/MainosManager.h"

REGISTER_COMPONENT(CommercialBreak) {
    t.field("preDelay", &CommercialBreak::preDelay);
    t.field("delay", &CommercialBreak::delay);
    t.op("Mainos", &CommercialBreak::Mainos);
    t.op("Paluu", &CommercialBreak::Paluu);
}

void CommercialBreak::Start() {
    paluuMappi = eng::PlayerPrefs::GetString("commercialEnd", "");
    adStarted = returned = false;
    // Both waits run on game time, which a paused round may have left stopped.
    eng::Time::setTimeScale(1);
    Invoke("Mainos", preDelay);
}

void CommercialBreak::Mainos() {
    adStarted = true;
    // Showing the advert stops game time, so with a delay of 2 the full two seconds still remain
    // when it closes.
    continueTime = eng::Time::time() + delay;
    if (MainosManager* mm = MainosManager::Instance.get()) mm->ShowInterstitialAd();
}

void CommercialBreak::Update() {
    if (!adStarted || returned) return;
    if (continueTime - eng::Time::time() <= 0) Paluu();
}

void CommercialBreak::Paluu() {
    returned = true;
    std::string back = eng::PlayerPrefs::GetString("commercialEnd", "");
    // A stored name that is no scene goes to the title, as a too-short one does.
    if (back.size() <= 2 || !eng::SceneManager::IsKnownScene(back)) back = "title";
    MySceneLoader::LoadLevel(back);
}

void CommercialBreak::OnApplicationFocus(bool hasFocus) {
    if (hasFocus && !lastFocusStatus)
        if (GameManager* gm = GameManager::Instance.get()) gm->ForceUnPause();
    lastFocusStatus = hasFocus;
}
