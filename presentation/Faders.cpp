/*
 * Runs fades, scale reveals and typed text from the game clock. FadeSprite and AnimateScale fix
 * their deadlines in Awake and compare them with the clock in Update, so the waiting counts from
 * Awake and not from a later switch-on. FadeInOut instead steps its alpha while drawing, and
 * Typing works out its text from the clock alone. FadeSprite leaves the fade itself to a tween and
 * only watches for the end.
 */
#include "presentation/Faders.h"

#include <algorithm>
#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/gui/gui.h"
#include "engine/render/codecs.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/tween/tween.h"
#include "game/GameManager.h"

using namespace eng;

REGISTER_COMPONENT(FadeInOut) {
    t.field("fadeOutTexture", &FadeInOut::fadeOutTexture);
    t.field("fadeSpeed", &FadeInOut::fadeSpeed);
    t.field("drawDepth", &FadeInOut::drawDepth);
    t.op("fadeIn", &FadeInOut::fadeIn);
    t.op("fadeOut", &FadeInOut::fadeOut);
}

REGISTER_COMPONENT(FadeSprite) {
    t.field("mySprite", &FadeSprite::mySprite);
    t.field("startDelay", &FadeSprite::startDelay);
    t.field("duration", &FadeSprite::duration);
    t.field("hideIfPaused", &FadeSprite::hideIfPaused);
    t.op("StartFadeIn", &FadeSprite::StartFadeIn);
}

REGISTER_COMPONENT(AnimateScale) {
    t.field("rendi", &AnimateScale::rendi);
    t.field("startDelay", &AnimateScale::startDelay);
    t.field("fadeDelay", &AnimateScale::fadeDelay);
    t.field("lifespan", &AnimateScale::lifespan);
    t.field("startScale", &AnimateScale::startScale);
    t.field("endScale", &AnimateScale::endScale);
    t.field("speed", &AnimateScale::speed);
    t.field("scaling", &AnimateScale::scaling);
    t.field("fade", &AnimateScale::fade);
    t.field("fadeSpeed", &AnimateScale::fadeSpeed);
    t.op("FadeOut", &AnimateScale::FadeOut);
    t.op("Scaling", &AnimateScale::Scaling);
    t.op("Remove", &AnimateScale::Remove);
}

REGISTER_COMPONENT(Typing) {
    t.field("text", &Typing::text);
    t.field("speed", &Typing::speed);
    t.field("tm1", &Typing::tm1);
    t.field("tm2", &Typing::tm2);
}

REGISTER_COMPONENT(quadPlay) {}
REGISTER_COMPONENT(particleColorChanger) {}

namespace {

// The sprite found is stored in the handle, so the Update methods can read the handle directly
// after Awake. The result is null when there is no sprite at all.
SpriteRenderer* spriteOf(Handle<SpriteRenderer>& h, Component* self) {
    if (!h.get())
        if (auto* mine = self->GetComponent<SpriteRenderer>()) h = Handle<SpriteRenderer>(mine);
    return h.get();
}

bool paused() {
    GameManager* gm = GameManager::Instance.get();
    return gm && gm->getPauseStatus();
}

}  // namespace

void FadeInOut::Start() {
    alpha = 1;
    fadeDir = -1;
}

void FadeInOut::OnGUI() {
    // At speed 0.3 a full fade takes about 3.3 seconds. The step starts from the current alpha, so
    // turning round halfway causes no jump.
    alpha = std::clamp(alpha + fadeSpeed * fadeDir * Time::deltaTime(), 0.0f, 1.0f);
    const Color before = GUI::color;
    GUI::color = Color{before.r, before.g, before.b, alpha};
    const Rect whole{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    if (fadeOutTexture) GUI::DrawTexture(whole, fadeOutTexture);
    else GUI::DrawRect(whole, {0, 0, 0, 1});
    // GUI::color is shared by whatever else is drawn in the pass, so it must be put back.
    GUI::color = before;
}

void FadeSprite::Awake() {
    if (SpriteRenderer* s = spriteOf(mySprite, this)) s->color.a = 1;
    hideTime = Time::time() + startDelay + duration;
}

void FadeSprite::Start() {
    // This also lifts a full stop: at time scale 0 the game clock stands still and hideTime would
    // never be reached.
    if (Time::timeScale() < 1) Time::setTimeScale(1);
    StartFadeIn();
}

// Runs the sprite's alpha down to 0, whatever the name suggests. The lambdas keep a bare pointer,
// so the tween must not outlive the sprite.
void FadeSprite::StartFadeIn() {
    Tweens::Init();
    SpriteRenderer* s = spriteOf(mySprite, this);
    if (!s) return;
    Tweens::To([s] { return s->color.a; }, [s](float a) { s->color.a = a; }, 0.0f, duration)
        .SetDelay(startDelay)
        .SetTarget(s);
}

void FadeSprite::Update() {
    if (hideIfPaused && paused())
        if (SpriteRenderer* s = mySprite.get()) s->setEnabled(false);
    if (Time::time() > hideTime) gameObject()->SetActive(false);
}

void AnimateScale::Awake() {
    if (SpriteRenderer* s = spriteOf(rendi, this)) s->setEnabled(false);
    // The deadlines build on one another: with the defaults they fall 2, 4 and 9 seconds after
    // Awake. The fade delay counts toward removal even when `fade` is off.
    readyTime = Time::time() + startDelay;
    fadeStartTime = readyTime + fadeDelay;
    removeTime = fadeStartTime + lifespan;
    transform()->setLocalScale({startScale, startScale, startScale});
    wantedScale = {endScale, endScale, endScale};
}

void AnimateScale::Update() {
    const float now = Time::time();
    if (removed || now <= readyTime) return;
    SpriteRenderer* s = rendi.get();
    // Showing comes before the pause check below, so the sprite is hidden on paused frames and
    // comes back by itself afterwards.
    if (s) s->setEnabled(true);
    if (fade && now > fadeStartTime) FadeOut();
    if (scaling) Scaling();
    if (s && GameManager::Instance.get() && paused()) s->setEnabled(false);
    if (now > removeTime) Remove();
}

void AnimateScale::FadeOut() {
    if (SpriteRenderer* s = rendi.get()) s->color.a = Mathf::MoveTowards(s->color.a, 0, fadeSpeed * Time::deltaTime());
}

void AnimateScale::Scaling() {
    transform()->setLocalScale(MoveTowards(transform()->localScale(), wantedScale, speed * Time::deltaTime()));
}

void AnimateScale::Remove() {
    // Nothing here clears this flag, so switching the object on again does not replay the reveal.
    removed = true;
    gameObject()->SetActive(false);
    transform()->setLocalScale({startScale, startScale, startScale});
}

void Typing::Update() {
    // The count follows the clock itself and not the time since this object appeared: at speed
    // 0.5, 5 seconds give floor(2.5) = 2 characters. The lower bound matters because converting a
    // negative float to size_t is undefined.
    const size_t shown = std::min(text.size(), static_cast<size_t>(std::max(0.0f, std::floor(Time::time() * speed))));
    for (Handle<TextMesh>* h : {&tm1, &tm2})
        if (TextMesh* t = h->get()) t->text = text.substr(0, shown);
}
