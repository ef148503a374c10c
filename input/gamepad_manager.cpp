/*
 * Holds the action sets of two players and the pads they read, in a single component that survives
 * scene changes. Awake builds the sets, and each Update ties the first reported pad to player 1's
 * set and the second to player 2's. The pad queries go through slot, so a missing pad or a bad
 * player index reads as not pressed or 0. Loading, saving and resetting bindings concern player
 * 1's set alone.
 */
#include "engine/render/screen.h"
#include "engine/core/log.h"
#include "engine/core/register.h"
#include "input/GamepadManager.h"
#include "input/saved_bindings.h"

eng::Handle<GamepadManager> GamepadManager::Instance;

REGISTER_COMPONENT(GamepadManager) {
    t.field("treshold", &GamepadManager::treshold);
    t.field("clickDelay", &GamepadManager::clickDelay);
    t.field("minFingerDistance", &GamepadManager::minFingerDistance);
    t.field("p2Shooter", &GamepadManager::p2Shooter);
    t.op("LoadBindings", &GamepadManager::LoadBindings);
    t.op("SaveBindings", &GamepadManager::SaveBindings);
    t.op("ResetBindings", &GamepadManager::ResetBindings);
    t.op("setMultiplay", &GamepadManager::setMultiplay);
}

void GamepadManager::Awake() {
    // A second manager removes its own object and leaves before building any sets, so the first
    // one keeps its sets and pads.
    if (Instance && Instance.get() != this) {
        eng::Destroy(gameObject());
        return;
    }
    Instance = this;
    eng::DontDestroyOnLoad(transform()->root()->gameObject());

    // Defaults must be in place before loading, because PlayerActionSet::Load leaves the set as it
    // was when it refuses a text.
    kontrollerit[0] = Kontrollit::PlayerActions::CreateWithDefaultBindings();
    LoadBindings();
    kontrollerit[1] = std::make_unique<Kontrollit::PlayerActions>();
    // A thumb must travel a fifth of the screen height to count as a swipe or a tilt.
    int h = eng::Screen::height();
    // A height of 1080 gives 216. Below 100 the distance stays at 20, the same as 100 / 5, so it
    // never shrinks towards zero.
    minFingerDistance = h < 100 ? 20 : h / 5;
    RefreshDevices();
}

void GamepadManager::OnDestroy() {
    // Only the registered manager clears the handle; a duplicate being destroyed must leave it
    // alone.
    if (Instance.get() == this) Instance.reset();
}

void GamepadManager::Update() { RefreshDevices(); }

void GamepadManager::RefreshDevices() {
    // The slots hold what the device layer reports now. A slot past the count is emptied, so
    // a pad that was unplugged stops answering for its player and its glyphs go with it.
    int n = getDeviceCount();
    for (int i = 0; i < kSlots; ++i) devices[i] = i < n ? eng::Gamepads::at(i) : nullptr;
    inputDevice = devices[0];
    // Cheap to repeat each frame: setDevice returns early for the same pad id and so keeps the
    // axis history that listening needs.
    if (kontrollerit[0]) kontrollerit[0]->setDevice(devices[0]);
    if (kontrollerit[1]) kontrollerit[1]->setDevice(devices[1]);
}

int GamepadManager::getDeviceCount() const { return eng::Gamepads::count(); }

eng::Gamepad* GamepadManager::slot(int playerIndex) const {
    return playerIndex >= 0 && playerIndex < kSlots ? devices[playerIndex] : nullptr;
}

input::PlayerAction* GamepadManager::playerAction(int actionIndex) const {
    const auto& set = kontrollerit[0];
    // Null covers both a set not yet built and an index out of range, so callers must check the
    // result.
    if (!set || actionIndex < 0 || actionIndex >= set->actionCount()) return nullptr;
    return set->actions()[actionIndex];
}

bool GamepadManager::padPressed(int playerIndex, eng::GamepadButton b) const {
    eng::Gamepad* pad = slot(playerIndex);
    return pad && pad->pressed(b);
}

bool GamepadManager::padHeld(int playerIndex, eng::GamepadButton b) const {
    eng::Gamepad* pad = slot(playerIndex);
    return pad && pad->held(b);
}

float GamepadManager::padAxis(int playerIndex, eng::GamepadAxis a) const {
    eng::Gamepad* pad = slot(playerIndex);
    return pad ? pad->axis(a) : 0.0f;
}

void GamepadManager::DebugBindings() const {
    if (!kontrollerit[0]) return;
    const auto& actions = kontrollerit[0]->actions();
    for (size_t i = 0; i < actions.size(); ++i) eng::Debug::Log(i, " - ", actions[i]->name());
}

void GamepadManager::LoadBindings() {
    if (kontrollerit[0]) input::LoadSavedBindings(*kontrollerit[0]);
}

void GamepadManager::SaveBindings() {
    if (kontrollerit[0]) input::SaveBindings(*kontrollerit[0]);
}

void GamepadManager::ResetBindings() {
    if (kontrollerit[0]) kontrollerit[0]->Reset();
    // Saved at once, so the stored bindings do not bring the old controls back at the next load.
    SaveBindings();
}
