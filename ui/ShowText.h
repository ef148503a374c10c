// A floating text in the world (damage numbers, money gains, card names): switched on by
// its borrower and given its string with Show, it drifts aside at random, rises, grows and
// switches itself off after 1 to 2.2 seconds of game time, which returns it to its pool.
#pragma once

#include <string>

#include "engine/core/gameobject.h"

namespace eng {
class TextMesh;
}

class ShowText : public eng::Component {
public:
    std::string myTeksti;
    eng::Handle<eng::TextMesh> myText;
    eng::Vector3 initPos;
    float spread = 5;
    float scaleAnimSpeed = 10;
    float scaling = 1;
    float moveAnimSpeed = 10;
    float lifespan = 0.8f;
    bool showing = false;
    eng::Color fadeColor{1, 1, 1, 0};
    bool useFade = true;
    bool useScaling = true;
    bool colorFlicker = false;
    float nextFlicker = 0;
    float flickerRate = 0.09f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void Show(std::string teksti);
    void ColorRandom();
    void ColorFlicker();
    void Empty();

private:
    void applyColor();
};
