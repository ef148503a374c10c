// A label of the in-round interface: each frame it shows one property of the round, chosen
// by scene data, and some properties shake it, flicker its colour or run the result counter.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/gameobject.h"

namespace eng {
class Renderer;
class TextMesh;
}  // namespace eng

class HUDText : public eng::Component {
public:
    enum class Property : int {
        time = 0, hp = 1, money = 2, multiplier = 3, location = 4, robberyCount = 5, resultTitles = 6,
        resultContent = 7, titleGameOver = 8, bank = 9, turbo = 10, resultTotalSum = 11, modStatus = 12,
        rank = 13, totalJobs = 14, localBoard = 15, mapName = 16, itemList = 17, weaponName = 18,
        timeLeft = 19, rankMovement = 20, chaseMoney = 21,
        // Ours: the police wave and the cars out, and the compass target with its distance.
        wave = 22, compass = 23,
    };

    eng::Handle<eng::TextMesh> myTextMesh;
    eng::Handle<eng::Renderer> myBg;
    eng::Color myBgColor{0, 0, 0, 1};
    Property myProperty = Property::time;
    bool onlyChase = true;
    bool onlyGameOver = false;
    bool disabledInTutorial = false;
    bool disabledInSurvival = false;
    bool uppercase = false;
    bool animStarted = false;
    std::string endString = "$";
    int startInt = 0;
    int endInt = 0;
    int animatedInt = 0;
    std::string teksti;
    eng::Vector3 wantedScale{2.65f, 0.32f, 1};
    float nextFlicker = 0;
    float flickerRate = 0.09f;
    eng::Color fadeColor{1, 1, 1, 1};
    eng::Color bgColor{0, 0, 0, 1};
    float changeColorTime = 0;
    std::string colorcode = "FFFFFF";
    bool colorSwitch = false;
    std::string c1 = "35A4C9FF";
    std::string c2 = "F2093EFF";
    bool shaking = false;
    eng::Vector3 originalPos;

    void Start() override;
    void Update() override;

    void Shake(float radius);
    void ResetShake();
    void Colorize(float hue1, float hue2, float sat1, float sat2, float val1, float val2);
    void ResetColor(eng::Color c);
    void UpdateText();
    void AnimateString();

private:
    void timeLeft();
    void rankMovement();
    // The round values the shown text was built from. A chase label is built again only when
    // one of them changes, so a steady frame builds no strings.
    bool inputsChanged(std::initializer_list<int64_t> inputs);
    std::array<int64_t, 6> shownInputs_{};
    bool inputsKnown_ = false;
};

// The rank line of the result screen: "\n (+3)" blinking for a gain, "\n (-3)" grey for a
// loss, empty for none.
std::string RankMovementText(int movement);
