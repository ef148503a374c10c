// Small tools for looking into a scene and trying out looks: a lister of objects by tag or
// layer, an AI car count, a material swapper, a colour flicker, a post-processing remover,
// an object that only lives in the editor, the tape-noise animation test and a start delay;
// and three holders of settings that do nothing. Each works on its own object and scene data.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/math.h"
#include "engine/render/geometry.h"
#include "engine/render/material.h"

namespace eng {
class Light;
class Renderer;
}
class CameraTransition;

// Gathers the scene's objects carrying the tag `tagi` (with `checkTagOnly`) or lying on a
// layer of `layerMask`; each object once, and nothing is ever taken out.
class DebugLayerCheck : public eng::Component {
public:
    bool checkTagOnly = false;
    std::string tagi = "Untagged";
    eng::LayerBits layerMask;
    std::vector<eng::Handle<eng::GameObject>> lista;

    void Update() override;
};

// On I counts the AI cars and the active ones, for the developer log.
class DebugListNPC : public eng::Component {
public:
    int count = 0, activeCount = 0;

    void Update() override;
    void ListNPCs();
};

// 7 gathers every renderer and remembers its material; 8 swaps them all for the test
// material, and 8 again gives each its own back.
class MaterialSwitcher : public eng::Component {
public:
    eng::MaterialPtr switchMaterial;
    std::vector<eng::Handle<eng::Renderer>> _renderers;
    std::unordered_map<const eng::Renderer*, eng::MaterialPtr> _matList;
    bool switched = false;

    void Update() override;
    void Prepare();
    void ToggleMaterial();
    void SetMaterial(const eng::MaterialPtr& m);
    void ResetMaterial();
    void SwitchMaterial() { SetMaterial(switchMaterial); }
};

// Flickers the background's colour at random within a band of hue, saturation and value.
class DebugRandomHSV : public eng::Component {
public:
    eng::Handle<eng::Renderer> myBg;
    float hue1 = 0.1f, hue2 = 0.3f, sat1 = 0.7f, sat2 = 1, val1 = 0.06f, val2 = 0.52f;
    float flickerRate = 0.09f, nextFlicker = 0;
    eng::Color current{0, 0, 0, 1};

    void Update() override;
};

// Takes the post-processing off its camera. Our renderer has no post-processing stack, so
// there is never a profile to remove and the tool switches itself off.
class DebugPostProcess : public eng::Component {
public:
    void OnEnable() override;
};

// An object only the editor shows: switched off as the scene starts.
class DebugEditorOnly : public eng::Component {
public:
    void Start() override;
};

// Runs the camera's tape distortion up and down: noise and line count rise from nothing to
// `animTime` and back in twice that time of game time.
class CameraAnimTest : public eng::Component {
public:
    float animTime = 0.5f;
    float screenLinesStartValue = 240, screenLinesEndValue = 24;
    float anim = 0, timer = 0;
    bool vaihto = false;

    void Start() override;
    void Update() override;
    void Reset();

private:
    CameraTransition* effect();
};

// Holds the game still for two seconds of real time as a scene starts. Gone sooner (the
// scene left, the tool removed), it lets the game go on: nothing else would.
class TestiViive : public eng::Component {
public:
    void Awake() override;
    void OnDestroy() override;
    void Aloita();

private:
    bool holding = false;
};

// Settings holders.
class DebugAjovalo : public eng::Component {
public:
    eng::Handle<eng::Light> valo;
};
class DebugLoadInEditor : public eng::Component {
public:
    std::string levelname = "trophyRoom";
};
class DeveloperLevelTester : public eng::Component {
public:
    std::string levelName = "coast";
    bool done = false;
};
