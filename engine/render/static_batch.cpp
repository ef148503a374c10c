// Static batching: at scene activation the static mesh renderers of that scene that share a
// material and a layer are merged, per patch of ground, into one world-space mesh each, so
// a level's scenery costs a few draw calls per material while culling still works by patch.
#include <cmath>
#include <map>
#include <tuple>

#include "engine/render/render_module.h"

namespace eng::render {

namespace {
constexpr float kPatch = 200.0f;
}

void RenderModule::BuildStaticBatches(Scene* scene) {
    for (auto& b : batches_)
        for (auto& m : b->members)
            if (Renderer* r = m.get()) r->batched_ = false;
    batches_.clear();
    std::map<std::tuple<Material*, int, int, int>, StaticBatch*> byKey;
    for (Renderer* r : renderers_) {
        if (r->kind_ != RendererKind::Mesh || !r->gameObject()->isStatic() || r->gameObject()->scene() != scene)
            continue;
        auto* mr = static_cast<MeshRenderer*>(r);
        MeshFilter* f = mr->filter();
        MaterialPtr mat = r->sharedMaterial();
        if (!f || !f->sharedMesh || !mat || f->sharedMesh->vertexCount() == 0) continue;
        Vector3 c = r->bounds().center;
        auto key = std::make_tuple(mat.get(), r->gameObject()->layer(), static_cast<int>(std::floor(c.x / kPatch)),
                                   static_cast<int>(std::floor(c.z / kPatch)));
        StaticBatch*& b = byKey[key];
        if (!b) {
            batches_.push_back(std::make_unique<StaticBatch>());
            b = batches_.back().get();
            b->material = mat;
            b->layer = r->gameObject()->layer();
        }
        b->members.emplace_back(r);
        r->batched_ = true;
    }
    for (auto& b : batches_) RebuildBatch(*b);
}

void RenderModule::RebuildBatch(StaticBatch& b) {
    b.mesh.Clear();
    std::vector<Handle<Renderer>> keep;
    for (auto& h : b.members) {
        Renderer* r = h.get();
        if (!r || !r->batched_ || r->moduleIndex_ < 0) continue;
        auto* mr = static_cast<MeshRenderer*>(r);
        MeshFilter* f = mr->filter();
        if (!f || !f->sharedMesh) continue;
        b.mesh.Append(*f->sharedMesh, r->transform()->localToWorldMatrix());
        keep.push_back(h);
    }
    b.members = std::move(keep);
    b.bounds = b.mesh.bounds();
    b.stale = false;
}

void RenderModule::CheckBatches() {
    bool emptied = false;
    for (auto& b : batches_) {
        for (auto& h : b->members) {
            Renderer* r = h.get();
            if (r && r->batched_ && r->sharedMaterial() != b->material) {
                // It got a material of its own: it draws by itself from now on.
                r->batched_ = false;
                b->stale = true;
            }
        }
        if (b->stale) RebuildBatch(*b);
        emptied = emptied || b->members.empty();
    }
    if (emptied)
        std::erase_if(batches_, [](const std::unique_ptr<StaticBatch>& b) { return b->members.empty(); });
}

}  // namespace eng::render
