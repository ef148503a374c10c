// Light bars. Both pulse two light sprites, blue and red, by scaling them up and down out of
// step; a point light on each sprite throws its colour on the ground around the car.
//
// copLight (police cars): lit while the police chase is on and the car is awake; the pulse
// runs on real time, so bullet time and the pause do not slow it.
// PlayerCopLight (garage cars with a light bar): pulses from the start until the round ends.
#pragma once

#include "engine/core/gameobject.h"

namespace eng {
class Renderer;
}
class NPC;

class copLight : public eng::Component {
public:
    eng::Handle<eng::GameObject> blue;
    eng::Handle<eng::GameObject> red;
    float scaling = 2;
    eng::Handle<eng::Renderer> blueRend;
    eng::Handle<eng::Renderer> redRend;
    float duration = 0.23f;   // one blue pulse half; red takes kRedShare of it
    eng::Handle<NPC> myNpc;

    static constexpr float kRedShare = 0.685161f;

    void Start() override;
    void Update() override;
    void Switchi(bool paalla);
};

class PlayerCopLight : public eng::Component {
public:
    eng::Handle<eng::GameObject> blue;
    eng::Handle<eng::GameObject> red;
    float scaling = 2;
    float speed = 10;
    eng::Handle<eng::Renderer> blueRend;
    eng::Handle<eng::Renderer> redRend;

    void Start() override;
    void Update() override;
    void Switchi(bool paalla);
};

namespace lightbar {
// Both sprites' renderers; false when a sprite or its renderer is missing.
bool TakeRenderers(const eng::Handle<eng::GameObject>& blue, const eng::Handle<eng::GameObject>& red,
                   eng::Handle<eng::Renderer>& blueRend, eng::Handle<eng::Renderer>& redRend);
// Both sprites' renderers and glows on or off.
void SwitchSprites(eng::Renderer* blue, eng::Renderer* red, bool on);
}  // namespace lightbar
