/*
 * Animates texts, textures and visibility with independent components that compare the game clock
 * with a stored time. The flicker effects step an index or draw a colour when that time has
 * passed, then set the next one. Random colours and the picture shuffle share one private random
 * stream. Because the clock is game time, the effects hold still while the time scale is zero.
 */
#include "ui/TextAnimations.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/render/codecs.h"
#include "game/GameManager.h"
#include "garage/UpgradeManager.h"
#include "ui/NaviManager.h"

using eng::Time;

REGISTER_COMPONENT(ColorizeText) {
    t.field("myText", &ColorizeText::myText);
    t.field("fadeColor", &ColorizeText::fadeColor);
    t.field("useFade", &ColorizeText::useFade);
    t.field("animate", &ColorizeText::animate);
    t.field("flickerRate", &ColorizeText::flickerRate);
    t.op("ColorRandom", &ColorizeText::ColorRandom);
    t.op("DoAnimate", &ColorizeText::DoAnimate);
}
REGISTER_COMPONENT(BlinkAfterCounter) {
    t.field("myText", &BlinkAfterCounter::myText);
    t.field("m_Colors", &BlinkAfterCounter::m_Colors);
    t.field("cacheCol", &BlinkAfterCounter::cacheCol);
    t.field("cacheLang", &BlinkAfterCounter::cacheLang);
    t.field("flickerRate", &BlinkAfterCounter::flickerRate);
}
REGISTER_COMPONENT(TextureAnimator) {
    t.field("m_Renderer", &TextureAnimator::m_Renderer);
    t.field("m_Textures", &TextureAnimator::m_Textures);
    t.field("flickerRate", &TextureAnimator::flickerRate);
    t.field("animateXTranslation", &TextureAnimator::animateXTranslation);
    t.field("animateYTranslation", &TextureAnimator::animateYTranslation);
    t.field("translationSpeed", &TextureAnimator::translationSpeed);
}
REGISTER_COMPONENT(TextureBlink) {
    t.field("myRend", &TextureBlink::myRend);
    t.field("myTex", &TextureBlink::myTex);
    t.field("powerfulItems", &TextureBlink::powerfulItems);
    t.field("blinkRate", &TextureBlink::blinkRate);
}
REGISTER_COMPONENT(Delayed) {
    t.field("delay", &Delayed::delay);
    t.field("myRends", &Delayed::myRends);
    t.field("myColl", &Delayed::myColl);
    t.field("isDone", &Delayed::isDone);
    t.op("HideMe", &Delayed::HideMe);
    t.op("ShowMe", &Delayed::ShowMe);
}

namespace {
// The colours of these effects come from a stream of their own: drawing them from the game's
// stream would change how the round around them plays out.
std::minstd_rand& effectStream() {
    static std::minstd_rand stream{std::random_device{}()};
    return stream;
}
float between(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(effectStream()); }

// "<color=#RRGGBBAA>text</color>", kept when unchanged so a steady label is not laid out again.
void writeColoured(eng::TextMesh* t, const std::string& colour, const std::string& text) {
    std::string s = "<color=" + colour + ">" + text + "</color>";
    if (t->text != s) t->text = std::move(s);
}
}  // namespace

// ---------------------------------------------------------------- ColorizeText

eng::Color ColorizeText::randomBright(float alpha) {
    // Saturation of at least 0.7 and brightness of at least 0.9 keep the random colours from
    // looking grey or dark.
    eng::Color c = eng::Color::HSVToRGB(between(0, 1), between(0.7f, 1), between(0.9f, 1));
    c.a = alpha;
    return c;
}

void ColorizeText::ColorRandom() { fadeColor = randomBright(between(0.7f, 1)); }

void ColorizeText::OnEnable() {
    fadeColor.a = 0;
    if (eng::TextMesh* t = myText.get()) t->color = fadeColor;
}

void ColorizeText::Update() {
    const float now = Time::time();
    if (animate && now > nextFlicker) {
        // The current alpha is handed back in, so a flicker in the middle of a fade does not
        // restart it.
        fadeColor = randomBright(fadeColor.a);
        nextFlicker = now + flickerRate;
    }
    // With useFade the alpha gains deltaTime per frame and is full after about one second; without
    // it the text is opaque at the first Update.
    fadeColor.a = useFade && fadeColor.a < 1 ? std::min(1.0f, fadeColor.a + Time::deltaTime()) : 1.0f;
    if (eng::TextMesh* t = myText.get()) t->color = fadeColor;
}

// ---------------------------------------------------------------- BlinkAfterCounter

void BlinkAfterCounter::Update() {
    const NaviManager* nm = NaviManager::Instance.get();
    eng::TextMesh* t = myText.get();
    // Waits while the counter animation runs, because the text cached below must be the final one.
    // A missing NaviManager counts as finished.
    if (!t || (nm && nm->getCounterAnimationStatus())) return;
    // The plain text is taken once. Reading it again later would pick up the colour tags written
    // below and nest them deeper on each pass. It also means that text put on the mesh afterwards
    // is overwritten.
    if (!cacheDone) {
        cacheLang = t->text;
        cacheDone = true;
    }
    const float now = Time::time();
    if (now > nextFlicker) {
        // Steps and wraps: three colours run 1, 2, 0, 1, since i starts at 0 and is advanced
        // before use. An empty list gives 0, which the next check rejects, and cacheCol stays.
        i = i + 1 >= static_cast<int>(m_Colors.size()) ? 0 : i + 1;
        if (i < static_cast<int>(m_Colors.size()) && !m_Colors[static_cast<size_t>(i)].empty())
            cacheCol = m_Colors[static_cast<size_t>(i)];
        nextFlicker = now + flickerRate;
    }
    writeColoured(t, cacheCol, cacheLang);
}

