// The remapping screen: walks the player through the five actions, listening for a new
// control for each (Escape skips one), then saves the bindings, hands them to the live set
// and returns to "settings".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/render/text_mesh.h"
#include "input/PlayerActions.h"

namespace Kontrollit {

class RemapControl : public eng::Component {
public:
    std::unique_ptr<PlayerActions> remapped;
    std::vector<input::PlayerAction*> napit;
    std::vector<std::string> nimet;
    int actionCount = 0;
    int indeksi = 0;
    // Which binding of an action is replaced: 0 the first (keys by default), 1 the second
    // (pad controls by default). The options menu's remap buttons store their choice under
    // "bindingsKanava"; a stored 0 or 1 wins over scene data.
    int bindingsKanava = 1;
    bool valmis = false;
    eng::Handle<eng::TextMesh> ohje;
    eng::Handle<eng::TextMesh> ohjeBindings;
    std::string currentText;
    std::string saveData;
    float pressTreshold = 0.2f;
    int rotSpeed = 450;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void LoadBindings();
    void Luo();
    void Remap();
    void Seuraava();
    void SaveBindings();
    void ManualExit();
    void Exit();
    void ResetBindings();
    void Aloita() { Remap(); }
    void Tyhjenna();
    void Kuuntele() const;

private:
    input::PlayerAction* current() const;
    void listenOnPlayerOnePad();
    void show(eng::TextMesh* label, const std::string& text);
};

}  // namespace Kontrollit
