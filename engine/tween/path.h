// Paths through nodes: a Catmull-Rom curve through the node positions, with one extra
// control point beyond each end mirrored from the neighbouring node (when the first and
// last nodes coincide the extra points come from the other end, so a closed path runs on
// smoothly). A fraction t of 0..1 is spread evenly over the segments between successive
// nodes, whatever their lengths, so t is not proportional to distance; outside 0..1 the
// end segments' curves carry on. The length of a path is the sum of the straight distances
// between 20 x (number of nodes) + 1 evenly spaced values of t.
#pragma once

#include <span>
#include <vector>

#include "engine/core/gameobject.h"

namespace eng {

class Paths {
public:
    // Zero for no nodes, the node itself for one.
    static Vector3 PointOnPath(std::span<const Vector3> nodes, float t);
    static float PathLength(std::span<const Vector3> nodes);
    // The same for scene nodes; nodes that are gone are left out.
    static Vector3 PointOnPath(const std::vector<Handle<Transform>>& nodes, float t);
    static float PathLength(const std::vector<Handle<Transform>>& nodes);
    static void NodePositions(const std::vector<Handle<Transform>>& nodes, std::vector<Vector3>& out);
};

// A path prepared for moving along it at constant speed: the curve is measured with
// `resolution` straight pieces per segment, and distance along it maps back to t.
class PathCurve {
public:
    void Build(std::span<const Vector3> nodes, int resolution);
    float length() const { return length_; }
    bool empty() const { return nodes_.empty(); }
    Vector3 PointAt(float t) const { return Paths::PointOnPath(nodes_, t); }
    // The t whose point lies `share` (0..1) of the measured length along the curve.
    float FractionAtShare(float share) const;

private:
    std::vector<Vector3> nodes_;
    std::vector<float> distances_;  // measured distance at each of the evenly spaced t
    float length_ = 0;
};

}  // namespace eng
