// The target compass on the player's car: a 3D arrow floating ahead of the car toward the
// nearest waiting robbery spot, the goal while a crew is on board, or the nearest exit, with
// a label behind it naming the place and the distance. It hands the target to the round
// object for the chase-view beacon and the HUD.
#pragma once

#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/templates.h"

namespace eng {
class Camera;
class TextMesh;
}  // namespace eng

class GameManager;
class MyName;

class CompassTarget : public eng::Component {
public:
    bool activated = false;
    eng::Handle<eng::Camera> kamera;
    eng::Handle<eng::Transform> currentTarget;
    eng::Handle<eng::Transform> moneyTarget;
    eng::TemplateRef obuKohteeseen;
    eng::TemplateRef tekstiKohteeseen;
    eng::Handle<eng::GameObject> pointMeTarget;
    eng::Handle<eng::GameObject> distTarget;
    eng::Handle<eng::TextMesh> distTargetText;
    eng::Vector3 suunta;
    eng::Vector3 indikaattorinPaikka;
    eng::Vector3 worldUp;
    float offset = 15;
    float textOffset = 5;
    float dist = 0;
    bool toggle = true;
    eng::Handle<eng::GameObject> exitZone;
    eng::Handle<MyName> exitZoneName;
    std::vector<eng::Handle<eng::GameObject>> exits;
    bool autoToggleDone = false;
    bool allBagsCollected = false;
    std::string targetName;
    std::string prefix = "<color=#FFFFFFFF>";

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;

    // The position of the last target chosen, also while the compass is off or hidden.
    eng::Vector3 getCurrentGoal() const;

    void CheckMap();
    void UnPressed();
    void TargetIsMoney();
    void TargetIsGoal();
    void TargetIsExit();
    void AllBagsCollected();
    void AutoToggle();
    void Rotate();
    void ShutDown();

private:
    void chooseTarget(const GameManager& gm);
    void showCopies(bool on);
    void placeLabel();
    void aimAt(eng::Vector3 target);
    void setLabel(const std::string& text);
};
