// The scene inspection tools and the sphere dropper: the material swap and its way back,
// the tape animation's rise and fall, and no sphere where there is no nav mesh.
#include <gtest/gtest.h>

#include "devtools/InspectionTools.h"
#include "devtools/PhysicsTestScripts.h"
#include "engine/app/script_input.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/nav/navmesh.h"
#include "engine/render/renderer.h"
#include "presentation/CameraTransition.h"

namespace {

void press(const char* key) {
    eng::GetScriptInput()->key(key, true);
    eng::Engine::HeadlessFrames(1);
    eng::GetScriptInput()->key(key, false);
    eng::Engine::HeadlessFrames(1);
}

TEST(MaterialSwitcher, SwapsEveryMaterialAndGivesTheFirstOnesBack) {
    struct Case {
        const char* keys;
        bool magenta;  // the crate wears the test material after the keys
    } cases[] = {{"8", false}, {"78", true}, {"788", false}, {"7878", false}, {"78788", true}, {"787", true}};
    const eng::MaterialPtr own = eng::Materials::OfColor({0.6f, 0.4f, 0.2f, 1});
    const eng::MaterialPtr test = eng::Materials::OfColor({1, 0, 1, 1});
    for (const Case& c : cases) {
        eng::Engine::Reset();
        eng::GameObject* crate = eng::GameObject::Create("crate");
        auto* look = crate->AddComponent<eng::MeshRenderer>();
        look->setSharedMaterial(own);
        auto* swapper = eng::GameObject::Create("swapper")->AddComponent<MaterialSwitcher>();
        swapper->switchMaterial = test;
        eng::Engine::HeadlessFrames(1);
        for (const char* k = c.keys; *k; ++k) press(std::string(1, *k).c_str());
        // "7878": the second gathering sees the test material on, but keeps the crate's own.
        EXPECT_EQ(look->sharedMaterial(), c.magenta ? test : own) << c.keys;
    }
    eng::Engine::Reset();
    eng::GameObject* crate = eng::GameObject::Create("crate");
    crate->AddComponent<eng::MeshRenderer>()->setSharedMaterial(own);
    eng::GameObject::Create("swapper")->AddComponent<MaterialSwitcher>();
    eng::Engine::HeadlessFrames(1);
    press("7");
    press("8");
    press("8");
    EXPECT_EQ(crate->GetComponent<eng::MeshRenderer>()->sharedMaterial(), own);  // no test material: nothing changed
}

TEST(CameraAnimTest, RisesToItsTimeAndBackEverySecond) {
    eng::Engine::Reset();
    eng::GameObject* cam = eng::GameObject::Create("cam");
    auto* fx = cam->AddComponent<CameraTransition>();
    auto* anim = cam->AddComponent<CameraAnimTest>();
    struct Case {
        int frames;  // more frames of 1/60 s
        float anim;
    } cases[] = {{60, 0}, {30, 0.5f}, {15, 0.25f}, {45, 0.5f}, {30, 0}};
    for (const Case& c : cases) {
        eng::Engine::HeadlessFrames(c.frames);
        const float t = eng::Time::time();
        EXPECT_NEAR(anim->anim, c.anim, 0.02f) << t;
        EXPECT_NEAR(fx->tapeNoiseAmount, anim->anim, 1e-6f);
        EXPECT_NEAR(fx->screenLines, 24 * anim->anim, 1e-4f);
    }
}

// Removed while it holds the game, the start delay lets the game go on.
TEST(TestiViive, LetsTheGameGoOnWhenRemovedEarly) {
    eng::Engine::Reset();
    eng::GameObject* delay = eng::GameObject::Create("delay");
    delay->AddComponent<TestiViive>();
    eng::Engine::HeadlessFrames(10);
    ASSERT_EQ(eng::Time::timeScale(), 0);
    eng::Destroy(delay);
    eng::Engine::HeadlessFrames(1);
    EXPECT_EQ(eng::Time::timeScale(), 1);
}

TEST(DebugCircleSpawn, DropsNothingWhereNoNavMeshLiesNear) {
    eng::Engine::Reset();
    eng::NavMesh::Clear();
    // A floor of 20 m round the origin: the spawner at the origin finds it, one 40 m away does not.
    const std::vector<eng::Vector3> floor = {{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}};
    ASSERT_TRUE(eng::NavMesh::Build(floor, {0, 1, 2, 0, 2, 3}));
    auto* near = eng::GameObject::Create("near")->AddComponent<DebugCircleSpawn>();
    auto* far = eng::GameObject::Create("far")->AddComponent<DebugCircleSpawn>();
    far->transform()->setPosition({40, 0, 40});
    eng::Engine::HeadlessFrames(60);
    EXPECT_GT(near->spawned, 0);
    EXPECT_NEAR(near->checkedPos.y, 2, 0.3f);  // the floor's height raised by the offset
    EXPECT_EQ(far->spawned, 0);
    EXPECT_EQ(far->checkedPos, eng::Vector3{});
    eng::NavMesh::Clear();
}

}  // namespace
