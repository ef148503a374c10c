/*
 * Two components flip something on and off with the same timer: Blink sets the state, stores how
 * long that state is to last in blinkRate and stamps lastBlink, and Update flips again once that
 * time has passed. Blinky switches renderers and runs whenever it is enabled; BlinkColor recolours
 * one material and runs only while Hitpoints reports damage prevented. AddDamageTint attaches the
 * second to a car.
 */
#include "presentation/Blinky.h"

#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/GameManager.h"
#include "vehicles/Hitpoints.h"

using namespace eng;

REGISTER_COMPONENT(Blinky) {
    t.field("blinkOn", &Blinky::blinkOn);
    t.field("blinkOff", &Blinky::blinkOff);
}

REGISTER_COMPONENT(BlinkColor) {
    t.field("hp", &BlinkColor::hp);
    t.field("myRend", &BlinkColor::myRend);
    t.field("tintCol", &BlinkColor::tintCol);
    t.field("blinkOn", &BlinkColor::blinkOn);
    t.field("blinkOff", &BlinkColor::blinkOff);
}

// The list is gathered once, so renderers added later do not blink. It must be filled before
// OnEnable, whose Blink(false) walks it to hide them.
void Blinky::Awake() {
    std::vector<Renderer*> found;
    gameObject()->GetComponentsInChildren(found, true);
    for (Renderer* r : found) visibleMeshes.emplace_back(r);
}

void Blinky::OnEnable() { Blink(false); }

void Blinky::Update() {
    if (Time::time() > lastBlink + blinkRate) Blink(!renderOn);
}

void Blinky::Blink(bool on) {
    renderOn = on;
    for (const Handle<Renderer>& h : visibleMeshes)
        if (Renderer* r = h.get()) r->setEnabled(on);
    blinkRate = on ? blinkOn : blinkOff;
    lastBlink = Time::time();
}

// The paint's own colour has to be read before the first tint; read later, it could store tintCol
// as the colour to return to.
void BlinkColor::Start() {
    if (!hp.get()) hp = Handle<Hitpoints>(transform()->root()->GetComponent<Hitpoints>());
    if (Renderer* r = myRend.get())
        if (MaterialPtr m = r->material()) origCol = m->color();
}

void BlinkColor::OnEnable() {
    doBlink = false;
    renderOn = false;
}

void BlinkColor::Update() {
    GameManager* gm = GameManager::Instance.get();
    Hitpoints* h = hp.get();
    const bool held = gm && (gm->isGameOver() || gm->getPauseStatus());
    if (h && h->DamagePrevented() && !held) {
        doBlink = true;
        // By default the tint holds for 0.15 s and the own colour for 0.125 s.
        if (Time::time() > lastBlink + blinkRate) Blink(!renderOn);
    } else if (doBlink || renderOn) {
        doBlink = false;
        Blink(false);
    }
}

void BlinkColor::Blink(bool on) {
    renderOn = on;
    if (Renderer* r = myRend.get())
        if (MaterialPtr m = r->material()) m->setColor(on ? tintCol : origCol);
    blinkRate = on ? blinkOn : blinkOff;
    lastBlink = Time::time();
}

namespace blinky {

void AddDamageTint(GameObject* car) {
    Transform* paint = car->transform()->Find("body/paint");
    Renderer* r = paint ? paint->gameObject()->GetComponent<Renderer>() : nullptr;
    if (!r) return;
    // hp stays empty here and is looked up by Start on the root; myRend must be set before Start
    // reads its colour.
    car->AddComponent<BlinkColor>()->myRend = Handle<Renderer>(r);
}

}  // namespace blinky
