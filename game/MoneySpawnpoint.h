// A robbery spot: ready for a bag when free and, while other spots remain, far enough from
// the car; lights its sign and fires while a bag waits, and cools down when the bag leaves.
#pragma once

#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/templates.h"

namespace eng {
class Renderer;
}

class MoneySpawnpoint : public eng::Component {
public:
    bool isReady = true;
    bool occupied = false;
    bool raidattu = false;
    float minSqrMagnitudeToPlayer = 1600;
    float distanceToPlayer = 1600;
    int setWave = 0;
    eng::Handle<eng::Renderer> textSign;
    std::vector<eng::Handle<eng::Renderer>> highlightTargets;
    std::vector<eng::Color> origCols;
    eng::Color highlitColor{1, 0, 0, 1};
    eng::Color lerpedColor{1, 0.92156863f, 0.015686275f, 1};
    float duration = 0.45f;
    bool isVisible = false;
    std::vector<eng::Handle<eng::Transform>> fireSpots;
    eng::TemplateRef firePrefab;
    std::vector<eng::Handle<eng::GameObject>> burningFires;
    eng::TemplateRef exploPrefab;
    // Kept with the spot; nothing reads them.
    bool spessu = false;
    int minWave = 0;
    bool spawnOnlyOnce = false;
    bool burningFire = false;
    float cooldown = 10;
    bool coolingDown = false;
    float coolingTime = 0;

    void Start() override;
    void Update() override;
    void OnBecameVisible() override { isVisible = true; }
    void OnBecameInvisible() override { isVisible = false; }

    void Taken();
    void Cooldown();
    void SilentCooldown();
    bool inUse() const { return occupied; }
    bool Ready() const { return isReady; }
    void CooldownReady() {
        coolingDown = false;
        coolingTime = 0;
    }

private:
    void fires(const char* message);
    void signColours();
    eng::Routine Splosions();
};
