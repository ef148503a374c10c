// Frame-driven pulses and colour cycles for scenery and signs. Game clock unless said.
//
// Vilkutus: grows toward `scaling` and starts again from 0.1, like a pulse ring; dark at game
//   over.
// ScalePingPong: breathes between scale 1 and 1 + `kasvu`, `nopeus` times a second, on real
//   time (also in the pause).
// MaterialColorChange: the colour swings from `colorStart` to `colorEnd` and back.
// SpriteColorAnimator: the sprite steps through `m_Colors` every `flickerRate` seconds,
//   starting at entry 1.
// Kohina: a noise texture jumps to a new offset every `slowness` frames.
#pragma once

#include <vector>

#include "engine/core/gameobject.h"

namespace eng {
class Renderer;
class SpriteRenderer;
}

class Vilkutus : public eng::Component {
public:
    eng::Handle<eng::Renderer> rendi;   // its own when unset
    float scaling = 12;
    float smoothTime = 0.08f;
    eng::Vector3 velocity;
    void Start() override;
    void Update() override;
};

class ScalePingPong : public eng::Component {
public:
    float kasvu = 0.2f;
    float nopeus = 1.5f;
    float weight = 0;
    eng::Vector3 animatedScale{1, 1, 1};
    void Update() override;
};

class MaterialColorChange : public eng::Component {
public:
    eng::Color colorStart{1, 0, 0, 1};
    eng::Color colorEnd{0, 1, 0, 1};
    float duration = 1;
    eng::Handle<eng::Renderer> rend;
    void Start() override;
    void Update() override;
};

class SpriteColorAnimator : public eng::Component {
public:
    eng::Handle<eng::SpriteRenderer> m_SpriteRenderer;   // its own when unset
    std::vector<eng::Color> m_Colors;
    int i = 0;
    float nextFlicker = 0;
    float flickerRate = 0.09f;
    eng::Color fadeColor{1, 1, 1, 1};
    void Start() override;
    void Update() override;
    void Lista();
    void JustRandom();
};

class Kohina : public eng::Component {
public:
    eng::Handle<eng::Renderer> rend;   // its own when unset
    int index = 0;
    int slowness = 1;
    float step = 100;
    bool horizontalLock = false;
    bool verticalLock = false;
    bool random = true;
    float x = 0, y = 0;
    void Start() override;
    void Update() override;
};
