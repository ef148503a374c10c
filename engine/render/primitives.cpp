/*
 * Builds each shape as a list of flat triangles in a `FlatBuilder`, which works out normals and
 * winding itself, so the shape functions need only name the corners in order round a face. Boxes
 * and the wedge list their faces directly, while spheres, cylinders and capsules describe an
 * outline from bottom to top that `lathe` turns round the Y axis. Sizes that are not positive and
 * finite are replaced by a fallback, and low segment or ring counts are raised.
 */
#include "engine/render/primitives.h"

#include <algorithm>
#include <cmath>

namespace eng::primitives {
namespace {

// Collects flat-shaded triangles of a convex shape. Each triangle is turned so that it faces
// away from the shape's centre: clockwise seen from outside, the winding the renderer culls by.
class FlatBuilder {
public:
    // The centre only decides which side counts as outside; it does not move any points. For a
    // solid it has to lie inside.
    explicit FlatBuilder(Vector3 centre = {}) : centre_(centre) {}
    // Vertices are not shared between triangles, since each corner carries its own face's normal;
    // sharing them would call for one normal per point and lose the flat look.
    void tri(Vector3 a, Vector3 b, Vector3 c, Vector2 ua = {0, 0}, Vector2 ub = {0, 1}, Vector2 uc = {1, 1}) {
        Vector3 n = Vector3::Cross(b - a, c - a);
        // Also keeps `normalized` below from a zero-length vector. The limit is on the squared
        // cross product, so real but tiny triangles go too: legs of 0.0005 at a right angle give
        // 2.5e-7, squared 6.25e-14.
        if (n.sqrMagnitude() < 1e-12f) return;   // poles and cut edges give empty triangles
        Vector3 out = (a + b + c) / 3.0f - centre_;
        if (Vector3::Dot(n, out) < 0) {
            // Swapping two corners reverses the winding; their texture coordinates must move with
            // them, and the normal flips to match.
            std::swap(b, c);
            std::swap(ub, uc);
            n = -n;
        }
        n = n.normalized();
        // Taken before the insert, so it is the index of the first new vertex: the second triangle
        // gets 3, 4, 5.
        uint32_t base = static_cast<uint32_t>(v_.size());
        v_.insert(v_.end(), {a, b, c});
        n_.insert(n_.end(), {n, n, n});
        uv_.insert(uv_.end(), {ua, ub, uc});
        t_.insert(t_.end(), {base, base + 1, base + 2});
    }
    // Corners in order round the face.
    void quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
        // Split along the diagonal from a to c. If two neighbouring corners coincide, one half is
        // empty and `tri` drops it, leaving a single triangle.
        tri(a, b, c, {0, 0}, {0, 1}, {1, 1});
        tri(a, c, d, {0, 0}, {1, 1}, {1, 0});
    }
    // Moves the arrays out, so it is the last call on a builder.
    MeshPtr build(const char* name) {
        auto m = std::make_shared<Mesh>(name);
        m->setVertices(std::move(v_));
        m->setNormals(std::move(n_));
        m->setUV(std::move(uv_));
        m->setTriangles(std::move(t_));
        return m;
    }

private:
    Vector3 centre_;
    std::vector<Vector3> v_, n_;
    std::vector<Vector2> uv_;
    std::vector<uint32_t> t_;
};

// NaN fails `v > 0`, so it takes the fallback along with zero, negative and infinite values.
float positive(float v, float fallback) { return v > 0 && std::isfinite(v) ? v : fallback; }

// Rings of points round the Y axis, joined into bands (spheres, capsules, cylinders).
MeshPtr lathe(const char* name, const std::vector<std::pair<float, float>>& profile, int segments) {
    // profile: (radius, y) from bottom to top.
    segments = std::max(3, segments);
    // The centre stays at the origin, so the outline has to surround it for the faces to turn
    // outwards.
    FlatBuilder b;
    auto at = [&](size_t ring, int seg) {
        // The modulo brings the last column back to angle 0 exactly: with 16 segments, column 16
        // equals column 0 and the seam closes without a rounding gap.
        float a = 2 * kPi * static_cast<float>(seg % segments) / static_cast<float>(segments);
        return Vector3{profile[ring].first * std::cos(a), profile[ring].second, profile[ring].first * std::sin(a)};
    };
    // Writing `r + 1 < size` avoids the unsigned wrap that `size - 1` has on an empty outline.
    // Where a ring has radius 0, each quad shrinks to one triangle.
    for (size_t r = 0; r + 1 < profile.size(); ++r)
        for (int s = 0; s < segments; ++s) b.quad(at(r, s), at(r + 1, s), at(r + 1, s + 1), at(r, s + 1));
    return b.build(name);
}

}  // namespace

