// Scenery that moves or arranges itself when the level loads.
//
// PlatformMover: glides back and forth along its own axes on real time (bullet time does not
//   slow it); still in the pause (unless told otherwise) and in photo mode.
// BirdFlyer: perches until something comes near, then flies off toward random goals, climbing,
//   and vanishes above its ceiling.
// waves: rings of waves over a small water grid from one source point.
// GraveRandomizer: shuffles the graves, sets a stone on each a little askew, and lays the
//   fresh graves in front of some.
// alignToGround: drops its object onto what lies below it.
// LeaveParent: switched off, the object leaves its parent and stays in the level.
// WeatherSpawn: makes rain, snow or dust under itself when asked; off at start.
#pragma once

#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/templates.h"
#include "engine/render/geometry.h"

namespace eng {
class Animation;
class Mesh;
}

class PlatformMover : public eng::Component {
public:
    float xSiirtyma = 0, ySiirtyma = 0, zSiirtyma = 0;
    float xNopeus = 0.1f, yNopeus = 0.1f, zNopeus = 0.1f;
    bool ignoreGameManager = false;
    float startX = 0, startY = 0, startZ = 0;
    float xWeight = 0, yWeight = 0, zWeight = 0;
    eng::Vector3 wantedLocalPos;
    bool disabled = false;
    void Start() override;
    void Update() override;
};

class BirdFlyer : public eng::Component {
public:
    eng::LayerBits mask;
    std::string idleAnim = "bird_idle", flyAnim = "bird_fly";
    float AnimSpeed = 2.8f;
    float MoveSpeed = 4;
    float RotSpeed = 1;
    float RandomPositionXRange = 15, RandomPositionYRange = 3, RandomPositionZRange = 15;
    float MaxWaitTime = 1;
    int ceiling = 70;
    eng::Vector3 targetPosition;
    float nextBrain = 0;
    bool fly = false;
    eng::Handle<eng::Animation> anim;
    void Awake() override;
    void OnTriggerEnter(eng::Collider* other) override;
    void Update() override;
};

class waves : public eng::Component {
public:
    float freq1 = 0.1f;
    float amp1 = 0.01f;
    float waveLength1 = 0.05f;
    eng::Vector3 waveSource1{2, 0, 2};
    std::shared_ptr<eng::Mesh> mesh;
    std::vector<eng::Vector3> vertices;
    void Start() override;
    void Update() override;
};

class GraveRandomizer : public eng::Component {
public:
    std::vector<eng::Handle<eng::Transform>> graves, stones, freshGraves;
    float randomPos = 0.4f;
    float randomRot = 5;
    float freshGraveOffset = -3.46f;
    void Awake() override;
};

class alignToGround : public eng::Component {
public:
    eng::LayerBits layerMask;
    bool useOnEnable = false;
    bool offsetByCollider = true;
    void Awake() override;
    void OnEnable() override;
    void Align();
};

class LeaveParent : public eng::Component {
public:
    void OnDisable() override;
};

class WeatherSpawn : public eng::Component {
public:
    eng::TemplateRef vesisade, lumisade, polysade;
    void Start() override;
    void Rain() { spawn(vesisade); }
    void Snow() { spawn(lumisade); }
    void Dust() { spawn(polysade); }

private:
    void spawn(const eng::TemplateRef& effect);
};

namespace birds {
// The bird model: a body with two wings, "bird_idle" and "bird_fly" on its player, a trigger
// round it that scares it.
inline constexpr const char* kTemplate = "Bird";
}  // namespace birds
