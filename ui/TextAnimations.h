// Small effects for texts and textured quads: a text that fades in and flickers through
// random bright colours, a text that cycles the palette once the result counter is done, a
// quad that flips through textures and can sway their offset, a quad that shuffles through
// card pictures (a powerful next card shows at double size), and an object whose renderers and
// collider stay off for a while after it is enabled. All timing is game time.
#pragma once

#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"

class ColorizeText : public eng::Component {
public:
    eng::Handle<eng::TextMesh> myText;
    eng::Color fadeColor{1, 1, 1, 0};
    bool useFade = false;
    bool animate = true;
    float flickerRate = 0.09f;
    float nextFlicker = 0;
    eng::Vector3 initPos;

    void ColorRandom();
    void DoAnimate() { animate = true; }

    void OnEnable() override;
    void Update() override;

private:
    eng::Color randomBright(float alpha);
};

class BlinkAfterCounter : public eng::Component {
public:
    eng::Handle<eng::TextMesh> myText;
    std::vector<std::string> m_Colors = {"#2BC5FFFF", "#F2093EFF", "#E7FF00FF"};
    std::string cacheCol = "#F2093EFF";
    std::string cacheLang = "TAP HERE TO SKIP";
    bool cacheDone = false;
    float flickerRate = 0.075f;
    float nextFlicker = 0;
    int i = 0;

    void Awake() override { cacheDone = false; }
    void Update() override;
};

class TextureAnimator : public eng::Component {
public:
    eng::Handle<eng::Renderer> m_Renderer;
    std::vector<eng::TexturePtr> m_Textures;
    int i = 0;
    eng::TexturePtr currentTexture;
    float flickerRate = 0.09f;
    float nextFlicker = 0;
    bool animateXTranslation = false;
    bool animateYTranslation = false;
    float translationSpeed = 20;
    float offsetX = 0, offsetY = 0;

    void Start() override;
    void Update() override;
};

class TextureBlink : public eng::Component {
public:
    eng::Handle<eng::Renderer> myRend;
    std::vector<eng::TexturePtr> myTex;
    std::vector<eng::TexturePtr> powerfulItems;
    float blinkRate = 0.17f;
    float lastBlink = 0.4f;
    int i = 0;
    eng::Vector3 initScale{1, 1, 1};

    void Start() override;
    void OnEnable() override { lastBlink = 0; }
    void Update() override;
};

class Delayed : public eng::Component {
public:
    float delay = 2;
    std::vector<eng::Handle<eng::Renderer>> myRends;
    eng::Handle<eng::Collider> myColl;
    float endTime = 0;
    bool isDone = false;
    bool ready = false;
    float currentTimeScale = 1;

    void HideMe();
    void ShowMe();

    void Awake() override { HideMe(); }
    void OnEnable() override;
    void Update() override;

private:
    void show(bool on);
};
