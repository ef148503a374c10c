// Endless decorative motion handed to the tween module when an object starts: movement along
// one axis, rotation, scale, colour and texture scrolling, each with the easing curve and
// loop kind scene data gives. AnimRandomizer spreads the timing of a group of movers and
// rotators so that copies do not move in step; AnimScaleCmd pulses once on demand.
#pragma once

#include <vector>

#include "engine/core/gameobject.h"
#include "engine/tween/ease.h"

namespace eng {
class Renderer;
}

class AnimColor : public eng::Component {
public:
    eng::Handle<eng::Renderer> rendi;   // its own when unset
    float duration = 5;
    eng::Color startColor{0, 1, 0, 1};
    eng::Color toColor{1, 0, 0, 1};
    eng::Ease myEase = eng::Ease::Linear;
    eng::LoopType myLoop = eng::LoopType::Restart;
    void Start() override;
};

class AnimMover : public eng::Component {
public:
    enum class MovementAxis { X = 0, Y = 1, Z = 2 };
    MovementAxis chosenAxis = MovementAxis::X;
    float targetCoordinate = 0;
    float duration = 8;
    eng::Ease myEase = eng::Ease::Linear;
    eng::LoopType myLoop = eng::LoopType::Restart;
    void Start() override;
};

class AnimRotator : public eng::Component {
public:
    float x = 0, y = 0, z = 0;
    float duration = 5;
    eng::Ease myEase = eng::Ease::Linear;
    eng::LoopType myLoop = eng::LoopType::Restart;
    void Start() override;
    void Randomize(float seed);
};

// Runs on real time: it pulses in the pause too.
class AnimScale : public eng::Component {
public:
    float skaalaus = 1.2f;
    float duration = 2;
    eng::Ease myEase = eng::Ease::Linear;
    eng::LoopType myLoop = eng::LoopType::Restart;
    void Start() override;
};

// Pulses whenever the selected level changes and once when a level start is confirmed.
class AnimScaleCmd : public eng::Component {
public:
    float skaalaus = 1.15f;
    float duration = 0.08f;
    eng::Ease myEase = eng::Ease::Linear;
    int i = 0;
    int previousLevel = 0;
    bool previousWaitingStatus = false;
    void Update() override;
    void ScaleMe();
};

// The main texture slides back and forth while its tiling breathes.
class AnimTextureOffset : public eng::Component {
public:
    eng::Handle<eng::Renderer> rend;   // its own when unset
    eng::Vector2 to{1, 0};
    float duration = 8;
    float scrollSpeed = 0.25f;
    float currentTiling = 0;
    float wantedTiling = 100;
    eng::Vector2 from;
    eng::Ease myEase = eng::Ease::Linear;
    void Start() override;
    void Update() override;
    void YoyoScroll();
    void InfiniteScroll();
};

class AnimRandomizer : public eng::Component {
public:
    std::vector<eng::Handle<AnimMover>> movers;
    std::vector<eng::Handle<AnimRotator>> rotators;
    float randomSeed = 0;
    void Awake() override;
};
