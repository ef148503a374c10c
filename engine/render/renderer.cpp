/*
 * The component side of rendering: a renderer enters the render module's list when enabled and
 * leaves it when disabled or destroyed. Materials and meshes stay shared until `material()` or
 * `mesh()` is called, which swaps in a private copy first. A `MeshRenderer` takes its shape from
 * the `MeshFilter` on the same object.
 */
#include "engine/render/renderer.h"

#include <unordered_map>

#include "engine/core/register.h"
#include "engine/render/codecs.h"
#include "engine/render/render_module.h"

namespace eng {

namespace {
std::unordered_map<std::string, int>& sortingLayers() {
    static std::unordered_map<std::string, int> l{{"Default", 0}};
    return l;
}
}  // namespace

void SortingLayer::Register(const std::string& name, int order) { sortingLayers()[name] = order; }

// An unknown name counts as 0, the same as "Default", and is not added to the table.
int SortingLayer::Order(const std::string& name) {
    auto it = sortingLayers().find(name);
    return it == sortingLayers().end() ? 0 : it->second;
}

Renderer::Renderer() { materials_.push_back(Materials::Get("Default")); }

// Does nothing if `OnDisable` has already taken the renderer off the list.
Renderer::~Renderer() { render::RenderModule::get().remove(this); }

// Replaces the first slot only. Clearing the flag makes the next `material()` clone again, so the
// material given here is not edited through it.
void Renderer::setSharedMaterial(MaterialPtr m) {
    if (materials_.empty()) materials_.push_back(std::move(m));
    else materials_[0] = std::move(m);
    ownMaterial_ = false;
}

void Renderer::setSharedMaterials(std::vector<MaterialPtr> m) {
    materials_ = std::move(m);
    ownMaterial_ = false;
}

// The first call clones and later calls return that same copy. A missing material gets a new one,
// and an empty list gains its first slot.
MaterialPtr Renderer::material() {
    if (!ownMaterial_) {
        MaterialPtr shared = sharedMaterial();
        MaterialPtr own = shared ? shared->Clone() : std::make_shared<Material>("Material (Instance)");
        if (materials_.empty()) materials_.push_back(own);
        else materials_[0] = own;
        ownMaterial_ = true;
    }
    return materials_[0];
}

void Renderer::OnEnable() { render::RenderModule::get().add(this); }

// Once off the list, the renderer is no longer reached by the module's own visibility check, so
// the notice has to be queued here, before `visible_` is cleared.
void Renderer::OnDisable() {
    render::RenderModule::get().remove(this);
    if (visible_) render::RenderModule::get().queueInvisible(gameObject());
    visible_ = false;
}

// The copy takes the place of `sharedMesh` in this filter; others holding the old mesh keep it.
MeshPtr MeshFilter::mesh() {
    if (!ownMesh_) {
        sharedMesh = sharedMesh ? std::make_shared<Mesh>(*sharedMesh) : std::make_shared<Mesh>();
        ownMesh_ = true;
    }
    return sharedMesh;
}

MeshFilter* MeshRenderer::filter() const {
    // The handle saves the component lookup while the filter lives; with none found, each call
    // searches again.
    if (MeshFilter* f = filter_.get()) return f;
    MeshFilter* f = gameObject() ? gameObject()->GetComponent<MeshFilter>() : nullptr;
    filter_ = Handle<MeshFilter>(f);
    return f;
}

Bounds MeshRenderer::bounds() const {
    MeshFilter* f = filter();
    Matrix4x4 m = transform()->localToWorldMatrix();
    // With no mesh, the object's own world position still gives culling something to test.
    if (!f || !f->sharedMesh) return BoundsOf(m.MultiplyPoint3x4({}), {});
    return TransformBounds(f->sharedMesh->bounds(), m);
}

REGISTER_COMPONENT(Renderer) {
    t.field("materials", &Renderer::materials_);
    t.field("shadowCastingMode", &Renderer::shadowCastingMode);
    t.field("receiveShadows", &Renderer::receiveShadows);
    t.field("sortingOrder", &Renderer::sortingOrder);
    t.field("sortingLayerName", &Renderer::sortingLayerName);
    t.readout("isVisible", &Renderer::isVisible);
}

REGISTER_COMPONENT(MeshFilter) { t.field("mesh", &MeshFilter::sharedMesh); }

REGISTER_COMPONENT(MeshRenderer) { t.base<Renderer>(); }

}  // namespace eng
