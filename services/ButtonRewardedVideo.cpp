/*
 * Polls the round and the advert manager each frame to decide what the continue offer says and
 * whether it can be pressed. Pointer and gamepad both end in Click, which asks MainosManager for
 * the video; the reward itself arrives there, not here.
 */
#include "services/ButtonRewardedVideo.h"

#include "engine/core/register.h"
#include "game/GameManager.h"
#include "input/GamepadManager.h"
#include "services/MainosManager.h"

REGISTER_COMPONENT(ButtonRewardedVideo) {
    t.field("myText", &ButtonRewardedVideo::myText);
    t.field("myColl", &ButtonRewardedVideo::myColl);
    t.field("myRend", &ButtonRewardedVideo::myRend);
    t.op("Click", &ButtonRewardedVideo::Click);
}

void ButtonRewardedVideo::Update() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    if (gm->extraLifeUsed) {
        offer("", false);
        if (myRend) myRend->setEnabled(false);
        return;
    }
    MainosManager* ads = MainosManager::Instance.get();
    // After a successful click the offer is left as it stands until Start clears the flag.
    if (!gm->gameOver || clicked || !ads) return;
    if (!ads->isRewardedVideoLoaded()) {
        offer("AD NOT READY", false);
        return;
    }
    offer("WATCH AD\nFOR EXTRA LIFE", true);
    if (GamepadManager::Instance && GamepadManager::Instance->TriangleButton()) Click();
}

void ButtonRewardedVideo::offer(const char* caption, bool clickable) {
    if (myText) myText->text = caption;
    if (myColl) myColl->setEnabled(clickable);
}

void ButtonRewardedVideo::Click() {
    if ((myColl && !myColl->enabled()) || clicked) return;
    // Set before the request so that a second press cannot ask twice; a refused request takes it
    // back.
    clicked = true;
    // A video that cannot be shown leaves the offer open for a later try.
    MainosManager* ads = MainosManager::Instance.get();
    if (!ads || !ads->ShowRewardedAd()) {
        clicked = false;
        offer("AD NOT READY", false);
    }
}
