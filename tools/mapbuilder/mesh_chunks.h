// Faces added to a map's merged meshes: quads and boxes, wound as the renderer expects.
#pragma once

#include "tools/mapbuilder/map_geometry.h"

namespace mapbuilder {

inline Vector3 at(Vector2 p, float y) { return {p.x, y, p.y}; }

inline void quad(MeshChunk& c, Vector3 a, Vector3 b, Vector3 d, Vector3 e) {
    // a-b-d-e in order around the face, wound clockwise seen from the front (left-handed).
    c.vertices.insert(c.vertices.end(), {a, b, d, a, d, e});
}

inline void box(MeshChunk& c, Vector3 min, Vector3 max) {
    Vector3 p[8] = {{min.x, min.y, min.z}, {max.x, min.y, min.z}, {max.x, max.y, min.z}, {min.x, max.y, min.z},
                    {min.x, min.y, max.z}, {max.x, min.y, max.z}, {max.x, max.y, max.z}, {min.x, max.y, max.z}};
    quad(c, p[0], p[3], p[2], p[1]);  // -Z
    quad(c, p[5], p[6], p[7], p[4]);  // +Z
    quad(c, p[4], p[7], p[3], p[0]);  // -X
    quad(c, p[1], p[2], p[6], p[5]);  // +X
    quad(c, p[3], p[7], p[6], p[2]);  // +Y
    quad(c, p[4], p[0], p[1], p[5]);  // -Y
}

}  // namespace mapbuilder
