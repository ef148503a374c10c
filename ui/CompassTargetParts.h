// The compass's small companions: the arrow's colour and material by target kind, the guide
// arrow and label of the chase view, and two holders without behaviour of their own.
#pragma once

#include <vector>

#include "engine/core/gameobject.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace eng {
class Renderer;
class TextMesh;
}  // namespace eng

class GameManager;

// Which of three entries the arrow wears: 0 toward a robbery spot, 1 toward the goal, 2 toward
// an exit; -1 leaves it as it is (compass off).
int CompassLookIndex(const GameManager& gm);

class CompassArrowColor : public eng::Component {
public:
    eng::Handle<eng::Renderer> rendi;
    std::vector<eng::Color> myCols{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    eng::MaterialPtr myMat;

    void Start() override;
    void Update() override;
};

class CompassArrowMat : public eng::Component {
public:
    eng::Handle<eng::Renderer> rendi;
    std::vector<eng::MaterialPtr> myMats;
    eng::MaterialPtr myMat;  // kept with the arrow; nothing reads it

    void Start() override;
    void Update() override;
};

class UIGuideArrow : public eng::Component {
public:
    int range = 4;
    float angleTreshold = 0.13f;
    float maxScale = 1.4f;
    float minScale = 0.6f;
    int maxDist = 250;

    void Start() override;
    void Update() override;
};

class UIGuideDist : public eng::Component {
public:
    eng::Handle<eng::TextMesh> myText;

    void Awake() override;
    void Update() override;
};

// A home compass that leaves the moment it is made.
class CompassHome : public eng::Component {
public:
    void Awake() override { eng::Destroy(this); }
};

class CompassTexture : public eng::Component {
public:
    eng::Handle<eng::Renderer> rend;
    std::vector<eng::TexturePtr> textures;
};
