// A wheel's skid marks: while the wheel slides or is braked hard on the road it lays one thin
// quad a frame under the wheel, joined to the last into a strip; a rear wheel off the road
// throws a puff of that ground instead. Marks and puffs come from the level's skid pool.
#pragma once

#include <array>
#include <string>

#include "engine/core/gameobject.h"
#include "engine/render/material.h"

namespace eng {
class WheelCollider;
}
class CarControl;

class SkidmarkerCS : public eng::Component {
public:
    static constexpr float kHardBrake = 500;

    eng::Handle<eng::WheelCollider> CorrespondingCollider;
    eng::Handle<CarControl> carCtrl;
    float minSidewaysSlip = 0.4f;
    float minForwardSlip = 0.4f;
    float markWidth = 0.2f;
    bool skidding = false;
    std::array<eng::Vector3, 2> lastPos{};
    eng::MaterialPtr skidMat;
    bool forceSkid = false;
    float maxSkidTime = 0.85f;
    float currentSkidTime = 0;
    float skidRate = 0.25f;
    float nextSkidAvailableAt = 0;
    bool disabled = false;
    std::array<eng::Vector2, 4> uvs{eng::Vector2{1, 0}, eng::Vector2{0, 0}, eng::Vector2{0, 1}, eng::Vector2{1, 1}};
    bool offroad = false;
    std::string offroadType = "Sand";
    bool isRearWheel = false;

    void Start() override;
    void Update() override;

    void DisableMe() { disabled = true; }
    void ForceSkid(bool force);
    void TireSmoke();
    void SetAsRearWheel(bool vaihto) { isRearWheel = vaihto; }
    void GoingOffroad(bool vaihto) { offroad = vaihto; }
    bool isSkidding() const { return skidding; }

private:
    bool slides() const;
    void SkidMesh();
    void OffroadSkid(const std::string& groundType);
    void puff(eng::GameObject* from);
};
