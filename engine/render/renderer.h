// Renderers: what a camera can see. Every renderer has world bounds that cameras test each
// frame; when a renderer becomes seen by at least one camera, or stops being seen by all,
// its object gets OnBecameVisible / OnBecameInvisible (also in headless runs).
#pragma once

#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/render/geometry.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace eng {

enum class ShadowCastingMode { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };

// Named sorting layers order see-through drawing (later layers on top); "Default" is 0. A
// name never registered sorts as "Default".
class SortingLayer {
public:
    static void Register(const std::string& name, int order);
    static int Order(const std::string& name);
};

enum class RendererKind { Mesh, Line, Text, Sprite, Particles };

class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;

    // The shared material (first slot); changing it changes every renderer that shares it.
    MaterialPtr sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
    void setSharedMaterial(MaterialPtr m);
    // This renderer's own material: copied from the shared one on first use.
    MaterialPtr material();
    void setMaterial(MaterialPtr m) { setSharedMaterial(std::move(m)); }
    const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
    void setSharedMaterials(std::vector<MaterialPtr> m);

    // Seen by at least one camera in the last rendered frame.
    bool isVisible() const { return visible_; }
    // World bounds, as the cameras test them.
    virtual Bounds bounds() const = 0;

    // Drawing order among see-through renderers: by sorting layer, then sortingOrder.
    int sortKey() const { return SortingLayer::Order(sortingLayerName) * 100000 + sortingOrder; }

    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;
    int sortingOrder = 0;
    std::string sortingLayerName = "Default";

    void OnEnable() override;
    void OnDisable() override;

    // Used by the render module.
    RendererKind kind_ = RendererKind::Mesh;
    std::vector<MaterialPtr> materials_;
    bool visible_ = false;
    bool seenThisFrame_ = false;
    Bounds frameBounds_;   // bounds() once per frame, shared by every camera
    bool ownMaterial_ = false;
    bool batched_ = false;   // drawn by a static batch
    int moduleIndex_ = -1;
};

// The mesh of a mesh renderer on the same object.
class MeshFilter : public Component {
public:
    MeshPtr sharedMesh;
    // A mesh of this object's own, copied from the shared one on first use.
    MeshPtr mesh();
    void setMesh(MeshPtr m) { sharedMesh = std::move(m); ownMesh_ = false; }

private:
    bool ownMesh_ = false;
};

class MeshRenderer : public Renderer {
public:
    Bounds bounds() const override;
    MeshFilter* filter() const;

private:
    // The object's filter, looked up again only once the one found is gone: the bounds of
    // every renderer are asked for each frame, and a component search costs more than that.
    mutable Handle<MeshFilter> filter_;
};

}  // namespace eng
