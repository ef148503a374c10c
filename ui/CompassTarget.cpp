/*
 * Leads the player to the current objective with a 3D arrow and a distance label, both copied from
 * templates in Awake. CheckMap runs on a repeating timer from Start; it picks currentTarget and
 * passes the target's name and position to the GameManager. Update either hides the copies or, on
 * the first running frame after a hide, lets AutoToggle place them at once, and then turns the
 * arrow. FixedUpdate glides the arrow towards a point near this object in the target's direction
 * and rewrites the label. currentTarget can be empty at any time, so its readers check it first.
 */
#include "ui/CompassTarget.h"

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "game/GameManager.h"
#include "game/MoneySpawnpoint.h"
#include "game/MyName.h"

using namespace eng;

REGISTER_COMPONENT(CompassTarget) {
    using C = CompassTarget;
    t.field("activated", &C::activated).field("kamera", &C::kamera).field("currentTarget", &C::currentTarget);
    t.field("moneyTarget", &C::moneyTarget).field("obuKohteeseen", &C::obuKohteeseen);
    t.field("tekstiKohteeseen", &C::tekstiKohteeseen).field("pointMeTarget", &C::pointMeTarget);
    t.field("distTarget", &C::distTarget).field("distTargetText", &C::distTargetText);
    t.field("suunta", &C::suunta).field("indikaattorinPaikka", &C::indikaattorinPaikka).field("worldUp", &C::worldUp);
    t.field("offset", &C::offset).field("textOffset", &C::textOffset).field("dist", &C::dist);
    t.field("toggle", &C::toggle).field("exitZone", &C::exitZone).field("exitZoneName", &C::exitZoneName);
    t.field("exits", &C::exits).field("autoToggleDone", &C::autoToggleDone);
    t.field("allBagsCollected", &C::allBagsCollected).field("targetName", &C::targetName).field("prefix", &C::prefix);
    // Start also names CheckMap by string in its InvokeRepeating call, so a rename has to be made
    // in both places.
    t.op("CheckMap", &C::CheckMap).op("UnPressed", &C::UnPressed).op("ShutDown", &C::ShutDown);
}

namespace {
// Far below the scene, so a copy that is switched on before AutoToggle has placed it stays out of
// sight.
const Vector3 kParking{0, -10000, 0};
constexpr float kCheckDelay = 1;
constexpr float kCheckPeriod = 0.9f;
// A squared distance, compared without a root: exits about 1000 m away or farther are never
// picked.
constexpr float kExitReachSqr = 999999;
constexpr float kGlideRate = 10;
const char* const kMoneyColour = "<color=#F2093EFF>";
const char* const kPlaceColour = "<color=#35A4C9FF>";

GameManager* round() { return GameManager::Instance.get(); }

// The whole metres of `d`, rounded down, and its direction scaled to `length`.
Vector3 scaled(Vector3 d, float length, float& metres) {
    // With d = (3, 0, 4) and length 2, metres becomes 5 and the result is (1.2, 0, 1.6). A vector
    // of almost no length gives zero, which avoids a division by zero when this object stands on
    // the target.
    const float m = d.magnitude();
    metres = std::floor(m);
    return m > 0.00001f ? d / m * length : Vector3();
}
}  // namespace

void CompassTarget::Awake() {
    if (GameObject* arrow = obuKohteeseen.get()) pointMeTarget = Instantiate(arrow);
    if (GameObject* label = tekstiKohteeseen.get()) {
        distTarget = Instantiate(label);
        TextMesh* text = distTarget->GetComponent<TextMesh>();
        if (!text) text = distTarget->GetComponentInChildren<TextMesh>();
        distTargetText = text;
        setLabel("");
    }
    // Hidden first; UnPressed below shows the copies again if the compass is already on.
    showCopies(false);
    // The exits are gathered once, here, replacing whatever the list held; TargetIsExit skips
    // those that have since gone.
    exits.clear();
    for (GameObject* e : GameObject::FindGameObjectsWithTag("Exit")) exits.emplace_back(e);
    UnPressed();
}

void CompassTarget::UnPressed() {
    GameManager* gm = round();
    activated = gm && gm->currentCompass;
    showCopies(activated);
    if (GameObject* arrow = pointMeTarget.get()) arrow->transform()->setPosition(kParking);
    placeLabel();
    setLabel("");
}

