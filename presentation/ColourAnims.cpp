/*
 * Small looping animations of scale, colour and texture offset, each advanced by its component's
 * own Update. The clocks differ: Vilkutus, MaterialColorChange and SpriteColorAnimator follow game
 * time, ScalePingPong follows real time and so moves in a pause too, and Kohina counts frames.
 */
#include "presentation/ColourAnims.h"

#include <algorithm>

#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/GameManager.h"

using namespace eng;

REGISTER_COMPONENT(Vilkutus) {
    t.field("rendi", &Vilkutus::rendi);
    t.field("scaling", &Vilkutus::scaling);
    t.field("smoothTime", &Vilkutus::smoothTime);
}

REGISTER_COMPONENT(ScalePingPong) {
    t.field("kasvu", &ScalePingPong::kasvu);
    t.field("nopeus", &ScalePingPong::nopeus);
}

REGISTER_COMPONENT(MaterialColorChange) {
    t.field("colorStart", &MaterialColorChange::colorStart);
    t.field("colorEnd", &MaterialColorChange::colorEnd);
    t.field("duration", &MaterialColorChange::duration);
}

REGISTER_COMPONENT(SpriteColorAnimator) {
    t.field("m_SpriteRenderer", &SpriteColorAnimator::m_SpriteRenderer);
    t.field("m_Colors", &SpriteColorAnimator::m_Colors);
    t.field("flickerRate", &SpriteColorAnimator::flickerRate);
    t.op("Lista", &SpriteColorAnimator::Lista);
    t.op("JustRandom", &SpriteColorAnimator::JustRandom);
}

REGISTER_COMPONENT(Kohina) {
    t.field("rend", &Kohina::rend);
    t.field("slowness", &Kohina::slowness);
    t.field("step", &Kohina::step);
    t.field("horizontalLock", &Kohina::horizontalLock);
    t.field("verticalLock", &Kohina::verticalLock);
    t.field("random", &Kohina::random);
    t.field("x", &Kohina::x);
    t.field("y", &Kohina::y);
}

namespace {

// A handle that is already set wins. If the object has no such component the handle stays empty,
// which is why the Update methods test it before use.
template <class T>
void ownUnlessSet(Handle<T>& h, Component* self) {
    if (!h.get())
        if (T* mine = self->GetComponent<T>()) h = Handle<T>(mine);
}

}  // namespace

void Vilkutus::Start() { ownUnlessSet(rendi, this); }

void Vilkutus::Update() {
    Renderer* r = rendi.get();
    GameManager* gm = GameManager::Instance.get();
    // Returning before the scale is touched also keeps the restart below from showing the renderer
    // again while the game is over.
    if (gm && gm->gameOver) {
        if (r) r->setEnabled(false);
        return;
    }
    const Vector3 goal{scaling, scaling, scaling};
    Vector3 s = SmoothDamp(transform()->localScale(), goal, velocity, smoothTime, Mathf::Infinity, Time::deltaTime());
    // SmoothDamp only creeps toward its goal, so arrival is a squared distance under 1e-10, about
    // 0.00001 in length.
    if ((s - goal).sqrMagnitude() < 1e-10f) {
        // Round again: a small ring, shown afresh.
        if (r) r->setEnabled(false);
        s = {0.1f, 0.1f, 0.1f};
        if (r) r->setEnabled(true);
    }
    transform()->setLocalScale(s);
}

void ScalePingPong::Update() {
    // The cosine is mapped to 0..1, and nopeus is cycles per second. With kasvu 0.2 the scale
    // swings between 1.2 and 1.0; at nopeus 0.5 one full swing takes 2 s.
    weight = 0.5f + 0.5f * Mathf::Cos(Time::realtimeSinceStartup() * nopeus * 2 * Mathf::PI);
    const float s = 1 + weight * kasvu;
    animatedScale = {s, s, s};
    transform()->setLocalScale(animatedScale);
}

void MaterialColorChange::Start() { ownUnlessSet(rend, this); }

void MaterialColorChange::Update() {
    Renderer* r = rend.get();
    // A duration of zero would divide by zero below.
    if (!r || duration <= 0) return;
    // With duration 2, t is 1 at 2 s, 0.5 at 3 s on the way back and 0 at 4 s.
    const float t = Mathf::PingPong(Time::time(), duration) / duration;
    r->material()->setColor(Color::Lerp(colorStart, colorEnd, t));
}

void SpriteColorAnimator::Start() { ownUnlessSet(m_SpriteRenderer, this); }

void SpriteColorAnimator::Update() {
    if (Time::time() > nextFlicker) Lista();
    // Written every frame, so a colour set by JustRandom shows from the next Update that does not
    // call Lista, until Lista picks another.
    if (SpriteRenderer* s = m_SpriteRenderer.get()) s->color = fadeColor;
}

void SpriteColorAnimator::Lista() {
    if (!m_Colors.empty()) {
        // Steps first and then reads, wrapping at the end: with three colours, entry 2 is followed
        // by entry 0.
        i = (i + 1) % static_cast<int>(m_Colors.size());
        fadeColor = m_Colors[i];
    }
    nextFlicker = Time::time() + flickerRate;
}

void SpriteColorAnimator::JustRandom() { fadeColor = Random::ColorHSV(0, 1, 0.7f, 1, 0.9f, 1, 1, 1); }

void Kohina::Start() { ownUnlessSet(rend, this); }

void Kohina::Update() {
    // With slowness 3 the index runs 1, 2, 0 and the offset moves every third frame; at 1 or less
    // it moves every frame.
    index = slowness > 0 ? (index + 1) % slowness : 0;
    if (index != 0) return;
    if (random) {
        const float clock = Time::realtimeSinceStartup();
        // The spread grows with the clock: a step of 0.1 gives -5 to 5 after 50 s.
        if (!horizontalLock) x = Random::Range(-step, step) * clock;
        if (!verticalLock) y = Random::Range(-step, step) * clock;
    } else {
        // Keeps the scroll moving: a step of 0 would stand still, and 1 would shift a repeating
        // texture by a whole tile, which looks the same.
        step = std::clamp(step, 0.01f, 0.99f);
        if (!horizontalLock) x += step;
        if (!verticalLock) y += step;
    }
    if (Renderer* r = rend.get()) r->material()->setMainTextureOffset({x, y});
}
