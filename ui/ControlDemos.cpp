/*
 * Plays the control demonstrations from live input and words their captions from the current
 * bindings. TutoControls stores its resting pose in Start, then in Update chooses a wanted pose
 * from the pad and eases toward it. The turbo pieces follow a master object or answer a click, and
 * ControlCaption rebuilds its text whenever it is enabled. Input and binding names come from
 * GamepadManager; without it the car holds still and the captions show "N/A".
 */
#include "ui/ControlDemos.h"

#include "engine/core/mathf.h"
#include "engine/core/register.h"
#include "engine/core/time.h"
#include "game/MyUtils.h"
#include "input/GamepadManager.h"
#include "ui/LoadingSlideShow.h"

using eng::Quaternion;
using eng::Vector3;

REGISTER_COMPONENT(TutoControls) {
    t.field("normalTurn", &TutoControls::normalTurn);
    t.field("powerTurn", &TutoControls::powerTurn);
    t.field("speed", &TutoControls::speed);
    t.field("treshold", &TutoControls::treshold);
    t.field("peruutus", &TutoControls::peruutus);
}
REGISTER_COMPONENT(TutoTurboDebug) { t.field("master", &TutoTurboDebug::master); }
REGISTER_COMPONENT(TutoTurboParticle) {
    t.field("slideMaster", &TutoTurboParticle::slideMaster);
    t.field("myParticle", &TutoTurboParticle::myParticle);
    // The cast picks the overload that takes an int, since the name alone would be ambiguous.
    t.op("Click", static_cast<void (TutoTurboParticle::*)(int)>(&TutoTurboParticle::Click));
}
REGISTER_COMPONENT(ControlCaption) {
    t.field("myText", &ControlCaption::myText);
    t.field("title", &ControlCaption::title);
    t.field("action", &ControlCaption::action);
    t.field("pairedAction", &ControlCaption::pairedAction);
    t.field("summary", &ControlCaption::summary);
}

void TutoControls::Start() {
    eng::Transform* tr = transform();
    startPos = tr->position();
    // One unit against the object's own up axis, the place it backs off to while braking.
    backPos = startPos - tr->up();
    startRot = tr->rotation();
    wantedPos = startPos;
    wantedRot = startRot;
}

void TutoControls::Update() {
    GamepadManager* pads = GamepadManager::Instance.get();
    if (!pads) return;
    peruutus = pads->BrakeReverse() > 0;
    wantedPos = peruutus ? backPos : startPos;
    const float tilt = pads->Handbrake() ? powerTurn : normalTurn;
    // The axis flips in reverse, so the same steering leans the car the other way. Steering 0.5
    // gives 20 degrees with normalTurn, or 40 with the handbrake held.
    const Vector3 axis = peruutus ? Vector3{0, 0, 1} : Vector3{0, 0, -1};
    const float steering = pads->Steering();
    wantedRot = steering == 0 ? startRot : Quaternion::AngleAxis(steering * tilt, axis);
    // The share of the remaining way covered this frame, about 0.15 at 60 frames a second with
    // speed 9. The clamp keeps a long frame from overshooting.
    const float k = eng::Mathf::Clamp01(eng::Time::deltaTime() * speed);
    eng::Transform* tr = transform();
    tr->setRotation(Quaternion::Slerp(tr->rotation(), wantedRot, k));
    tr->setPosition(Vector3::Lerp(tr->position(), wantedPos, k));
}

void TutoTurboDebug::Update() {
    const eng::GameObject* m = master.get();
    if (!m) return;
    const eng::Transform* mt = m->transform();
    transform()->setRotation(mt->rotation());
    // Only x and y follow the master; z stays fixed at 3.
    wantedPos = {mt->position().x, mt->position().y, 3};
    transform()->setPosition(wantedPos);
}

void TutoTurboParticle::Click() { Click(1); }

// The argument is ignored, so both overloads behave alike.
void TutoTurboParticle::Click(int) {
    const LoadingSlideShow* show = slideMaster.get();
    if (show && show->current == kTurboSlide)
        if (eng::ParticleSystem* p = myParticle.get()) p->Play();
}

// Composing again here replaces an "N/A" caption if GamepadManager has appeared since OnEnable.
void ControlCaption::Start() { OnEnable(); }

void ControlCaption::OnEnable() {
    if (!myText) myText = GetComponent<eng::TextMesh>();
    if (eng::TextMesh* t = myText.get()) t->text = Caption();
}

std::string ControlCaption::Caption() const {
    const GamepadManager* pads = GamepadManager::Instance.get();
    // Joins both bindings of an action, leaving out a second one that is empty or "N/A".
    auto names = [&](int a) {
        if (!pads) return std::string("N/A");
        const std::string second = pads->getBindingName(a, 1);
        const std::string first = pads->getBindingName(a, 0);
        return second.empty() || second == "N/A" ? first : first + " / " + second;
    };
    if (summary) {
        auto first = [&](int a) { return pads ? pads->getBindingName(a, 0) : std::string("N/A"); };
        return MyUtils::ToUpper("STEER " + first(0) + " / " + first(1) + "   BRAKE " + first(2) + "   TURBO " +
                                first(3) + "   HANDBRAKE " + first(4));
    }
    std::string line = names(action);
    if (pairedAction >= 0) line += "  |  " + names(pairedAction);
    // Only the bindings are put in capitals; the colour tags and the title keep their case.
    return "<color=#E7FF00>" + title + "</color>\n" + MyUtils::ToUpper(line);
}
