// Scene data sets renderer fields: meshes and materials by name or inline, cameras, texts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/typeinfo.h"
#include "engine/data/scene_files.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/scene_look.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"

namespace {

// Creates one object without a parent from JSON text, then runs the deferred steps that loading
// left in the context. The error count is read after them, so errors raised in those steps are
// included.
eng::GameObject* load(const char* text, int* errors = nullptr) {
    eng::LoadContext ctx;
    ctx.file = "test";
    auto* go = eng::data::CreateObject(nlohmann::json::parse(text), nullptr, ctx);
    for (auto& d : ctx.deferred) d();
    if (errors) *errors = ctx.errors;
    return go;
}

TEST(SceneData, RenderersTakeMeshesAndMaterials) {
    auto* go = load(R"({"name": "Crate", "components": [
        {"type": "MeshFilter", "mesh": "box"},
        {"type": "MeshRenderer", "materials": [{"name": "crate paint", "color": "#FF000080", "shader": "unlit",
                                                "blend": "transparent", "tiling": [2, 3]}]}]})");
    ASSERT_TRUE(go);
    auto* r = go->GetComponent<eng::MeshRenderer>();
    ASSERT_TRUE(r && r->sharedMaterial());
    // Compares the pointers: the name must give the shared mesh that Meshes holds, not a copy of
    // it.
    EXPECT_EQ(go->GetComponent<eng::MeshFilter>()->sharedMesh, eng::Meshes::Get("box"));
    EXPECT_EQ(r->sharedMaterial()->shading, eng::Shading::Unlit);
    EXPECT_TRUE(r->sharedMaterial()->transparent());
    // The last two hex digits are the alpha: 80 is 128 of 255, about 0.5.
    EXPECT_NEAR(r->sharedMaterial()->color().a, 0x80 / 255.0f, 1e-3f);
    EXPECT_EQ(r->sharedMaterial()->mainTextureScale(), (eng::Vector2{2, 3}));
    // The named material is shared with later objects.
    auto* other = load(R"({"components": [{"type": "MeshRenderer", "materials": ["crate paint", "#00FF00"]}]})");
    // The second object gives only the name, yet must get the very same material. Its other entry
    // is a plain colour, and without alpha digits that colour is opaque.
    EXPECT_EQ(other->GetComponent<eng::MeshRenderer>()->sharedMaterial(), r->sharedMaterial());
    EXPECT_EQ(other->GetComponent<eng::MeshRenderer>()->sharedMaterials()[1]->color(), (eng::Color{0, 1, 0, 1}));
}

TEST(SceneData, UnknownAssetsGiveOneLineEach) {
    // Capturing starts before the load so that the messages can be counted. Each unknown name must
    // add one error and one log line, while the object is still created and its mesh stays empty.
    eng::Debug::StartCapture();
    int errors = 0;
    auto* go = load(R"({"components": [{"type": "MeshFilter", "mesh": "teapot"},
                                       {"type": "MeshRenderer", "materials": ["no such paint"]}]})", &errors);
    ASSERT_TRUE(go);
    EXPECT_EQ(errors, 2);
    EXPECT_EQ(eng::Debug::CountCaptured("teapot"), 1);
    EXPECT_EQ(eng::Debug::CountCaptured("no such paint"), 1);
    EXPECT_FALSE(go->GetComponent<eng::MeshFilter>()->sharedMesh);
}

TEST(SceneData, CamerasAndTexts) {
    auto* go = load(R"({"components": [
        {"type": "Camera", "fieldOfView": 40, "farClipPlane": 1999, "depth": 8, "orthographic": true,
         "rect": [0, 0, 0.5, 1], "backgroundColor": "#102030FF", "clearFlags": 2},
        {"type": "TextMesh", "text": "<color=#E7FF00FF>GO</color>", "characterSize": 0.15, "anchor": 4}]})");
    auto* c = go->GetComponent<eng::Camera>();
    EXPECT_EQ(c->farClipPlane, 1999);
    EXPECT_EQ(c->depth, 8);
    EXPECT_TRUE(c->orthographic);
    EXPECT_EQ(c->rect, (eng::Rect{0, 0, 0.5f, 1}));
    // The data gives enum values as numbers: 2 for clearing to a solid colour here, and 4 for the
    // middle centre anchor below.
    EXPECT_EQ(c->clearFlags, eng::CameraClearFlags::SolidColor);
    auto* t = go->GetComponent<eng::TextMesh>();
    EXPECT_EQ(t->anchor, eng::TextAnchor::MiddleCenter);
    // The colour tags are markup and take no glyphs, which leaves the G and the O.
    EXPECT_EQ(t->layout().glyphs.size(), 2u);
}

TEST(SceneData, CullingMasksByNumberOrLayerNames) {
    // The name has to be registered before the cases load, since the masks below refer to the
    // layer by it.
    eng::LayerMask::SetLayerName(5, "InGameUI");
    struct Case {
        const char* mask;
        uint32_t bits;
        int errors;
    };
    // Each mask is pasted into the JSON as it stands, so the escaped quotes make it a string and a
    // bare value a number. A list joins its layers' bits: Default is bit 0 and InGameUI bit 5,
    // together 33. An unknown name counts one error and leaves the camera drawing all layers.
    const Case cases[] = {{"0", 0, 0}, {"-1", 0xFFFFFFFFu, 0}, {"\"InGameUI\"", 1u << 5, 0},
                          {"[\"Default\", \"InGameUI\"]", 1u | (1u << 5), 0}, {"\"Nowhere\"", 0xFFFFFFFFu, 1}};
    for (const Case& c : cases) {
        int errors = 0;
        std::string text = std::string(R"({"components": [{"type": "Camera", "cullingMask": )") + c.mask + "}]}";
        auto* go = load(text.c_str(), &errors);
        EXPECT_EQ(errors, c.errors) << c.mask;
        EXPECT_EQ(static_cast<uint32_t>(go->GetComponent<eng::Camera>()->cullingMask), c.bits) << c.mask;
    }
}

TEST(SceneData, ASceneCarriesItsLook) {
    load(R"({"components": [{"type": "SceneLook", "fog": true, "fogMode": 1, "fogColor": "#8090A0FF",
                             "fogStartDistance": 20, "fogEndDistance": 120, "ambientLight": "#404040FF"}]})");
    // The look is checked after a frame has run, once the component has had the chance to put its
    // values into the global render settings.
    eng::Engine::HeadlessFrames(1);
    EXPECT_TRUE(eng::RenderSettings::fog);
    EXPECT_EQ(eng::RenderSettings::fogMode, eng::FogMode::Linear);
    EXPECT_EQ(eng::RenderSettings::fogEndDistance, 120);
    EXPECT_NEAR(eng::RenderSettings::ambientLight.r, 0x40 / 255.0f, 1e-4f);
    // The settings are global and outlive the scene's data, so a reset must switch the fog off
    // again; otherwise it would carry over into later tests.
    eng::Engine::Reset();
    EXPECT_FALSE(eng::RenderSettings::fog);
}

}  // namespace
