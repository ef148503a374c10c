// Fades and reveals on the game clock.
//
// FadeInOut: a full-screen cover drawn in the GUI pass whose alpha runs toward 0 (fadeIn) or
//   1 (fadeOut) at `fadeSpeed` a second.
// FadeSprite: a sprite that waits, fades out and switches its object off; its appearance
//   ends any slow motion.
// AnimateScale: a sprite hidden for `startDelay`, then grown from `startScale` to `endScale`
//   (and faded when so set) and removed `lifespan` seconds after it began to fade.
// Typing: two 3D texts type out `text` at `speed` characters a second.
// quadPlay and particleColorChanger only hold data.
#pragma once

#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/render/texture.h"

namespace eng {
class SpriteRenderer;
class TextMesh;
class ParticleSystem;
}

class FadeInOut : public eng::Component {
public:
    eng::TexturePtr fadeOutTexture;   // black when unset
    float fadeSpeed = 0.3f;
    int drawDepth = -1000;
    float alpha = 1;
    int fadeDir = -1;
    void Start() override;
    void OnGUI() override;
    void fadeIn() { fadeDir = -1; }
    void fadeOut() { fadeDir = 1; }
};

class FadeSprite : public eng::Component {
public:
    eng::Handle<eng::SpriteRenderer> mySprite;   // its own when unset
    float startDelay = 0.2f;
    float duration = 2;
    bool hideIfPaused = true;
    float hideTime = 0;
    void Awake() override;
    void Start() override;
    void Update() override;
    void StartFadeIn();
};

class AnimateScale : public eng::Component {
public:
    eng::Handle<eng::SpriteRenderer> rendi;   // its own when unset
    float startDelay = 2;
    float fadeDelay = 2;
    float lifespan = 5;
    float startScale = 0.5f;
    float endScale = 1.5f;
    float speed = 5;
    bool scaling = true;
    bool fade = false;
    float fadeSpeed = 1;
    float readyTime = 0, fadeStartTime = 0, removeTime = 0;
    eng::Vector3 wantedScale;
    bool removed = false;
    void Awake() override;
    void Update() override;
    void FadeOut();
    void Scaling();
    void Remove();
};

class Typing : public eng::Component {
public:
    std::string text;
    float speed = 0.5f;
    eng::Handle<eng::TextMesh> tm1, tm2;
    void Update() override;
};

class quadPlay : public eng::Component {};

class particleColorChanger : public eng::Component {
public:
    struct colorChange {
        std::string Name;
        std::vector<eng::Handle<eng::ParticleSystem>> colored_ParticleSystem;
        std::vector<eng::Color> customer_Gradient;   // the gradient's keys, first to last
    };
    std::vector<colorChange> colorChangeList;
};
