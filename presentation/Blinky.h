// Blinking on the game clock.
//
// Blinky: every renderer of the object and its children on and off together, `blinkOn`
// seconds shown and `blinkOff` hidden, starting hidden each time it is switched on (the red
// damage copy of the player's car blinks so).
// BlinkColor: while the watched car's damage cooldown runs, its paint flips between
// `tintCol` and its own colour; in the pause and after game over the paint is its own.
#pragma once

#include <vector>

#include "engine/core/gameobject.h"

namespace eng {
class Renderer;
}
class Hitpoints;

class Blinky : public eng::Component {
public:
    std::vector<eng::Handle<eng::Renderer>> visibleMeshes;
    float blinkOn = 0.7f;
    float blinkOff = 0.35f;
    float blinkRate = 0;
    float lastBlink = 0;
    bool renderOn = true;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void Blink(bool on);
};

class BlinkColor : public eng::Component {
public:
    eng::Handle<Hitpoints> hp;         // the car's, when scene data gives none
    eng::Handle<eng::Renderer> myRend;
    eng::Color origCol{1, 1, 1, 1};
    eng::Color tintCol{1, 0, 0, 1};
    float blinkOn = 0.15f;
    float blinkOff = 0.125f;
    float blinkRate = 0.15f;
    float lastBlink = 0;
    bool renderOn = false;
    bool doBlink = false;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void Blink(bool on);
};

namespace blinky {
// The player car's paint tint while its damage cooldown runs, on the car's root.
void AddDamageTint(eng::GameObject* car);
}  // namespace blinky
