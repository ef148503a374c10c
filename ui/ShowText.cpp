/*
 * Carries a floating text from being enabled to switching itself off. OnEnable draws the lifetime,
 * scatters the object and makes it tiny and transparent; Show supplies the string and lets Update
 * run the motion. Show also resets colour and flicker, so ColorRandom and ColorFlicker have to be
 * called after it.
 */
#include "ui/ShowText.h"

#include "engine/core/random.h"
#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/render/text_mesh.h"

namespace {
eng::Color randomBright(float alphaMin, float alphaMax) {
    return eng::Random::ColorHSV(0, 1, 0.7f, 1, 0.9f, 1, alphaMin, alphaMax);
}
}  // namespace

void ShowText::Awake() {
    // A template without its mesh named still shows on the mesh it carries.
    if (!myText) myText = gameObject()->GetComponentInChildren<eng::TextMesh>(true);
}

void ShowText::applyColor() {
    if (eng::TextMesh* mesh = myText.get()) mesh->color = fadeColor;
}

void ShowText::OnEnable() {
    lifespan = eng::Random::Range(1.0f, 2.2f);
    eng::Transform* t = transform();
    // Read before the two random shifts below, so that Empty can put the text back where it stood.
    initPos = t->localPosition();
    t->Translate(eng::Vector3::right() * eng::Random::Range(-spread, spread), true);
    t->Translate(eng::Vector3::forward() * eng::Random::Range(-spread, spread), true);
    t->setLocalScale({0.1f, 0.1f, 0.1f});
    fadeColor.a = 0;
    applyColor();
}

void ShowText::Update() {
    // An enabled text stays still and transparent, with its lifetime untouched, until Show is
    // called.
    if (!showing) return;
    float dt = eng::Time::deltaTime();
    lifespan -= dt;
    if (colorFlicker && eng::Time::time() > nextFlicker) {
        // Equal alpha limits keep the present alpha, so a flicker changes only the colour.
        fadeColor = randomBright(fadeColor.a, fadeColor.a);
        nextFlicker = eng::Time::time() + flickerRate;
    }
    fadeColor.a = 1;
    applyColor();
    eng::Transform* t = transform();
    t->Translate(eng::Vector3::up() * (dt * moveAnimSpeed));
    eng::Vector3 full{scaling, scaling, scaling};
    // Closes a share of the remaining gap: at dt 0.02 and speed 10 that is a fifth, so scale 0.1
    // becomes 0.28 on the way to 1.
    t->setLocalScale(useScaling ? eng::Vector3::Lerp(t->localScale(), full, dt * scaleAnimSpeed) : full);
    if (lifespan < 0) {
        // Cleared before the object goes inactive, so the next enabling waits for a new Show.
        showing = false;
        gameObject()->SetActive(false);
    }
}

void ShowText::Show(std::string teksti) {
    colorFlicker = false;
    fadeColor = {1, 1, 1, 1};
    showing = true;
    myTeksti = std::move(teksti);
    if (eng::TextMesh* mesh = myText.get()) mesh->text = myTeksti;
}

// Sets the field alone; the mesh takes the colour at the next Update of a showing text.
void ShowText::ColorRandom() { fadeColor = randomBright(0.7f, 1); }

void ShowText::ColorFlicker() { colorFlicker = true; }

void ShowText::Empty() {
    if (eng::TextMesh* mesh = myText.get()) mesh->text.clear();
    transform()->setLocalPosition(initPos);
}

REGISTER_COMPONENT(ShowText) {
    t.field("myTeksti", &ShowText::myTeksti);
    t.field("myText", &ShowText::myText);
    t.field("spread", &ShowText::spread);
    t.field("scaleAnimSpeed", &ShowText::scaleAnimSpeed);
    t.field("scaling", &ShowText::scaling);
    t.field("moveAnimSpeed", &ShowText::moveAnimSpeed);
    t.field("lifespan", &ShowText::lifespan);
    t.field("fadeColor", &ShowText::fadeColor);
    t.field("useFade", &ShowText::useFade);
    t.field("useScaling", &ShowText::useScaling);
    t.field("colorFlicker", &ShowText::colorFlicker);
    t.field("flickerRate", &ShowText::flickerRate);
    t.op("Show", &ShowText::Show);
    t.op("ColorRandom", &ShowText::ColorRandom);
    t.op("ColorFlicker", &ShowText::ColorFlicker);
    t.op("Empty", &ShowText::Empty);
}