MeshPtr Box(Vector3 size) {
    Vector3 h{positive(size.x, 1) / 2, positive(size.y, 1) / 2, positive(size.z, 1) / 2};
    FlatBuilder b;
    for (int axis = 0; axis < 3; ++axis)
        for (float s : {-1.0f, 1.0f}) {
            // The two axes lying in the face, found by counting round: axis 1 gives u = 2 and v =
            // 0.
            int u = (axis + 1) % 3, v = (axis + 2) % 3;
            auto corner = [&](float cu, float cv) {
                Vector3 p;
                p[axis] = s * h[axis];
                p[u] = cu * h[u];
                p[v] = cv * h[v];
                return p;
            };
            b.quad(corner(-1, -1), corner(-1, 1), corner(1, 1), corner(1, -1));
        }
    return b.build("box");
}

MeshPtr BevelledBox(Vector3 size, float bevel) {
    Vector3 h{positive(size.x, 1) / 2, positive(size.y, 1) / 2, positive(size.z, 1) / 2};
    // Half sides times 2/3 is a third of the full side: for 1 x 2 x 3 the limit is 0.5 * 2/3 =
    // 0.333, which leaves a third of the shortest side flat.
    float bv = std::clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}) * 2.0f / 3.0f);
    if (bv <= 0) return Box(size);
    FlatBuilder b;
    // Each box corner is cut into three points, one on each of its faces.
    auto pt = [&](float sx, float sy, float sz, int onFace) {
        // Pulls the corner in by the bevel on all axes, then puts it back out on its own face:
        // half sides 0.5 and bevel 0.1 give (0.5, 0.4, 0.4) for face 0.
        Vector3 p{sx * (h.x - bv), sy * (h.y - bv), sz * (h.z - bv)};
        p[onFace] = Vector3{sx, sy, sz}[onFace] * h[onFace];
        return p;
    };
    for (int axis = 0; axis < 3; ++axis) {
        int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (float s : {-1.0f, 1.0f}) {
            auto c = [&](float cu, float cv) {
                Vector3 sg;
                sg[axis] = s;
                sg[u] = cu;
                sg[v] = cv;
                return pt(sg.x, sg.y, sg.z, axis);
            };
            b.quad(c(-1, -1), c(-1, 1), c(1, 1), c(1, -1));   // main face
        }
        // The four edges running along `axis`: between the faces u and v.
        for (float su : {-1.0f, 1.0f})
            for (float sv : {-1.0f, 1.0f}) {
                auto c = [&](float sa, int face) {
                    Vector3 sg;
                    sg[axis] = sa;
                    sg[u] = su;
                    sg[v] = sv;
                    return pt(sg.x, sg.y, sg.z, face);
                };
                // Joins the rim of face u to the rim of face v. Four sign pairs on three axes make
                // the twelve edges.
                b.quad(c(-1, u), c(1, u), c(1, v), c(-1, v));
            }
    }
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f}) b.tri(pt(sx, sy, sz, 0), pt(sx, sy, sz, 1), pt(sx, sy, sz, 2));
    return b.build("bevelledBox");
}

