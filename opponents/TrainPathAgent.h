// One car of a path train (locomotive or wagon): runs round the track on its own, either
// stepped along the curve in the physics step at `speed` (standing while something on
// `layerMask` lies within 14 m ahead) or as an endless path tween of its body. Wagons take a
// random look from `myMesh` on every lap.
#pragma once

#include <vector>

#include "engine/core/gameobject.h"
#include "engine/render/mesh.h"

namespace eng {
class MeshFilter;
class Rigidbody;
}  // namespace eng

class TrainPathAgent : public eng::Component {
public:
    float speed = 15;
    uint32_t layerMask = 0;
    std::vector<eng::MeshPtr> myMesh;
    int myIndex = 0;
    std::vector<eng::Handle<eng::Transform>> controlPath;
    std::vector<eng::Vector3> pathPoints;
    float pathLength = 0;
    float pathPercent = 0;
    float pathPosition = 0;
    float percentsPerSecond = 0.008f;
    float turnSpeed = 2.5f;
    bool obstacle = false;
    eng::Vector3 coordinateOnPath, dirToTarget;
    eng::Quaternion wantedRot;
    bool usePathTween = false;
    float pathDuration = 8;
    float myPercentualLength = 0.01f;
    float fullDuration = 30;
    eng::Handle<eng::MeshFilter> myMeshFilter;
    eng::Handle<eng::Rigidbody> rb;

    void SetupPath(int index, const std::vector<eng::Handle<eng::Transform>>& waypoints, float dur, float length,
                   float percent, float myLength, bool tween);
    void Teleport(float percent);
    void RandomMesh();
    void FixedUpdate() override;

private:
    eng::Vector3 at(float t) const;
    void moveTo(eng::Vector3 p);
    void turnTo(eng::Quaternion q);
};
