/*
 * Moves the tutorial on as the player drives into its zones, and runs the continue button that
 * ends a pause. A trigger hands the controller either its own texts or a call for the next phase,
 * then destroys its object. The button stops the game clock when it is enabled, measures its wait
 * in real time, and on a click calls Pause(false) on the controller and switches itself off. The
 * small components at the end work with the stored tutorialDisabled flag or the compass, and
 * switch their own objects off.
 */
#include "ui/TutorialTrigger.h"

#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/data/settings.h"
#include "engine/devices/input.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "game/GameManager.h"
#include "game/MySceneLoader.h"
#include "input/GamepadManager.h"
#include "ui/Tutoriaali.h"

using namespace eng;

REGISTER_COMPONENT(TutorialTrigger) {
    t.field("triggered", &TutorialTrigger::triggered).field("spesificPhase", &TutorialTrigger::spesificPhase);
    t.field("myIndex", &TutorialTrigger::myIndex).field("myTitle", &TutorialTrigger::myTitle);
    t.field("mySubtitle", &TutorialTrigger::mySubtitle);
}

REGISTER_COMPONENT(TutorialButton) {
    t.field("delay", &TutorialButton::delay).field("minEndTime", &TutorialButton::minEndTime);
    t.field("myRends", &TutorialButton::myRends);
    t.op("Click", &TutorialButton::Click);
}

REGISTER_COMPONENT(TutorialCompletedCheck) {}
REGISTER_COMPONENT(TutorialDisable) {}
REGISTER_COMPONENT(TutorialDisableIfCompleted) {}

namespace {
bool tutorialSwitchedOff() { return PlayerPrefs::GetInt("tutorialDisabled", 0) == 1; }

bool tutorialDoneAndSwitchedOff() {
    GameManager* gm = GameManager::Instance.get();
    return gm && gm->getCompleteStatus("tutorial") && tutorialSwitchedOff();
}
}  // namespace

void TutorialTrigger::Awake() {
    if (Renderer* own = GetComponent<Renderer>()) own->setEnabled(false);
}

void TutorialTrigger::OnTriggerEnter(Collider* other) {
    Tutoriaali* tutorial = Tutoriaali::Instance.get();
    GameManager* gm = GameManager::Instance.get();
    if (triggered || !tutorial || !other || (gm && gm->gameOver) || tutorialDoneAndSwitchedOff()) return;
    // The collider may sit on a child of the player's car, so the root's tag counts as well as its
    // own.
    if (!other->gameObject()->CompareTag("Player") && !other->transform()->root()->gameObject()->CompareTag("Player"))
        return;
    // Set before the texts go out, so a second collider entering while this object still exists is
    // turned away by the first check.
    triggered = true;
    if (spesificPhase) tutorial->SetPhase(myTitle, mySubtitle);
    else tutorial->NextPhase();
    Destroy(gameObject());
}

void TutorialButton::showRenderers(bool on) {
    for (auto& r : myRends)
        if (Renderer* rend = r.get()) rend->setEnabled(on);
}

void TutorialButton::OnEnable() {
    showRenderers(false);
    // Real time is needed here: the next line sets the time scale to 0, and a wait in game time
    // would not run out.
    minEndTime = Time::realtimeSinceStartup() + delay;
    Time::setTimeScale(0);
}

void TutorialButton::Update() {
    if (Time::realtimeSinceStartup() < minEndTime) return;
    // The first renderer stands for the whole list, so the list is switched on once and not on
    // each frame.
    if (!myRends.empty() && myRends.front() && !myRends.front()->enabled()) showRenderers(true);
    GamepadManager* pads = GamepadManager::Instance.get();
    if (Input::GetButtonDown("Submit") || (pads && pads->Action1())) Click();
}

void TutorialButton::Click() {
    if (Tutoriaali* tutorial = Tutoriaali::Instance.get()) tutorial->Pause(false);
    showRenderers(false);
    gameObject()->SetActive(false);
}

// The only writer of the flag stores it as 0, so the tutorial runs whenever it is chosen.
void TutorialCompletedCheck::Awake() {
    PlayerPrefs::SetInt("tutorialDisabled", 0);
    gameObject()->SetActive(false);
}

void TutorialDisable::Start() {
    if (MySceneLoader::loadedLevelName() != "tutorial" || tutorialSwitchedOff()) return;
    if (GameManager* gm = GameManager::Instance.get()) {
        gm->Compass(true);
        gm->setCompassDir(1);
    }
    gameObject()->SetActive(false);
}

void TutorialDisableIfCompleted::Start() {
    if (tutorialDoneAndSwitchedOff()) gameObject()->SetActive(false);
}
