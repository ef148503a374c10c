// The render module: keeps the live cameras, renderers and lights, culls every frame
// (visibility notices), steps particles, builds static batches when a scene becomes active,
// and hands the frame to the GL drawing side when there is one. Engine-internal.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/debug_view.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"

namespace eng::render {

class PostBackend;

struct FrameStats {
    int drawCalls = 0;        // shadow pass included
    int shadowDrawCalls = 0;
    int triangles = 0;
    int staticBatches = 0;
    int visibleRenderers = 0;
    // Only while RenderModule::timePasses is set: wall ms of the sun's shadow pass and of
    // the lit pass (every camera), each waited out on the GL side.
    double shadowPassMs = 0;
    double litPassMs = 0;
};

// Merged static geometry: renderers that share a material and a patch of ground.
struct StaticBatch {
    MaterialPtr material;
    int layer = 0;
    Mesh mesh{"static batch"};
    Bounds bounds;
    std::vector<Handle<Renderer>> members;
    bool stale = false;   // a member went away; the batch is rebuilt before drawing
};

// The GL side; absent in headless runs.
class DrawBackend {
public:
    virtual ~DrawBackend() = default;
    virtual void beginFrame(int width, int height) = 0;
    virtual void drawCamera(Camera* camera, const std::vector<Renderer*>& visible,
                            const std::vector<StaticBatch*>& batches, FrameStats& stats) = 0;
    // RGBA rows from the top of the current frame.
    virtual bool readPixels(int width, int height, std::vector<unsigned char>& rgba) = 0;
};

class RenderModule final : public EngineModule {
public:
    static RenderModule& get();

    int moduleOrder() const override { return 100; }
    void lateFrame() override;
    void render() override;
    void onSceneActivated(Scene* scene) override;
    void reset() override;

    // A renderer switched off while seen: its object hears it at the next render.
    void queueInvisible(GameObject* go) { lostSight_.emplace_back(go); }
    void add(Renderer* r);
    void remove(Renderer* r);
    void add(Camera* c);
    void remove(Camera* c);
    void add(Light* l);
    void remove(Light* l);

    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Light*>& lights() const { return lights_; }
    // The brightest enabled directional light, or null.
    Light* sun() const;

    void setBackend(DrawBackend* backend) { backend_ = backend; }
    DrawBackend* backend() const { return backend_; }
    // The cameras' screen effects; absent in headless runs and without a backend.
    void setPostBackend(PostBackend* post) { post_ = post; }
    const FrameStats& stats() const { return stats_; }
    // Benchmarks: finish the GL work at each pass's end so that the stats can say what each
    // pass costs. It slows frames down, so nothing in the game sets it.
    bool timePasses = false;

    // Static batching of the active scene's static renderers.
    void BuildStaticBatches(Scene* scene);
    const std::vector<std::unique_ptr<StaticBatch>>& staticBatches() const { return batches_; }

    // Lines drawn over the scene for one frame by every camera (collider and nav mesh
    // views); cleared after each frame.
    std::vector<DebugLine> debugLines;

    // A picture asked for this frame; the app writes it once the frame is drawn.
    std::string pendingCapture;
    int captureSuperSize = 1;
    bool captureFailed = false;  // the last picture asked for could not be written

private:
    // Drops members that changed material or went away, and rebuilds those batches.
    void CheckBatches();
    // One camera through the GL side, through its screen effects when it has any.
    void drawCamera(Camera* cam);
    void RebuildBatch(StaticBatch& batch);
    std::vector<Renderer*> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<std::unique_ptr<StaticBatch>> batches_;
    std::vector<Renderer*> visibleScratch_;
    std::vector<StaticBatch*> batchScratch_;
    std::vector<Camera*> cameraScratch_;
    std::vector<Handle<Renderer>> changedScratch_;
    std::vector<Handle<GameObject>> lostSight_;
    DrawBackend* backend_ = nullptr;
    PostBackend* post_ = nullptr;
    FrameStats stats_;
};

}  // namespace eng::render
