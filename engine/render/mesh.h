// Meshes: vertex lists with triangles, shared between renderers. Any field may be rewritten
// at run time; each setter bumps the version so the drawing side uploads the new data.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/geometry.h"

namespace eng {

// A number never handed out before; meshes and textures stamp their contents with it.
uint64_t NextAssetVersion();

class Mesh {
public:
    explicit Mesh(std::string name = "Mesh") : name_(std::move(name)) {}
    // A copy is a new mesh to the drawing side.
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    const std::string& name() const { return name_; }
    void setName(std::string_view n) { name_ = n; }

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<Color>& colors() const { return colors_; }   // empty: white
    const std::vector<uint32_t>& triangles() const { return triangles_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    int triangleCount() const { return static_cast<int>(triangles_.size() / 3); }

    // A vertex list of another length drops normals, uvs and colours that no longer fit.
    void setVertices(std::vector<Vector3> v);
    // The same, handing the old list back in `v`: a mesh rewritten every frame keeps reusing
    // two buffers instead of allocating one a frame.
    void swapVertices(std::vector<Vector3>& v);
    void setNormals(std::vector<Vector3> n);
    void setUV(std::vector<Vector2> uv);
    void setColors(std::vector<Color> c);
    // Indices outside the vertex list are refused with one log line (the old list stays).
    bool setTriangles(std::vector<uint32_t> t);
    void Clear();
    void RecalculateNormals();   // smooth normals from the triangles
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }

    // Appends another mesh carried through a matrix (normals turned with it).
    void Append(const Mesh& other, const Matrix4x4& transform, const Color* tint = nullptr);

    // Unique across all meshes and all changes: the drawing side keys its copies by it.
    uint64_t version() const { return version_; }
    void MarkChanged();

private:
    std::string name_;
    std::vector<Vector3> vertices_, normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<uint32_t> triangles_;
    Bounds bounds_;
    uint64_t version_ = NextAssetVersion();

    void verticesChanged();
};

using MeshPtr = std::shared_ptr<Mesh>;

// Meshes by name, so scene data can name one ("box", "sphere", "cylinder", "capsule",
// "plane", "wedge", "quad" are always there; modules register their own).
class Meshes {
public:
    static void Register(const std::string& name, MeshPtr mesh);
    // Null with one log line for an unknown name.
    static MeshPtr Get(std::string_view name);
    static bool Exists(std::string_view name);
};

}  // namespace eng
