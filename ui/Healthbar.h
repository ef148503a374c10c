// A bar of the in-round interface, stretched along its local x to show one fraction: hit
// points, turbo, the mod's recharge or experience. The hit-point bar blinks red and black
// at 1 hit point or fewer.
#pragma once

#include "engine/core/gameobject.h"

namespace eng {
class Renderer;
class TextMesh;
}  // namespace eng

class Healthbar : public eng::Component {
public:
    enum class ProgressBar : int { hp = 0, turbo = 1, mod = 2, xp = 3, xpAnim = 4 };

    ProgressBar progressBarType = ProgressBar::hp;
    eng::Handle<eng::Transform> me;
    eng::Handle<eng::TextMesh> myText;
    eng::Handle<eng::Renderer> rendi;
    eng::Color origColor{1, 1, 1, 1};
    eng::Color healthCritical{1, 0, 0, 1};
    eng::Color armorColor{0.24f, 0.7f, 0.74f, 1};
    bool critical = false;
    bool chaseOnly = true;
    float nextFlicker = 0;
    float flickerRate = 0.35f;
    bool colorSwitch = false;
    eng::Color cacheCol{1, 0, 0, 1};

    void Start() override;
    void Update() override;

    void HealthBar();
    void TurboBar();
    void ModBar();
    void XpBar();
    void XpAnim();
    eng::Color blinkingHealthCol();

private:
    void size(float x, float y);
    void colour(eng::Color c);
    void caption(const std::string& text);
};