// ---------------------------------------------------------------- TextureAnimator

void TextureAnimator::Start() {
    if (!m_Renderer) m_Renderer = GetComponent<eng::Renderer>();
}

void TextureAnimator::Update() {
    eng::Renderer* r = m_Renderer.get();
    if (!r) return;
    const float now = Time::time();
    if (now > nextFlicker) {
        i = i + 1 >= static_cast<int>(m_Textures.size()) ? 0 : i + 1;
        // An empty list or an unset entry leaves the previous texture in place.
        if (!m_Textures.empty() && m_Textures[static_cast<size_t>(i)]) currentTexture = m_Textures[static_cast<size_t>(i)];
        nextFlicker = now + flickerRate;
    }
    eng::MaterialPtr m = r->material();
    if (!m) return;
    if (currentTexture && m->mainTexture() != currentTexture) m->setMainTexture(currentTexture);
    // Swings between -0.5 and 0.5; at the default speed of 20 a full swing takes about 0.31 s.
    const float sway = 0.5f * std::sin(now * translationSpeed);
    if (animateXTranslation) {
        offsetX = sway;
        if (animateYTranslation) offsetY = sway;
    } else if (animateYTranslation) {
        offsetY = sway;
    } else {
        // With both axes off the offset returns to zero. With one axis on, the other keeps its
        // last value.
        offsetX = offsetY = 0;
    }
    m->setMainTextureOffset({offsetX, offsetY});
}

// ---------------------------------------------------------------- TextureBlink

void TextureBlink::Start() {
    // Taken before Update can enlarge the quad, as the size to return to after a powerful card.
    initScale = transform()->localScale();
    const size_t n = myTex.size();
    // Swaps each place with a random one from itself to the end, which gives an even shuffle.
    // Writing p + 1 < n rather than p < n - 1 keeps an empty list from wrapping around the
    // unsigned size.
    for (size_t p = 0; p + 1 < n; ++p) std::swap(myTex[p], myTex[std::uniform_int_distribution<size_t>(p, n - 1)(effectStream())]);
}

void TextureBlink::Update() {
    eng::Renderer* r = myRend.get();
    // One picture or none has nothing to blink through.
    if (myTex.size() < 2 || !r) return;
    const float now = Time::time();
    // lastBlink holds the time of the next change, not of the last: a change at 10 s with rate
    // 0.17 sets it to 10.17. OnEnable zeroes it, so a re-enabled quad changes at once.
    if (now <= lastBlink) return;
    eng::MaterialPtr m = r->material();
    i = i + 1 >= static_cast<int>(myTex.size()) ? 0 : i + 1;
    if (m) m->setMainTexture(myTex[static_cast<size_t>(i)]);
    const UpgradeManager* um = UpgradeManager::Instance.get();
    const GameManager* gm = GameManager::Instance.get();
    const bool testLevel = gm && gm->isTestLevel();
    if (testLevel || !um || !um->getNextCardPowerStatus() || powerfulItems.empty()) {
        transform()->setLocalScale(initScale);
    } else {
        transform()->setLocalScale({2, 2, 2});
        // i was stepped for myTex, which may be longer. With i at 5 and three powerful pictures it
        // restarts at 0, and myTex continues from there too.
        if (i >= static_cast<int>(powerfulItems.size())) i = 0;
        if (m) m->setMainTexture(powerfulItems[static_cast<size_t>(i)]);
    }
    lastBlink = now + blinkRate;
}

// ---------------------------------------------------------------- Delayed

void Delayed::show(bool on) {
    // Renderers, collider and ready change together, so a hidden object cannot be hit through its
    // collider.
    for (const auto& r : myRends)
        if (r) r->setEnabled(on);
    if (myColl) myColl->setEnabled(on);
    ready = on;
}

void Delayed::HideMe() { show(false); }

void Delayed::ShowMe() {
    show(true);
    // Ends the countdown, so an early ShowMe is final for Update, and a HideMe after it lasts
    // until the object is enabled again.
    isDone = true;
}

void Delayed::OnEnable() {
    isDone = false;
    HideMe();
    // Scaling by the current time scale keeps the delay in real seconds if the speed holds: 2 s at
    // half speed is 1 s of game time. At scale zero the end time is now, so the next Update shows
    // the object.
    endTime = Time::time() + delay * Time::timeScale();
}

void Delayed::Update() {
    if (isDone || !gameObject()->activeInHierarchy()) return;
    currentTimeScale = std::clamp(Time::timeScale(), 0.1f, 1.0f);
    if (Time::time() >= endTime) ShowMe();
}
