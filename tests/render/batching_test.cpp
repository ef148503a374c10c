// Static batching at scene load, and materials shared or owned.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "engine/render/render_module.h"

namespace {

// Loads a grid of coloured boxes as a scene and checks which renderers the render module merges
// into static batches, then how members leave them. loadBoxes registers the scene, loads it and
// runs two frames before a test looks at the batches. The last test needs no scene and checks that
// changing a renderer's own material leaves the shared one alone.
class BoxesScene final : public eng::SceneSource {
public:
    int boxes = 0;
    bool begin() override { return true; }
    int stepCount() const override { return 1; }
    void build(int) override {
        auto red = eng::Materials::OfColor({1, 0, 0, 1}), grey = eng::Materials::OfColor({0.5f, 0.5f, 0.5f, 1});
        for (int i = 0; i < boxes; ++i) {
            auto* go = eng::GameObject::Create("Box");
            // Rows of ten, 3 m apart: box 13 stands at x 9, z 3.
            go->transform()->setPosition({static_cast<float>(i % 10) * 3, 0, static_cast<float>(i / 10) * 3});
            go->setStatic(i % 5 != 4);   // every fifth box moves
            go->AddComponent<eng::MeshFilter>()->sharedMesh = eng::primitives::Box();
            // Odd boxes are red and even ones grey. Of 20 boxes, 4 and 14 (grey) and 9 and 19
            // (red) are not static, which leaves eight static boxes of each colour.
            go->AddComponent<eng::MeshRenderer>()->setSharedMaterial(i % 2 ? red : grey);
        }
    }
};

void loadBoxes(int count) {
    // The count is captured by value because the factory is stored and may run after this
    // function's argument is gone.
    eng::SceneManager::RegisterScene("boxes", [count] {
        auto s = std::make_unique<BoxesScene>();
        s->boxes = count;
        return s;
    });
    eng::SceneManager::LoadScene("boxes");
    eng::Engine::HeadlessFrames(2);
}

int batchedMembers() {
    int n = 0;
    for (auto& b : eng::render::RenderModule::get().staticBatches()) n += static_cast<int>(b->members.size());
    return n;
}

TEST(StaticBatching, StaticRenderersMergePerMaterial) {
    loadBoxes(20);
    const auto& batches = eng::render::RenderModule::get().staticBatches();
    ASSERT_EQ(batches.size(), 2u);   // two materials, all within one patch of ground
    EXPECT_EQ(batchedMembers(), 16);
    // One batch holds the eight static boxes of one colour, so its mesh has eight times a single
    // box's vertices.
    EXPECT_EQ(batches[0]->mesh.vertexCount(), 8 * eng::primitives::Box()->vertexCount());
}

TEST(StaticBatching, MembersThatLeaveOrTakeTheirOwnMaterialAreDroppedFromTheirBatch) {
    loadBoxes(20);
    std::vector<eng::MeshRenderer*> batched;
    for (auto* r : eng::FindObjectsOfType<eng::MeshRenderer>())
        if (r->batched_) batched.push_back(r);
    ASSERT_GE(batched.size(), 3u);
    // Three ways out of a batch, one box each: switched off, given its own material, destroyed.
    // That takes the 16 members down to 13.
    batched[0]->gameObject()->SetActive(false);
    batched[1]->material()->setColor({0, 0, 1, 1});
    eng::Destroy(batched[2]->gameObject());
    eng::Engine::HeadlessFrames(2);
    EXPECT_EQ(batchedMembers(), 13);
    EXPECT_FALSE(batched[1]->batched_);
    batched[0]->gameObject()->SetActive(true);
    eng::Engine::HeadlessFrames(1);
    EXPECT_FALSE(batched[0]->batched_);   // it draws by itself from now on
}

TEST(Materials, RendererMaterialIsItsOwnCopy) {
    auto* go = eng::GameObject::Create("Box");
    go->AddComponent<eng::MeshFilter>()->sharedMesh = eng::primitives::Box();
    auto* r = go->AddComponent<eng::MeshRenderer>();
    auto shared = eng::Materials::OfColor({0, 1, 0, 1});
    r->setSharedMaterial(shared);
    r->material()->SetColor("_Color", {1, 1, 0, 1});
    EXPECT_EQ(shared->color(), (eng::Color{0, 1, 0, 1}));
    // Once material() has made the copy, sharedMaterial() returns that copy too, so later edits
    // keep going to the same object.
    EXPECT_EQ(r->material(), r->sharedMaterial());
    EXPECT_EQ(r->material()->color(), (eng::Color{1, 1, 0, 1}));
    r->material()->setMainTextureScale({2, 3});
    EXPECT_EQ(r->material()->GetTextureScale("_MainTex"), (eng::Vector2{2, 3}));
    EXPECT_TRUE(r->material()->HasProperty("_Color"));
    EXPECT_FALSE(r->material()->HasProperty("_Glossiness"));
}

}  // namespace
