// Small stand-alone scripts for shooting tests: a click-to-move target, a crosshair that
// leaves the mouse-hide to several controllers, a bullet record with a debug line, and a
// flag holder. Only scene data places them.
#pragma once

#include <string>

#include "engine/core/gameobject.h"
#include "engine/core/math.h"

class MouseHide;

// A left click moves `target` to where the ray from the main camera through the pointer hits.
class MouseShoot : public eng::Component {
public:
    eng::Handle<eng::Transform> target;

    void Update() override;
};

// With more than one input device the mouse does not hide anything.
class CrosshairMultiplay : public eng::Component {
public:
    eng::Handle<MouseHide> myMouseHide;

    void Start() override;
};

class Ammus : public eng::Component {
public:
    int nro = 0;
    std::string nimi;
    float kesto = 0;
    bool kaytossa = false;
    eng::Color vari{1, 1, 1, 1};
    bool automaattinen = false;
    bool kertaluonti = false;
    float startWidth = 0.5f;
    float endWidth = 0.35f;

    Ammus() = default;
    // Draws the shot from `alkupiste` to `loppupiste` and puts wood debris where it ended.
    void Shot(const std::string& nim, eng::Vector3 alkupiste, eng::Vector3 loppupiste);
    void Set(int num, const std::string& nim, float kes, bool kay, eng::Color var, bool autom, bool kerta);
};

// Flags for a test target; nothing reads them.
class IsLethal : public eng::Component {
public:
    bool nonLethal = false;
    int bagLimit = 1;
    float randomPercent = 0.5f;
};
