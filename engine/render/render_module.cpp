/*
 * Holds the lists of live renderers, cameras and lights, and once a frame culls them for each
 * active camera in depth order. Culling, visibility notices and statistics run with or without a
 * drawing backend; only the drawing itself depends on one. The scratch vectors are members reused
 * from step to step: `visibleScratch_` holds particle systems, then one camera's renderers, then
 * those whose visibility changed, so each use has to be finished before the next begins.
 */
#include "engine/render/render_module.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/render/post_effects.h"
#include "engine/render/screen.h"

namespace eng::render {

// Created and added to the engine on the first call, whoever makes it. It is not deleted here, so
// a renderer destroyed late in shutdown can still call `remove`.
RenderModule& RenderModule::get() {
    static RenderModule* module = [] {
        auto* m = new RenderModule();
        Engine::AddModule(m);
        return m;
    }();
    return *module;
}

namespace {
// Registers the module with the engine before the first frame even when no renderer exists.
[[maybe_unused]] RenderModule& registered = RenderModule::get();

template <class T>
void addOnce(std::vector<T*>& v, T* p) {
    if (std::find(v.begin(), v.end(), p) == v.end()) v.push_back(p);
}
// Erases in place rather than swapping, which keeps the order that cameras of equal depth are
// drawn in.
template <class T>
void removeFrom(std::vector<T*>& v, T* p) {
    auto it = std::find(v.begin(), v.end(), p);
    if (it != v.end()) v.erase(it);
}
}  // namespace

// `moduleIndex_` is both the sign of being listed and the position in the list, so adding twice
// does nothing.
void RenderModule::add(Renderer* r) {
    if (r->moduleIndex_ >= 0) return;
    r->moduleIndex_ = static_cast<int>(renderers_.size());
    renderers_.push_back(r);
}

void RenderModule::remove(Renderer* r) {
    int i = r->moduleIndex_;
    // Makes a second removal harmless, such as the destructor's after `OnDisable`, or one that
    // comes after `reset`.
    if (i < 0 || i >= static_cast<int>(renderers_.size()) || renderers_[i] != r) return;
    // The last entry fills the gap, so removal needs no shifting but the list order changes:
    // taking out index 1 of 4 moves entry 3 to 1. The removed renderer's index is cleared last,
    // because when it is itself the last entry the line before has just set it again.
    renderers_[i] = renderers_.back();
    renderers_[i]->moduleIndex_ = i;
    renderers_.pop_back();
    r->moduleIndex_ = -1;
    if (r->batched_) {
        // Its batch must stop drawing it.
        for (auto& b : batches_)
            for (auto& m : b->members)
                if (m.get() == r) b->stale = true;
        r->batched_ = false;
    }
}

void RenderModule::add(Camera* c) { addOnce(cameras_, c); }
void RenderModule::remove(Camera* c) { removeFrom(cameras_, c); }
void RenderModule::add(Light* l) { addOnce(lights_, l); }
void RenderModule::remove(Light* l) { removeFrom(lights_, l); }

Light* RenderModule::sun() const {
    Light* best = nullptr;
    // Only a strictly brighter light replaces the best so far, so among equals the first in the
    // list wins.
    for (Light* l : lights_)
        if (l->type == LightType::Directional && l->isActiveAndEnabled() && (!best || l->intensity > best->intensity))
            best = l;
    return best;
}

void RenderModule::lateFrame() {
    float dt = Time::deltaTime();
    // Stepping can start or stop systems (and so change the list); walk a copy.
    visibleScratch_.clear();
    for (Renderer* r : renderers_)
        if (r->kind_ == RendererKind::Particles) visibleScratch_.push_back(r);
    // The cast relies on `kind_` being `Particles` for particle systems alone.
    for (Renderer* r : visibleScratch_) static_cast<ParticleSystem*>(r)->Step(dt);
}

void RenderModule::render() {
    // Bounds are worked out once here and kept for the frame, so every camera tests the same
    // values.
    for (Renderer* r : renderers_) {
        r->seenThisFrame_ = false;
        r->frameBounds_ = r->bounds();
    }
    for (Light* l : lights_) l->ClampSettings();
    stats_ = {};
    cameraScratch_.clear();
    for (Camera* c : cameras_)
        if (c->isActiveAndEnabled()) cameraScratch_.push_back(c);
    // By depth, in their order among equals; an insertion sort needs no storage of its own.
    for (size_t i = 1; i < cameraScratch_.size(); ++i)
        for (size_t j = i; j > 0 && cameraScratch_[j]->depth < cameraScratch_[j - 1]->depth; --j)
            std::swap(cameraScratch_[j], cameraScratch_[j - 1]);
    // Has to come before culling, which reads the batches' bounds and layers.
    CheckBatches();
    if (backend_) backend_->beginFrame(Screen::width(), Screen::height());
    for (Camera* cam : cameraScratch_) {
        Frustum f = cam->frustum();
        visibleScratch_.clear();
        batchScratch_.clear();
        for (Renderer* r : renderers_) {
            if (!(cam->cullingMask & LayerMask::Bit(r->gameObject()->layer()))) continue;
            if (!f.Sees(r->frameBounds_)) continue;
            // Seen by one camera is enough for the whole frame. A batched renderer is marked as
            // well, for its notices and the count, but is left off the draw list because its batch
            // draws it.
            r->seenThisFrame_ = true;
            if (!r->batched_) visibleScratch_.push_back(r);
        }
        for (auto& b : batches_)
            if ((cam->cullingMask & LayerMask::Bit(b->layer)) && f.Sees(b->bounds)) batchScratch_.push_back(b.get());
        if (backend_) drawCamera(cam);
    }
    for (Renderer* r : renderers_) stats_.visibleRenderers += r->seenThisFrame_ ? 1 : 0;
    // Notices go out after culling, so a receiver that switches renderers off does not
    // disturb the walk. Copy first: receivers may disable renderers.
    visibleScratch_.clear();
    for (Renderer* r : renderers_)
        if (r->seenThisFrame_ != r->visible_) visibleScratch_.push_back(r);
    // Walks by index and reads the size each time: a receiver that disables a visible renderer
    // appends to this list, which could invalidate iterators. Such entries are still sent in this
    // loop.
    for (size_t i = 0; i < lostSight_.size(); ++i) Engine::SendVisibility(lostSight_[i].get(), false);
    lostSight_.clear();
    changedScratch_.assign(visibleScratch_.begin(), visibleScratch_.end());
    for (auto& h : changedScratch_) {
        Renderer* r = h.get();
        if (!r || r->seenThisFrame_ == r->visible_) continue;
        // Set before the notice, so if the receiver disables this renderer in answer, `OnDisable`
        // finds it visible and queues the opposite notice.
        r->visible_ = r->seenThisFrame_;
        Engine::SendVisibility(r->gameObject(), r->visible_);
    }
    stats_.staticBatches = static_cast<int>(batches_.size());
    debugLines.clear();
}

void RenderModule::drawCamera(Camera* cam) {
    // Without a post backend the chain is empty and the camera draws straight through.
    const PostChain chain = post_ ? CameraPostChain(*cam) : PostChain();
    if (!chain.any()) {
        backend_->drawCamera(cam, visibleScratch_, batchScratch_, stats_);
        return;
    }
    // With the sky drawn offscreen as its background, the camera clears depth only.
    const CameraClearFlags clear = cam->clearFlags;
    // The change to the camera's own setting lasts for this draw only; it is put back before the
    // passes run. When `begin` returns false the camera clears as it was set to.
    if (post_->begin(cam, chain)) cam->clearFlags = CameraClearFlags::Depth;
    backend_->drawCamera(cam, visibleScratch_, batchScratch_, stats_);
    cam->clearFlags = clear;
    post_->end(cam, chain);
}

void RenderModule::onSceneActivated(Scene* scene) { BuildStaticBatches(scene); }

void RenderModule::reset() {
    // Marks the renderers as unlisted, so a later `remove` does nothing and a later `add` works.
    // The backends stay set.
    for (Renderer* r : renderers_) r->moduleIndex_ = -1;
    renderers_.clear();
    cameras_.clear();
    lights_.clear();
    batches_.clear();
    pendingCapture.clear();
    debugLines.clear();
    lostSight_.clear();
    stats_ = {};
    RenderSettings::ResetToDefaults();
}

}  // namespace eng::render
