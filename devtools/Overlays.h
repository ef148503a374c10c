// Cheats and readouts a developer drops into a scene (from the developer panel's tools, or
// scene data): money and shop cheats, a beta banner, a scene jump, resolution, frame-rate,
// experience and mileage readouts, and bar and glyph tests. Buttons and labels are drawn by
// the immediate-mode GUI at pixel positions from the top left; readouts in the world are
// 3D texts. A tool that reads a manager does nothing while the manager is missing.
#pragma once

#include <string>

#include "engine/core/gameobject.h"
#include "engine/core/math.h"
#include "engine/render/text_mesh.h"

class CheatButton : public eng::Component {
public:
    void OnGUI() override;
};

class BetaInfo : public eng::Component {
public:
    bool doRender = false;
    bool infot = true;
    bool add = false;
    std::string suffix = "[BETA TESTING COPY]";
    std::string additional;
    int myWidth = 0, myHeight = 20;

    void Awake() override;
    void OnGUI() override;
};

class DebugGoTo : public eng::Component {
public:
    std::string destination = "title";
    std::string buttonName = "CLICK";
    float buttonWidth = 150, buttonHeight = 100, x = 10, y = 10;
    bool rightSide = false;

    void OnGUI() override;
};

class DebugReso : public eng::Component {
public:
    std::string reso = "x";
    float leveys = 100, korkeus = 40;

    void CheckReso();
    void Start() override;
    void OnGUI() override;
};

class DebugSupportedResolutions : public eng::Component {
public:
    std::string list;

    void Start() override;
    void OnGUI() override;
};

class DebugXPUnlock : public eng::Component {
public:
    std::string text;
    float leveys = 150, korkeus = 30, padding = 4;

    void Update() override;
    void OnGUI() override;
};

// A text readout of the frame rate, as the time scale lets the game run: a steady 60 frames
// a second show "60.0FPS" at time scale 1 and "30.0FPS" at 0.5.
class DebugFps : public eng::Component {
public:
    eng::Handle<eng::TextMesh> myText;
    float updateInterval = 0.5f;
    float accum = 0, timeleft = 0;
    int frames = 0;

    void Start() override;
    void Update() override;
};

class DebugTextColorTag : public eng::Component {
public:
    void Update() override;
};

class DebugTextMileage : public eng::Component {
public:
    eng::Handle<eng::TextMesh> myText;
    void Update() override;
};

class DebugBoostMeter : public eng::Component {
public:
    float boostSkaala = 0;
    eng::Vector3 oletus{0, 0.1f, 0.1f};
    void Update() override;
};

class DebugBarAnim : public eng::Component {
public:
    float previousXp = 341, currentXP = 454, maxXP = 500;
    float previousXpPercent = 0, currentXPPercent = 0, xpAnimPercent = 0;

    void Start() override;
    void Update() override;
};

class AsciiTester : public eng::Component {
public:
    int chrAmount = 5;
    int asciiCode = 9646;
    void Update() override;
};

// Field holders only.
class DebugDataPath : public eng::Component {
public:
    float width = 600, height = 20;
};
class DebugExperience : public eng::Component {
public:
    int amount = 10;
    std::string text;
};