void CompassTarget::Start() {
    if (!kamera) kamera = Camera::main();
    if (GameObject* arrow = pointMeTarget.get()) arrow->transform()->setPosition(kParking);
    if (GameObject* zone = GameObject::Find("ExitZone")) {
        exitZone = zone;
        exitZoneName = zone->GetComponent<MyName>();
    }
    // Places the arrow without waiting for the first CheckMap, which comes a second later.
    AutoToggle();
    InvokeRepeating("CheckMap", kCheckDelay, kCheckPeriod);
}

// Direction 2 means the exit. Direction 1 means the goal once the car is populated and the money
// before that. Any other value leaves the current target as it was.
void CompassTarget::chooseTarget(const GameManager& gm) {
    if (gm.currentCompassDir == 2) TargetIsExit();
    else if (gm.currentCompassDir == 1) gm.playerCarPopulated ? TargetIsGoal() : TargetIsMoney();
}

void CompassTarget::CheckMap() {
    GameManager* gm = round();
    if (!gm) return;
    activated = gm->currentCompass;
    if (!activated) return;
    auto exitName = [&] {
        // Has to come before the name is read, because it may set exitZone.
        TargetIsExit();
        MyName* name = exitZoneName.get();
        gm->currentClosest = exitZone && name ? name->myName : std::string();
    };
    if (gm->currentCompassDir == 2) {
        exitName();
    } else if (gm->currentCompassDir == 1) {
        if (gm->AllBagsCollected()) {
            AllBagsCollected();
            exitName();
        } else {
            chooseTarget(*gm);
            MyName* name = moneyTarget ? moneyTarget->gameObject()->GetComponent<MyName>() : nullptr;
            gm->currentClosest = name ? name->myName : std::string();
        }
    }
    if (Transform* target = currentTarget.get()) gm->setCurrentTarget(target->position());
}

void CompassTarget::AllBagsCollected() {
    allBagsCollected = true;
    // With no exit to point at, the arrow would have nothing to show.
    if (!exitZone) showCopies(false);
}

void CompassTarget::TargetIsMoney() {
    prefix = kMoneyColour;
    // Once the bags are all in, a request for money leads to the exit, which also replaces the
    // colour prefix set above.
    if (allBagsCollected) {
        TargetIsExit();
        return;
    }
    GameManager* gm = round();
    if (!gm) return;
    const Vector3 me = transform()->position();
    const GameObject* nearest = nullptr;
    float best = 0;
    for (size_t i = 0; i < gm->robberyStartScript.size(); ++i) {
        const MoneySpawnpoint* spot = gm->robberyStartScript[i].get();
        // Spots that are gone or hold nothing are skipped. Squared distances give the same order
        // as real ones: 20 m beats 30 m as 400 beats 900.
        if (!spot || !spot->occupied) continue;
        const float d = (spot->transform()->position() - me).sqrMagnitude();
        if (!nearest || d < best) {
            nearest = spot->gameObject();
            best = d;
        }
    }
    // When no spot is occupied, the previous money target stays.
    if (nearest) moneyTarget = nearest->transform();
    if (gm->timerWorking) {
        moneyTarget.reset();
        currentTarget.reset();
    } else {
        currentTarget = moneyTarget;
    }
}

void CompassTarget::TargetIsGoal() {
    prefix = kPlaceColour;
    GameManager* gm = round();
    if (GameObject* goal = gm ? gm->heistGoal.get() : nullptr) currentTarget = goal->transform();
}

void CompassTarget::TargetIsExit() {
    prefix = kPlaceColour;
    const Vector3 me = transform()->position();
    GameObject* nearest = nullptr;
    float best = kExitReachSqr;
    for (const Handle<GameObject>& e : exits) {
        GameObject* exit = e.get();
        if (!exit) continue;
        const float d = (exit->transform()->position() - me).sqrMagnitude();
        if (d < best) {
            nearest = exit;
            best = d;
        }
    }
    // When no exit is in reach, the zone found earlier remains the target.
    if (nearest) exitZone = nearest;
    if (GameObject* zone = exitZone.get()) currentTarget = zone->transform();
}

void CompassTarget::Update() {
    GameManager* gm = round();
    // Before the car is populated, an empty moneyTarget keeps the compass hidden and AutoToggle
    // unreached; the timed CheckMap is what finds a new one and lets this go on.
    if (!gm || gm->gameOver || (!gm->playerCarPopulated && !moneyTarget)) {
        ShutDown();
        return;
    }
    if (gm->timerWorking || gm->getPauseStatus()) {
        ShutDown();
        return;
    }
    activated = gm->currentCompass;
    AutoToggle();
    Rotate();
}

