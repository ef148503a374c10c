// Steady spins and the robbery spot's glow.
//
// RotateConstantly: turns about the chosen own axes at so many degrees a second of game time
//   (slowed by bullet time), still in the pause and in photo mode unless told otherwise.
// StartRotation: a start angle about its own Z axis that depends on when it starts.
// Highlight: while the watched robbery spot holds a bag, every renderer under the object
//   takes the glow material, swinging from yellow to red and back every `duration` seconds;
//   once the spot is free each gets its own material and colour back.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/render/material.h"

namespace eng {
class Renderer;
}
class MoneySpawnpoint;

class RotateConstantly : public eng::Component {
public:
    int spinni = 10, spinniY = 10, spinniZ = 10;
    bool x = false, y = true, z = false;
    bool ignoreGameManager = false;
    void Update() override;
};

class StartRotation : public eng::Component {
public:
    void Start() override;
};

class Highlight : public eng::Component {
public:
    eng::MaterialPtr highlightmat;   // a glow of its own when unset
    eng::Handle<MoneySpawnpoint> mySpawn;
    float duration = 1;
    eng::Color lerpedColor{1, 235.0f / 255, 4.0f / 255, 1};
    std::vector<eng::Handle<eng::Renderer>> children;
    std::vector<eng::MaterialPtr> origMats;
    // One entry per renderer: a renderer whose material has no "_Color" keeps an empty one.
    std::vector<std::optional<eng::Color>> origCols;
    int montako = 0;
    int i = 0;

    void Start() override;
    void Update() override;
    void HighlightMe();
    void Reset();

    static constexpr eng::Color kYellow{1, 235.0f / 255, 4.0f / 255, 1};
    static constexpr eng::Color kRed{1, 0, 0, 1};
};
