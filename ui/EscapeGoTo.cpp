/*
 * Leaves a scene on a key press or after a set delay. EscapeGoTo ignores input until its Invoke
 * runs Activate, then polls the pad and calls Go, which can also be called directly as an op. GoTo
 * needs no input and loads its scene from a coroutine.
 */
#include "ui/EscapeGoTo.h"

#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/data/settings.h"
#include "game/MySceneLoader.h"
#include "garage/UpgradeManager.h"
#include "input/GamepadManager.h"
#include "ui/NaviManager.h"

REGISTER_COMPONENT(EscapeGoTo) {
    t.field("whereTo", &EscapeGoTo::whereTo);
    t.field("delay", &EscapeGoTo::delay);
    t.field("goBack", &EscapeGoTo::goBack);
    t.field("startButtonAlso", &EscapeGoTo::startButtonAlso);
    t.op("Activate", &EscapeGoTo::Activate);
    t.op("Go", &EscapeGoTo::Go);
}

REGISTER_COMPONENT(GoTo) {
    t.field("whereTo", &GoTo::whereTo);
    t.field("delay", &GoTo::delay);
}

void EscapeGoTo::Awake() {
    deactivated = true;
    Invoke("Activate", delay);
}

void EscapeGoTo::Update() {
    GamepadManager* pads = GamepadManager::Instance.get();
    UpgradeManager* um = UpgradeManager::Instance.get();
    // A back key that closed a pop-up this frame or the last must not also leave the scene.
    if (um && um->PopupPhase()) lockedFrame_ = eng::Time::frameCount();
    // The lock outlasts the pop-up by one frame: last seen on frame 100, it still blocks 101 and
    // lets 102 through.
    if (deactivated || !pads || !um || eng::Time::frameCount() - lockedFrame_ <= 1) return;
    if (pads->Cancel() || (startButtonAlso && pads->StartButton())) Go();
}

void EscapeGoTo::Go() {
    if (!goBack) {
        MySceneLoader::LoadLevel(whereTo);
        return;
    }
    std::string target = eng::PlayerPrefs::GetString("PreviousLevel", "");
    // No usable stored name, or the shop itself, leads to the title instead.
    if (target.size() <= 1 || target == "shop") target = "title";
    if (NaviManager* nm = NaviManager::Instance.get()) nm->GoTo(target);
    else MySceneLoader::LoadLevel(target);
}

void GoTo::Start() {
    // The time scale is global, so a value left by the previous scene would carry over into this
    // one.
    if (eng::Time::timeScale() != 1) eng::Time::setTimeScale(1);
    StartCoroutine(jump());
}

eng::Routine GoTo::jump() {
    co_await eng::WaitForSeconds(delay);
    MySceneLoader::LoadLevel(whereTo);
}
