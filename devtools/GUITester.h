// An early in-round HUD of 3D texts and scaled bars (speed, chase time, hit points as a row
// of markers, money, bank, multiplier, loot, target, and health, arrest and turbo bars),
// read from the game manager each frame. For trying HUD layouts in a test scene.
#pragma once

#include <vector>

#include "engine/core/gameobject.h"
#include "engine/render/text_mesh.h"

class GUITester : public eng::Component {
public:
    eng::Handle<eng::GameObject> hpMarker, hpMarkerBG;
    eng::Handle<eng::Transform> hpRoot;
    std::vector<eng::Handle<eng::GameObject>> hpMarkers2;
    eng::Handle<eng::TextMesh> speed, hp, time, moneyCurrent, moneyStash, moneyMultiplier, bagCount, targetPlace;
    eng::Handle<eng::Transform> healthBar, catchBar, boostBar;
    float progressbarSize = 6;
    float localMoneyMultiplier = 0;
    int maxHP = 0, lastHP = 0;

    void Start() override;
    void Update() override;
    void UpdateHP();

    // The length of a bar showing `fraction` of its whole.
    float barLength(float fraction) const { return progressbarSize * fraction + 0.05f; }
};
