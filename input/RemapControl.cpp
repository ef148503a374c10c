/*
 * Leads the player through the actions one by one and records a new control for each. OnEnable
 * creates a set separate from the live one, loads the saved bindings into it and starts listening;
 * Update notices when a listen has ended and calls Seuraava to advance. After the last action the
 * bindings are saved, and Exit has GamepadManager load them before the settings scene opens.
 */
#include "input/RemapControl.h"

#include "engine/core/register.h"
#include "engine/data/settings.h"
#include "engine/devices/input.h"
#include "game/MyDebug.h"
#include "game/MySceneLoader.h"
#include "game/MyUtils.h"
#include "input/GamepadManager.h"
#include "input/saved_bindings.h"

namespace Kontrollit {

REGISTER_COMPONENT_AS(RemapControl, "Kontrollit.RemapControl") {
    t.field("bindingsKanava", &RemapControl::bindingsKanava);
    t.field("ohje", &RemapControl::ohje);
    t.field("ohjeBindings", &RemapControl::ohjeBindings);
    t.field("pressTreshold", &RemapControl::pressTreshold);
    t.field("rotSpeed", &RemapControl::rotSpeed);
    t.op("Remap", &RemapControl::Remap);
    t.op("Seuraava", &RemapControl::Seuraava);
    t.op("SaveBindings", &RemapControl::SaveBindings);
    t.op("ManualExit", &RemapControl::ManualExit);
    t.op("Exit", &RemapControl::Exit);
    t.op("ResetBindings", &RemapControl::ResetBindings);
    t.op("Aloita", &RemapControl::Aloita);
    t.op("Tyhjenna", &RemapControl::Tyhjenna);
}

void RemapControl::OnEnable() {
    int stored = eng::PlayerPrefs::GetInt("bindingsKanava", -1);
    // Only the two binding positions are accepted; -1, the value for a setting never stored,
    // leaves the field as it was.
    if (stored == 0 || stored == 1) bindingsKanava = stored;
    remapped = PlayerActions::CreateWithDefaultBindings();
    LoadBindings();
    actionCount = remapped->actionCount();
    valmis = false;
    // Luo needs the finished set and must come before Remap, which finds its action through napit.
    Luo();
    listenOnPlayerOnePad();
    Remap();
}

// The screen listens on the pad the live set reads, which can change while it is open.
void RemapControl::listenOnPlayerOnePad() {
    GamepadManager* gm = GamepadManager::Instance.get();
    remapped->setDevice(gm ? gm->slot(0) : eng::Gamepads::at(0));
}

void RemapControl::OnDisable() {
    // These are plain pointers to the set's actions, so the list is emptied before the set goes.
    napit.clear();
    remapped.reset();
}

void RemapControl::LoadBindings() {
    if (remapped) input::LoadSavedBindings(*remapped, &saveData);
}

void RemapControl::Luo() {
    napit = remapped ? remapped->actions() : std::vector<input::PlayerAction*>{};
    nimet.clear();
    for (const input::PlayerAction* a : napit) nimet.push_back(a->name());
}

input::PlayerAction* RemapControl::current() const {
    return indeksi >= 0 && indeksi < static_cast<int>(napit.size()) ? napit[indeksi] : nullptr;
}

void RemapControl::Remap() {
    input::PlayerAction* a = current();
    if (!a) return;
    // Replaces the binding at the chosen position if there is one, otherwise adds to the action.
    // With bindingsKanava 1 and a single binding, the count of 1 fails the test and the new
    // control is added.
    if (bindingsKanava >= 0 && bindingsKanava < a->bindingCount()) a->ListenForBindingReplacing(bindingsKanava);
    else a->ListenForBinding();
}

void RemapControl::Update() {
    if (!remapped) return;
    listenOnPlayerOnePad();
    input::PlayerAction* a = current();
    if (eng::Input::GetKeyDown(eng::KeyCode::Escape) || !a || !a->IsListeningForBinding()) {
        if (valmis) ManualExit();
        else Seuraava();
    }
    // The calls above may have advanced indeksi or, on leaving, dropped the set, so both are read
    // again.
    if (!remapped) return;
    a = current();
    if (!valmis && a) {
        show(ohje.get(), "<color=#444444FF>Press button for</color>\n" + MyUtils::ToUpper(a->name()));
        currentText = a->bindingCount() > 1 ? a->bindings()[1].displayName() : "";
        show(ohjeBindings.get(), currentText);
    } else if (valmis) {
        show(ohje.get(), "Calibration done!");
        currentText.clear();
        show(ohjeBindings.get(), currentText);
    }
}

void RemapControl::show(eng::TextMesh* label, const std::string& text) {
    if (label) label->text = text;
}

void RemapControl::Seuraava() {
    // Must come before the increment, because current() refers to the next action afterwards.
    if (input::PlayerAction* a = current()) a->StopListeningForBinding();
    ++indeksi;
    if (indeksi < actionCount) {
        Remap();
        return;
    }
    // With five actions indeksi has just reached 5; putting it back to 4 keeps current() from
    // returning null.
    indeksi = actionCount - 1;
    SaveBindings();
    valmis = true;
    Invoke("Exit", 1.0f);
}

void RemapControl::SaveBindings() {
    if (remapped) saveData = input::SaveBindings(*remapped);
}

void RemapControl::ManualExit() {
    // Drops an Exit that Seuraava has scheduled, so it does not run a second time.
    CancelInvoke();
    show(ohje.get(), "Exit...");
    Exit();
}

void RemapControl::Exit() {
    // The manager reads the saved bindings, so a change made here has to be saved before this
    // point, as ResetBindings does.
    if (GamepadManager* gm = GamepadManager::Instance.get()) gm->LoadBindings();
    MyDebug::Log("EXIT...");
    MySceneLoader::LoadLevel("settings");
}

void RemapControl::ResetBindings() {
    if (!remapped) return;
    remapped->Reset();
    SaveBindings();
    ManualExit();
}

void RemapControl::Tyhjenna() {
    for (input::PlayerAction* a : napit) {
        // Position 1 goes first: removing 0 would shift the second binding down to 0, out of reach
        // of a later call for 1.
        a->RemoveBinding(1);
        a->RemoveBinding(0);
    }
}

void RemapControl::Kuuntele() const {
    for (size_t i = 0; i < napit.size(); ++i)
        MyDebug::Log("Nappi ", i, " is listening: ", napit[i]->IsListeningForBinding() ? "True" : "False");
}

}  // namespace Kontrollit