void CompassTarget::ShutDown() {
    showCopies(false);
    // Makes the next running frame call AutoToggle in full, so the arrow reappears in place
    // instead of gliding from its old position.
    autoToggleDone = false;
}

void CompassTarget::AutoToggle() {
    GameManager* gm = round();
    if (!gm || autoToggleDone) return;
    autoToggleDone = true;
    chooseTarget(*gm);
    const Vector3 me = transform()->position();
    // Without a target the arrow keeps the heading it had.
    if (Transform* target = currentTarget.get()) suunta = target->position() - me;
    // From here suunta is no longer the full way to the target but a step of length `offset`, and
    // dist holds the whole metres.
    suunta = scaled(suunta, offset, dist);
    indikaattorinPaikka = me + suunta;
    if (GameObject* arrow = pointMeTarget.get()) arrow->transform()->setPosition(indikaattorinPaikka);
    placeLabel();
    gm->currentDistText = dist > 1 ? std::to_string(static_cast<int>(dist)) + "m" : std::string();
    showCopies(activated);
    setLabel("");
    if (!gm->getThirdPersonMode()) Rotate();
}

void CompassTarget::Rotate() {
    GameManager* gm = round();
    if (gm && gm->getThirdPersonMode()) return;
    if (Transform* target = currentTarget.get()) aimAt(target->position());
}

void CompassTarget::aimAt(Vector3 target) {
    Camera* cam = kamera.get();
    GameObject* arrow = pointMeTarget.get();
    if (!cam || !arrow) return;
    // The up vector runs from the arrow to the camera, so the arrow's upper side stays turned to
    // the viewer while it points at the target.
    worldUp = cam->transform()->position() - arrow->transform()->position();
    arrow->transform()->LookAt(target, worldUp);
}

void CompassTarget::FixedUpdate() {
    GameManager* gm = round();
    Transform* target = currentTarget.get();
    if (!gm || !activated || !target) return;
    const Vector3 me = transform()->position();
    suunta = scaled(target->position() - me, offset, dist);
    // dist is whole, so this means 2 m or more. Nearer than that the GameManager gets distance 1
    // and no text, while the label below still shows the metres.
    if (dist > 1) {
        gm->curDist = dist;
        gm->currentDistText = std::to_string(static_cast<int>(dist)) + "m";
    } else {
        gm->curDist = 1;
        gm->currentDistText.clear();
    }
    indikaattorinPaikka = me + suunta;
    if (GameObject* arrow = pointMeTarget.get()) {
        // The share of the remaining way covered per step: a 0.02 s step gives 0.2. The clamp
        // stops steps longer than 0.1 s from overshooting.
        const float t = Mathf::Clamp01(Time::fixedDeltaTime() * kGlideRate);
        arrow->transform()->setPosition(Vector3::Lerp(arrow->transform()->position(), indikaattorinPaikka, t));
    }
    placeLabel();
    targetName = gm->getTargetPlaceNameClean();
    setLabel(targetName + "\n" + std::to_string(static_cast<int>(dist)) + "m");
}

void CompassTarget::OnDisable() {
    if (GameObject* arrow = pointMeTarget.get()) Destroy(arrow);
    if (GameObject* label = distTarget.get()) Destroy(label);
}

Vector3 CompassTarget::getCurrentGoal() const {
    const Transform* target = currentTarget.get();
    return target ? target->position() : Vector3();
}

void CompassTarget::showCopies(bool on) {
    if (GameObject* arrow = pointMeTarget.get()) arrow->SetActive(on);
    if (GameObject* label = distTarget.get()) label->SetActive(on);
}

// Sets the label behind the arrow along its own heading, so call it after the arrow has moved.
void CompassTarget::placeLabel() {
    const GameObject* arrow = pointMeTarget.get();
    GameObject* label = distTarget.get();
    if (!arrow || !label) return;
    const Transform* a = arrow->transform();
    label->transform()->setPosition(a->position() - a->forward() * textOffset);
}

void CompassTarget::setLabel(const std::string& text) {
    if (TextMesh* label = distTargetText.get()) label->text = text;
}
