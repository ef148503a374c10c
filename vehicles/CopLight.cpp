/*
 * Runs two kinds of light bar on shared helpers that find the two sprites' renderers and switch
 * them with their glows. copLight leaves the pulse to two endless tweens begun in Start, and its
 * Update only decides whether the bar is lit. PlayerCopLight computes both scales from the clock
 * in Update and goes dark at game over.
 */
#include "vehicles/CopLight.h"

#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween.h"
#include "game/GameManager.h"
#include "opponents/NPC.h"

using namespace eng;

REGISTER_COMPONENT(copLight) {
    t.field("blue", &copLight::blue);
    t.field("red", &copLight::red);
    t.field("scaling", &copLight::scaling);
}

REGISTER_COMPONENT(PlayerCopLight) {
    t.field("blue", &PlayerCopLight::blue);
    t.field("red", &PlayerCopLight::red);
    t.field("scaling", &PlayerCopLight::scaling);
    t.field("speed", &PlayerCopLight::speed);
}

namespace lightbar {

// The output handles are written only when both renderers are found, so a failed call leaves them
// as they were.
bool TakeRenderers(const Handle<GameObject>& blue, const Handle<GameObject>& red, Handle<Renderer>& blueRend,
                   Handle<Renderer>& redRend) {
    Renderer* b = blue.get() ? blue.get()->GetComponent<Renderer>() : nullptr;
    Renderer* r = red.get() ? red.get()->GetComponent<Renderer>() : nullptr;
    if (!b || !r) return false;
    blueRend = Handle<Renderer>(b);
    redRend = Handle<Renderer>(r);
    return true;
}

void SwitchSprites(Renderer* blue, Renderer* red, bool on) {
    for (Renderer* r : {blue, red}) {
        if (!r) continue;
        r->setEnabled(on);
        if (Light* glow = r->GetComponent<Light>()) glow->setEnabled(on);
    }
}

}  // namespace lightbar

void copLight::Start() {
    if (!lightbar::TakeRenderers(blue, red, blueRend, redRend)) {
        Destroy(this);
        return;
    }
    // The car's NPC is looked up on the root of the hierarchy; with none there, the bar counts as
    // awake.
    myNpc = Handle<NPC>(transform()->root()->GetComponent<NPC>());
    // Blue takes 0.23 s each way and red about 0.158 s (0.23 * 0.685), so the two drift in and out
    // of step.
    Tweens::Scale(blueRend.get()->transform(), scaling, duration).SetEase(Ease::OutSine).SetLoops(-1, LoopType::Yoyo).SetRealTime();
    Tweens::Scale(redRend.get()->transform(), scaling, duration * kRedShare)
        .SetEase(Ease::OutSine)
        .SetLoops(-1, LoopType::Yoyo)
        .SetRealTime();
}

void copLight::Update() {
    GameManager* gm = GameManager::Instance.get();
    NPC* npc = myNpc.get();
    Switchi(gm && gm->cops && !(npc && npc->sleeping));
}

void copLight::Switchi(bool paalla) { lightbar::SwitchSprites(blueRend.get(), redRend.get(), paalla); }

void PlayerCopLight::Start() {
    // The random share of speed keeps several cars from pulsing in unison.
    speed += Random::Range(-0.2f, 0.2f);
    if (!lightbar::TakeRenderers(blue, red, blueRend, redRend)) Destroy(this);
}

void PlayerCopLight::Update() {
    GameManager* gm = GameManager::Instance.get();
    if (gm && gm->isGameOver()) {
        Switchi(false);
        return;
    }
    Renderer* b = blueRend.get();
    Renderer* r = redRend.get();
    if (!b || !r) return;
    float t = speed * Time::time();
    // Each scale runs from 0 to scaling and back. With scaling 2 and speed 10 a full cycle takes 4
    // / 10 = 0.4 s, and red leads blue by a quarter of it: at t = 0 blue is 0 and red is 1.
    b->transform()->setLocalScale(Vector3::one() * Mathf::PingPong(t, scaling));
    r->transform()->setLocalScale(Vector3::one() * Mathf::PingPong(t + scaling * 0.5f, scaling));
}

void PlayerCopLight::Switchi(bool paalla) {
    if (blueRend.get() && redRend.get()) lightbar::SwitchSprites(blueRend.get(), redRend.get(), paalla);
}
