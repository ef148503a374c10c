/*
 * Turns objects and makes a robbery spot glow. The spins need no set-up: one adds a small turn
 * each frame, the other a single turn at Start. Highlight first records its renderers, their
 * materials and their colours in three lists that share one index; after that Update picks
 * HighlightMe or Reset every frame by the state of the spot. HighlightMe relies on Start having
 * provided a glow material.
 */
#include "presentation/Rotation.h"

#include "engine/core/mathf.h"
#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/render/codecs.h"
#include "engine/render/renderer.h"
#include "game/GameManager.h"
#include "game/MoneySpawnpoint.h"

using namespace eng;

REGISTER_COMPONENT(RotateConstantly) {
    t.field("spinni", &RotateConstantly::spinni);
    t.field("spinniY", &RotateConstantly::spinniY);
    t.field("spinniZ", &RotateConstantly::spinniZ);
    t.field("x", &RotateConstantly::x);
    t.field("y", &RotateConstantly::y);
    t.field("z", &RotateConstantly::z);
    t.field("ignoreGameManager", &RotateConstantly::ignoreGameManager);
}

REGISTER_COMPONENT(StartRotation) {}

REGISTER_COMPONENT(Highlight) {
    t.field("highlightmat", &Highlight::highlightmat);
    t.field("mySpawn", &Highlight::mySpawn);
    t.field("duration", &Highlight::duration);
    t.field("lerpedColor", &Highlight::lerpedColor);
    t.op("Reset", &Highlight::Reset);
}

void RotateConstantly::Update() {
    // Without a game manager there is no pause to respect, and the object keeps turning.
    if (!ignoreGameManager)
        if (GameManager* gm = GameManager::Instance.get(); gm && (gm->isPaused || gm->photoModeOn)) return;
    const float dt = Time::deltaTime();
    // Scaling by the frame's time keeps the speed independent of the frame rate: 10 degrees a
    // second over 0.02 seconds is 0.2 degrees.
    if (x) transform()->Rotate(Vector3::right(), spinni * dt);
    if (y) transform()->Rotate(Vector3::up(), spinniY * dt);
    if (z) transform()->Rotate(Vector3::forward(), spinniZ * dt);
}

// The seconds of game time are used as degrees: an object starting at 90 seconds is turned by 90.
// Objects that start in the same frame get the same angle.
void StartRotation::Start() { transform()->Rotate(Vector3::forward(), Time::time()); }

void Highlight::Start() {
    if (!highlightmat) {
        highlightmat = std::make_shared<Material>("Glow", Shading::Unlit);
        highlightmat->setColor(kYellow);
    }
    // If no parent has a spot either, the handle stays empty and Update keeps to Reset.
    if (!mySpawn.get())
        if (auto* spot = GetComponentInParent<MoneySpawnpoint>()) mySpawn = Handle<MoneySpawnpoint>(spot);
    std::vector<Renderer*> found;
    gameObject()->GetComponentsInChildren(found, true);
    for (Renderer* r : found) {
        children.emplace_back(r);
        MaterialPtr m = r->sharedMaterial();
        origMats.push_back(m);
        // An entry is added even when there is no colour to keep, or the lists would fall out of
        // step and Reset would give renderers the wrong material.
        origCols.push_back(m && m->HasProperty("_Color") ? std::optional<Color>(m->color()) : std::nullopt);
    }
    montako = static_cast<int>(children.size());
}

void Highlight::Update() {
    MoneySpawnpoint* spot = mySpawn.get();
    if (spot && spot->occupied) HighlightMe();
    else Reset();
}

void Highlight::HighlightMe() {
    // With a duration of 2 the colour is yellow at 0 seconds, halfway at 1, red at 2 and yellow
    // again at 4. A duration of 0 holds it at yellow instead of dividing by zero.
    const float t = duration > 0 ? Mathf::PingPong(Time::time(), duration) / duration : 0;
    lerpedColor = Color::Lerp(kYellow, kRed, t);
    highlightmat->setColor(lerpedColor);
    // All the renderers share the one glow material, so the single setColor above recolours them
    // together.
    for (const Handle<Renderer>& h : children)
        if (Renderer* r = h.get(); r && r->sharedMaterial() != highlightmat) r->setSharedMaterial(highlightmat);
}

// Each renderer gets back what it had, by its own index.
void Highlight::Reset() {
    for (i = 0; i < montako; ++i) {
        Renderer* r = children[static_cast<size_t>(i)].get();
        const MaterialPtr& own = origMats[static_cast<size_t>(i)];
        // While the spot stays free this skips the renderers already restored, so the saved colour
        // is written back just once, when the glow comes off.
        if (!r || r->sharedMaterial() == own) continue;
        r->setSharedMaterial(own);
        if (own && origCols[static_cast<size_t>(i)]) own->setColor(*origCols[static_cast<size_t>(i)]);
    }
}