MeshPtr Sphere(float radius, int segments, int rings) {
    radius = positive(radius, 0.5f);
    // One ring would run from pole to pole and enclose nothing, so two is the least.
    rings = std::max(2, rings);
    std::vector<std::pair<float, float>> profile;
    for (int i = 0; i <= rings; ++i) {
        float lat = -kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(rings);
        profile.push_back({radius * std::cos(lat), radius * std::sin(lat)});
    }
    return lathe("sphere", profile, segments);
}

MeshPtr Cylinder(float radius, float height, int segments) {
    radius = positive(radius, 0.5f);
    float hh = positive(height, 2.0f) / 2;
    // Starting and ending on the axis turns the first and last bands into the end caps.
    return lathe("cylinder", {{0, -hh}, {radius, -hh}, {radius, hh}, {0, hh}}, segments);
}

MeshPtr Capsule(float radius, float height, int segments) {
    radius = positive(radius, 0.5f);
    // A height below the diameter is raised to it: radius 0.5 and height 0.6 give c = 0, a plain
    // sphere.
    float hh = std::max(positive(height, 2.0f) / 2, radius);
    float c = hh - radius;
    std::vector<std::pair<float, float>> profile;
    const int half = 4;
    for (int i = 0; i <= half; ++i) {
        float lat = -kPi / 2 + (kPi / 2) * static_cast<float>(i) / half;
        profile.push_back({radius * std::cos(lat), radius * std::sin(lat) - c});
    }
    // Starts at full radius like the last point of the lower half, so the band between the two
    // halves is the straight wall; with c = 0 it is empty and gets dropped.
    for (int i = 0; i <= half; ++i) {
        float lat = (kPi / 2) * static_cast<float>(i) / half;
        profile.push_back({radius * std::cos(lat), radius * std::sin(lat) + c});
    }
    return lathe("capsule", profile, segments);
}

MeshPtr Plane(float sizeX, float sizeZ) {
    float hx = positive(sizeX, 10) / 2, hz = positive(sizeZ, 10) / 2;
    // A centre below the sheet makes up the outside. The corner order then needs no swap, so u
    // runs along X and v along Z.
    FlatBuilder b({0, -1, 0});
    b.quad({-hx, 0, -hz}, {-hx, 0, hz}, {hx, 0, hz}, {hx, 0, -hz});
    return b.build("plane");
}

MeshPtr Quad(float sizeX, float sizeY) {
    float hx = positive(sizeX, 1) / 2, hy = positive(sizeY, 1) / 2;
    // Here the centre lies behind at +Z, which turns the face to -Z.
    FlatBuilder b({0, 0, 1});
    b.quad({-hx, -hy, 0}, {-hx, hy, 0}, {hx, hy, 0}, {hx, -hy, 0});
    return b.build("quad");
}

MeshPtr Wedge(Vector3 size) {
    Vector3 h{positive(size.x, 1) / 2, positive(size.y, 1) / 2, positive(size.z, 1) / 2};
    // The centre of the triangular section, inside the shape.
    FlatBuilder b({0, -h.y / 3, -h.z / 3});
    Vector3 bl{-h.x, -h.y, -h.z}, br{h.x, -h.y, -h.z}, fl{-h.x, -h.y, h.z}, fr{h.x, -h.y, h.z};
    Vector3 tl{-h.x, h.y, -h.z}, tr{h.x, h.y, -h.z};
    b.quad(bl, br, fr, fl);   // bottom
    b.quad(bl, tl, tr, br);   // back
    // This face's plane passes through the origin, so measuring from there would leave its outward
    // side undecided; that is why the builder got another centre.
    b.quad(tl, fl, fr, tr);   // slope
    b.tri(bl, fl, tl);
    b.tri(br, tr, fr);
    return b.build("wedge");
}

}  // namespace eng::primitives
