// The garage's car display: a row of placed car models of which only the current car's shows,
// and one line of the current car's figures (speed, health, gun) under a translated heading.
#pragma once

#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"

class GarageVehicles : public eng::Component {
public:
    std::vector<eng::Handle<eng::GameObject>> garageVehicles;
    void Start() override { Show(); }
    void Update() override { Show(); }
    void Show();
};

class CarInfo : public eng::Component {
public:
    eng::Handle<eng::TextMesh> myText;
    int skill = 0;   // 0 speed, 1 health, 2 gun
    std::vector<std::string> skillNameLangKeys{"lang_speed", "lang_health", "lang_gun"};
    std::vector<std::string> skillNames{"SPEED", "HEALTH", "GUN"};
    std::string colorPrefix = "<color=#333333FF>", colorSuffix = "</color>";
    std::string firstLine, secondLine, whiteArrow, grayArrow;
    void Start() override;
    void Update() override;
};

// Kept for scenes that name it; nothing calls its steps, so it does nothing.
class UpgradeChangeCar : public eng::Component {
public:
    int current = 0;
    eng::Handle<eng::TextMesh> myText;
    std::vector<eng::Handle<eng::GameObject>> garageVehicles;
    std::vector<eng::Handle<eng::Renderer>> carParts;
    eng::Handle<eng::Transform> paikka;
    std::vector<float> offsets{0.07f, -0.016f, -0.051f, 0.29f, -0.127f};
};
