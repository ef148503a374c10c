/*
 * Evaluates a smooth curve through a list of points and measures it. PointOnPath picks the segment
 * for t and blends four control points, and the lengths are sums of short straight steps between
 * such points. PathCurve keeps its own copy of the nodes with a table of running distances, so
 * Build must come before FractionAtShare can turn distance into t.
 */
#include "engine/tween/path.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Control point i of the padded list: i = 0 and i = n + 1 are the extra end points,
// i = 1..n the nodes.
Vector3 control(std::span<const Vector3> p, size_t i) {
    // Needs at least two nodes, which PointOnPath ensures. For an open path starting at 0 and 1 on
    // a line, the extra start point is -1. For a closed path A B C A, it is C, and the extra end
    // point is B.
    size_t n = p.size();
    if (i >= 1 && i <= n) return p[i - 1];
    bool closed = n >= 3 && p.front() == p.back();
    if (i == 0) return closed ? p[n - 2] : p[0] + (p[0] - p[1]);
    return closed ? p[1] : p[n - 1] + (p[n - 1] - p[n - 2]);
}

void collect(const std::vector<Handle<Transform>>& nodes, std::vector<Vector3>& out) {
    out.clear();
    for (const auto& h : nodes)
        if (Transform* t = h.get()) out.push_back(t->position());
}

}  // namespace

Vector3 Paths::PointOnPath(std::span<const Vector3> nodes, float t) {
    if (nodes.empty()) return {};
    if (nodes.size() == 1) return nodes[0];
    if (std::isnan(t)) t = 0;
    int sections = static_cast<int>(nodes.size()) - 1;
    float scaled = t * static_cast<float>(sections);
    // The clamp keeps t = 1 in the last segment: with 4 nodes, t = 0.5 gives segment 1 and u =
    // 0.5, while t = 1 gives segment 2 and u = 1. For t outside 0..1, u leaves 0..1 too and
    // extends the end segment.
    int seg = static_cast<int>(std::clamp(std::floor(scaled), 0.0f, static_cast<float>(sections - 1)));
    float u = scaled - static_cast<float>(seg);
    Vector3 a = control(nodes, seg), b = control(nodes, seg + 1), c = control(nodes, seg + 2),
            d = control(nodes, seg + 3);
    // At u = 0 this reduces to b and at u = 1 to c, so the curve passes through the nodes; a and d
    // only shape the bend.
    return ((-a + b * 3 - c * 3 + d) * (u * u * u) + (a * 2 - b * 5 + c * 4 - d) * (u * u) + (-a + c) * u + b * 2) *
           0.5f;
}

float Paths::PathLength(std::span<const Vector3> nodes) {
    if (nodes.size() < 2) return 0;
    int samples = static_cast<int>(nodes.size()) * 20;
    float length = 0;
    Vector3 prev = PointOnPath(nodes, 0);
    for (int i = 1; i <= samples; ++i) {
        Vector3 p = PointOnPath(nodes, static_cast<float>(i) / static_cast<float>(samples));
        length += Vector3::Distance(prev, p);
        prev = p;
    }
    return length;
}

Vector3 Paths::PointOnPath(const std::vector<Handle<Transform>>& nodes, float t) {
    // Kept between calls so that a path read every frame need not allocate each time.
    static thread_local std::vector<Vector3> points;
    collect(nodes, points);
    return PointOnPath(points, t);
}

float Paths::PathLength(const std::vector<Handle<Transform>>& nodes) {
    static thread_local std::vector<Vector3> points;
    collect(nodes, points);
    return PathLength(points);
}

void Paths::NodePositions(const std::vector<Handle<Transform>>& nodes, std::vector<Vector3>& out) {
    collect(nodes, out);
}

void PathCurve::Build(std::span<const Vector3> nodes, int resolution) {
    nodes_.assign(nodes.begin(), nodes.end());
    distances_.clear();
    length_ = 0;
    if (nodes_.size() < 2) return;
    // Three nodes at resolution 10 give 20 pieces and 21 distances, the first being 0.
    int samples = std::max(1, resolution) * (static_cast<int>(nodes_.size()) - 1);
    distances_.reserve(samples + 1);
    distances_.push_back(0);
    Vector3 prev = PointAt(0);
    for (int i = 1; i <= samples; ++i) {
        Vector3 p = PointAt(static_cast<float>(i) / static_cast<float>(samples));
        length_ += Vector3::Distance(prev, p);
        distances_.push_back(length_);
        prev = p;
    }
}

float PathCurve::FractionAtShare(float share) const {
    // With nothing measured, the share itself serves as t.
    if (distances_.size() < 2 || length_ <= 0) return std::clamp(share, 0.0f, 1.0f);
    float d = std::clamp(share, 0.0f, 1.0f) * length_;
    auto it = std::lower_bound(distances_.begin(), distances_.end(), d);
    // At least 1, so that share 0, which finds entry 0, still has an entry below it.
    size_t hi = std::clamp<size_t>(it - distances_.begin(), 1, distances_.size() - 1);
    size_t lo = hi - 1;
    float span = distances_[hi] - distances_[lo];
    float within = span > 0 ? (d - distances_[lo]) / span : 0;
    // With distances 0, 1, 4 and share 0.5, d is 2, a third of the way from entry 1 to entry 2, so
    // t = (1 + 1/3) / 2, about 0.67.
    return (static_cast<float>(lo) + within) / static_cast<float>(distances_.size() - 1);
}

}  // namespace eng
