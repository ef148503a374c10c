// Faces added to a map's merged meshes: quads and boxes, wound as the renderer expects.
#pragma once

#include <cstdint>
#include <utility>

#include "tools/mapbuilder/map_geometry.h"

namespace mapbuilder {

inline Vector3 at(Vector2 p, float y) { return {p.x, y, p.y}; }

inline void quad(MeshChunk& c, Vector3 a, Vector3 b, Vector3 d, Vector3 e) {
    // a-b-d-e in order around the face, wound clockwise seen from the front (left-handed).
    c.vertices.insert(c.vertices.end(), {a, b, d, a, d, e});
}

// A quad seen from the side `out` points to, whichever way its corners run round it.
inline void facing(MeshChunk& c, Vector3 a, Vector3 b, Vector3 d, Vector3 e, Vector3 out) {
    if (Vector3::Dot(Vector3::Cross(b - a, d - a), out) < 0) std::swap(b, e);
    quad(c, a, b, d, e);
}

// A box from its eight corners: the four of its -Z face, then the four of its +Z face, each
// from the low -X corner through low +X, high +X and high -X.
inline void box(MeshChunk& c, const Vector3 (&p)[8]) {
    quad(c, p[0], p[3], p[2], p[1]);  // -Z
    quad(c, p[5], p[6], p[7], p[4]);  // +Z
    quad(c, p[4], p[7], p[3], p[0]);  // -X
    quad(c, p[1], p[2], p[6], p[5]);  // +X
    quad(c, p[3], p[7], p[6], p[2]);  // +Y
    quad(c, p[4], p[0], p[1], p[5]);  // -Y
}

inline void box(MeshChunk& c, Vector3 min, Vector3 max) {
    const Vector3 p[8] = {{min.x, min.y, min.z}, {max.x, min.y, min.z}, {max.x, max.y, min.z}, {min.x, max.y, min.z},
                          {min.x, min.y, max.z}, {max.x, min.y, max.z}, {max.x, max.y, max.z}, {min.x, max.y, max.z}};
    box(c, p);
}

// A box turned about its centre.
inline void box(MeshChunk& c, Vector3 center, eng::Quaternion turn, Vector3 size) {
    Vector3 h = size * 0.5f;
    Vector3 p[8];
    const float sx[8] = {-1, 1, 1, -1, -1, 1, 1, -1}, sy[8] = {-1, -1, 1, 1, -1, -1, 1, 1},
                sz[8] = {-1, -1, -1, -1, 1, 1, 1, 1};
    for (int i = 0; i < 8; ++i) p[i] = center + turn * Vector3{sx[i] * h.x, sy[i] * h.y, sz[i] * h.z};
    box(c, p);
}

// A small deterministic generator of its own, so that map output never depends on the
// game's random stream or the standard library's distributions.
struct Lcg {
    uint64_t s;
    explicit Lcg(uint64_t seed) : s(seed * 6364136223846793005ull + 1442695040888963407ull) {}
    float next() {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<float>((s >> 40) & 0xFFFFFF) / static_cast<float>(0x1000000);
    }
    float range(float a, float b) { return a + (b - a) * next(); }
};

}  // namespace mapbuilder
