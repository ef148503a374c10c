/*
 * Stores the vertex, normal, uv, colour and triangle lists of a mesh, and keeps a table of meshes
 * by name. Changes to the geometry end in MarkChanged, which draws a fresh number from one
 * counter, so the drawing side can tell stale copies by the number alone. Vertices come first:
 * replacing them drops attribute lists of another length and renews the bounds, and setTriangles
 * checks its indices against the vertices present at that moment.
 */
#include "engine/render/mesh.h"

#include <mutex>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/render/primitives.h"

namespace eng {

uint64_t NextAssetVersion() {
    static uint64_t next = 1;
    return next++;
}

// version_ is left out of the list on purpose: its default initializer then draws a new number, so
// the copy is not taken for the original. A field added to the class has to be added here and in
// operator= too.
Mesh::Mesh(const Mesh& o)
    : name_(o.name_), vertices_(o.vertices_), normals_(o.normals_), uv_(o.uv_), colors_(o.colors_),
      triangles_(o.triangles_), bounds_(o.bounds_) {}

Mesh& Mesh::operator=(const Mesh& o) {
    // Assigning a mesh to itself changes nothing, so it keeps its version and causes no new
    // upload.
    if (this != &o) {
        name_ = o.name_;
        vertices_ = o.vertices_;
        normals_ = o.normals_;
        uv_ = o.uv_;
        colors_ = o.colors_;
        triangles_ = o.triangles_;
        bounds_ = o.bounds_;
        MarkChanged();
    }
    return *this;
}

void Mesh::MarkChanged() { version_ = NextAssetVersion(); }

void Mesh::setVertices(std::vector<Vector3> v) {
    vertices_ = std::move(v);
    verticesChanged();
}

void Mesh::swapVertices(std::vector<Vector3>& v) {
    std::swap(vertices_, v);
    verticesChanged();
}

void Mesh::verticesChanged() {
    const size_t n = vertices_.size();
    // Lists of the same length are kept, so a mesh that only moves its vertices keeps its uvs and
    // colours. The normals also stay as they were until RecalculateNormals or setNormals is
    // called.
    if (normals_.size() != n) normals_.clear();
    if (uv_.size() != n) uv_.clear();
    if (colors_.size() != n) colors_.clear();
    RecalculateBounds();
    MarkChanged();
}

void Mesh::setNormals(std::vector<Vector3> n) { normals_ = std::move(n); MarkChanged(); }
void Mesh::setUV(std::vector<Vector2> uv) { uv_ = std::move(uv); MarkChanged(); }
void Mesh::setColors(std::vector<Color> c) { colors_ = std::move(c); MarkChanged(); }

bool Mesh::setTriangles(std::vector<uint32_t> t) {
    if (t.size() % 3 != 0) {
        Debug::LogError("Mesh \"", name_, "\": triangle list of ", t.size(), " indices is not a multiple of 3");
        return false;
    }
    // All indices are checked before the list is moved in, so a refused list leaves triangles and
    // version untouched.
    for (uint32_t i : t)
        if (i >= vertices_.size()) {
            Debug::LogError("Mesh \"", name_, "\": triangle index ", i, " is outside the ", vertices_.size(),
                            " vertices");
            return false;
        }
    triangles_ = std::move(t);
    MarkChanged();
    return true;
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    triangles_.clear();
    bounds_ = {};
    MarkChanged();
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(vertices_.size());
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        uint32_t a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        // The cross product is left unnormalized: its length is twice the triangle's area, so
        // larger triangles weigh more in the sum. A right triangle with legs 2 and 3 adds a vector
        // of length 6. Vertices shared between triangles come out smooth; an edge stays hard only
        // where its vertices are duplicated.
        Vector3 f = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        n[a] += f;
        n[b] += f;
        n[c] += f;
    }
    for (auto& v : n) v = v.normalized();
    normals_ = std::move(n);
    MarkChanged();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starts from the first vertex rather than from zero, which would pull the origin into the box
    // of a mesh lying away from it.
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const Vector3& v : vertices_) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_ = BoundsMinMax(lo, hi);
}

void Mesh::Append(const Mesh& other, const Matrix4x4& m, const Color* tint) {
    uint32_t base = static_cast<uint32_t>(vertices_.size());
    // An empty mesh counts as coloured because it has no earlier vertices to fill in. With 4
    // uncoloured vertices and a tinted mesh appended, those 4 get white first, so colours stay in
    // step with vertices.
    bool hadColors = !colors_.empty() || base == 0;
    bool wantColors = tint || !other.colors_.empty() || !colors_.empty();
    if (wantColors && !hadColors) colors_.assign(base, Color::white());
    // Earlier vertices without normals or uvs get default ones, so the entries pushed below land
    // at the index of their own vertex.
    if (normals_.size() != base) normals_.resize(base);
    if (uv_.size() != base) uv_.resize(base);
    // Normals go through the inverse transpose so non-uniform scale keeps them upright.
    Matrix4x4 nm = m.inverse();
    for (int i = 0; i < other.vertexCount(); ++i) {
        vertices_.push_back(m.MultiplyPoint3x4(other.vertices_[i]));
        Vector3 n = i < static_cast<int>(other.normals_.size()) ? other.normals_[i] : Vector3::up();
        Vector3 t{nm.m[0][0] * n.x + nm.m[0][1] * n.y + nm.m[0][2] * n.z,
                  nm.m[1][0] * n.x + nm.m[1][1] * n.y + nm.m[1][2] * n.z,
                  nm.m[2][0] * n.x + nm.m[2][1] * n.y + nm.m[2][2] * n.z};
        normals_.push_back(t.normalized());
        uv_.push_back(i < static_cast<int>(other.uv_.size()) ? other.uv_[i] : Vector2{});
        if (wantColors) {
            Color c = i < static_cast<int>(other.colors_.size()) ? other.colors_[i] : Color::white();
            colors_.push_back(tint ? c * *tint : c);
        }
    }
    // The appended triangles count from their own first vertex, so they are shifted: with 8
    // vertices already here, index 2 becomes 10.
    for (uint32_t t : other.triangles_) triangles_.push_back(base + t);
    RecalculateBounds();
    MarkChanged();
}

namespace {
std::unordered_map<std::string, MeshPtr>& meshTable() {
    static std::unordered_map<std::string, MeshPtr> table = [] {
        std::unordered_map<std::string, MeshPtr> t;
        t["box"] = primitives::Box();
        // Two names for one mesh object: a change made through either shows under both.
        t["cube"] = t["box"];
        t["sphere"] = primitives::Sphere();
        t["cylinder"] = primitives::Cylinder();
        t["capsule"] = primitives::Capsule();
        t["plane"] = primitives::Plane();
        t["quad"] = primitives::Quad();
        t["wedge"] = primitives::Wedge();
        for (auto& [name, mesh] : t) mesh->setName(name);
        return t;
    }();
    return table;
}
}  // namespace

void Meshes::Register(const std::string& name, MeshPtr mesh) { meshTable()[name] = std::move(mesh); }

MeshPtr Meshes::Get(std::string_view name) {
    auto& t = meshTable();
    auto it = t.find(std::string(name));
    if (it != t.end()) return it->second;
    Debug::LogWarning("Meshes: no mesh named \"", name, "\"");
    return nullptr;
}

bool Meshes::Exists(std::string_view name) { return meshTable().count(std::string(name)) != 0; }

}  // namespace eng
