/*
 * Runs two clocks on game time. AlertCops counts down, tells the game manager to alert the police
 * and destroys its object; AutoWaves waits until the game manager reports cops, then raises the
 * wave at intervals. In both, wait holds a point in time once Start has run, not a duration.
 */
#include "opponents/AlertCops.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/render/text_mesh.h"
#include "game/GameManager.h"
#include "presentation/SoundManager.h"

using namespace eng;

REGISTER_COMPONENT(AlertCops) {
    t.field("myClip", &AlertCops::myClip).field("myText", &AlertCops::myText);
    t.field("wait", &AlertCops::wait).field("delay", &AlertCops::delay).field("timer", &AlertCops::timer);
    t.field("alerted", &AlertCops::alerted).field("currentNum", &AlertCops::currentNum);
    t.op("Alert", &AlertCops::Alert);
}

REGISTER_COMPONENT(AutoWaves) {
    t.field("myText", &AutoWaves::myText).field("delay", &AutoWaves::delay).field("wait", &AutoWaves::wait);
    t.field("alerted", &AutoWaves::alerted);
    t.op("NextWave", &AutoWaves::NextWave);
}

namespace {
void show(const Handle<TextMesh>& text, const std::string& s) {
    if (TextMesh* t = text.get()) t->text = s;
}
}  // namespace

void AlertCops::Start() {
    show(myText, "");
    alerted = false;
    // Must come before timer, which builds on it. Started at 10 s with wait 0.6 and delay 3, the
    // count shows from 10.6 and the alert is due at 13.6.
    wait = Time::time() + wait;
    timer = wait + delay;
}

void AlertCops::Update() {
    const float now = Time::time();
    if (now < wait) return;
    if (myText) {
        if (alerted) {
            show(myText, "");
        } else {
            // On the first frame past the wait, float rounding can leave a hair over the whole
            // count: never show more than the count itself.
            const int n = std::min(static_cast<int>(std::ceil(timer - now)), static_cast<int>(std::ceil(delay)));
            if (n <= 0) show(myText, "GO!");
            else PlaySound(n);
        }
    }
    // Outside the text block, so the alert still comes when there is no text to count on.
    if (now > timer && !alerted) Alert();
}

void AlertCops::PlaySound(int num) {
    // Update calls this every frame; the last number is remembered so that each one beeps once.
    if (num == currentNum) return;
    currentNum = num;
    show(myText, std::to_string(num));
    if (SoundManager* sound = SoundManager::Instance.get(); sound && myClip) sound->PlaySingle(myClip);
}

void AlertCops::Alert() {
    // Both the timer and the message can end up here, and the police must be alerted once.
    if (alerted) return;
    alerted = true;
    if (GameManager* gm = GameManager::Instance.get()) gm->AlertCops();
    Destroy(gameObject());
}

void AutoWaves::Start() {
    show(myText, "");
    wait = Time::time() + delay;
}

void AutoWaves::Update() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm || !gm->cops) return;
    if (gm->gameOver) {
        show(myText, "");
        return;
    }
    const float now = Time::time();
    if (!alerted) {
        alerted = true;
        // Replaces the time set in Start, so the first interval counts from the alert: cops seen
        // at 20 s with delay 15 gives the first raise at 35.
        wait = now + delay;
    }
    if (now >= wait) NextWave();
}

void AutoWaves::NextWave() {
    if (GameManager* gm = GameManager::Instance.get()) gm->WaveUp();
    // Counted from now and not from the old wait, so a wave called by message also restarts the
    // interval.
    wait = Time::time() + delay;
}
