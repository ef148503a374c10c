// A varied look for cars, people and props: a paint texture from the round's paint tables by
// kind, a random colour for some copies, a car model among several, and a texture that
// follows the selected level. Developer builds swap car models with "y".
#pragma once

#include <vector>

#include "engine/core/gameobject.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace eng {
class Renderer;
class MeshFilter;
}

class RandomTexture : public eng::Component {
public:
    enum class PaintType { random = 0, police = 1, manualPick = 2, humanRobber = 3, humanCivilian = 4, player = 5 };
    enum class Specified { sininen = 0, tumma = 1, keltainen = 2, pakettiauto = 3, OG = 4, vihrea = 5, punainen = 6 };
    PaintType myType = PaintType::random;
    Specified specified = Specified::sininen;
    bool ignoreChildren = false;
    std::vector<eng::Handle<eng::Renderer>> carParts;
    eng::TexturePtr myPaint;
    void Start() override;
    void Repaint();
};

class RandomColor : public eng::Component {
public:
    float repaintProbability = 0.35f;
    std::vector<eng::Color> paints;
    std::vector<eng::Handle<eng::Renderer>> meshes;
    int randomi = -1;
    void Start() override;
};

class RandomCarMesh : public eng::Component {
public:
    eng::Handle<eng::MeshFilter> myMesh;
    std::vector<eng::MeshPtr> carMesh;
    int i = 0;
    std::vector<eng::Handle<eng::Renderer>> carParts;
    eng::TexturePtr myPaint;
    void Start() override;
    void Update() override;
    void ChangeMesh();
};

class RandomCarObject : public eng::Component {
public:
    std::vector<eng::Handle<eng::GameObject>> carObject;
    int i = 0;
    std::vector<eng::Handle<eng::Renderer>> carParts;
    eng::TexturePtr myPaint;
    void Start() override;
    void Update() override;
    void ChangeObject();
    void ShowCar(int index);
};

class StageDependentTexture : public eng::Component {
public:
    std::vector<eng::TexturePtr> stageTexture;
    eng::Handle<eng::Renderer> rendi;   // its own when unset
    int i = 0;
    std::vector<int> challengeLevels;
    void Start() override;
    void Update() override { Repaint(); }
    void Repaint();
};

namespace randomizers {
// Every renderer of `root` and its children; only its own with `ownOnly`.
std::vector<eng::Handle<eng::Renderer>> RenderersOf(eng::GameObject* root, bool ownOnly = false);
// The texture as main texture of each renderer's own material.
void Paint(const std::vector<eng::Handle<eng::Renderer>>& parts, const eng::TexturePtr& texture);
}  // namespace randomizers
