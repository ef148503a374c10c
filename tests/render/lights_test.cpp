// The frame's light list and light settings that come from data.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/light_list.h"

namespace {

using namespace eng;

Light* makeLight(const char* name, Vector3 at, LightType type = LightType::Point) {
    GameObject* go = GameObject::Create(name);
    go->transform()->setPosition(at);
    auto* l = go->AddComponent<Light>();
    l->type = type;
    l->range = 5;
    return l;
}

TEST(LightList, KeepsTheNearestLocalLightsTheCameraSees) {
    auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    cam->farClipPlane = 200;
    std::vector<Light*> all;
    // Ten lights ahead at 10, 20, ... 100 m, listed far to near, and some that must not count.
    for (int i = 10; i >= 1; --i) all.push_back(makeLight("ahead", {0, 0, 10.0f * i}));
    all.push_back(makeLight("behind", {0, 0, -30}));
    all.push_back(makeLight("sun", {0, 0, 5}, LightType::Directional));
    Light* dark = makeLight("dark", {0, 0, 6});
    dark->intensity = 0;
    Light* off = makeLight("off", {0, 0, 7});
    off->setEnabled(false);

    std::vector<Light*> picked;
    render::SelectFrameLights(all, cam->frustum(), cam->transform()->position(), 4, picked);
    ASSERT_EQ(picked.size(), 4u);
    for (size_t i = 0; i < picked.size(); ++i)
        EXPECT_FLOAT_EQ(picked[i]->transform()->position().z, 10.0f * static_cast<float>(i + 1));

    render::SelectFrameLights(all, cam->frustum(), cam->transform()->position(), render::kMaxFrameLights, picked);
    EXPECT_EQ(picked.size(), 10u) << "every light in view fits when there is room";
}

TEST(LightSettings, ValuesOutOfRangeAreClamped) {
    struct Case {
        float range, intensity, spotAngle;
        int shadowResolution;
        float wantRange, wantIntensity, wantSpot;
        int wantResolution;
    } cases[] = {
        {10, 1, 30, 0, 10, 1, 30, 0},            // already sound: untouched
        {-3, -1, 30, 2048, 0, 0, 30, 2048},      // negative reach and strength
        {5, 2, 400, 1000, 5, 2, 179, 512},       // a cone past a half turn; a size not a power of two
        {5, 2, 0, 100000, 5, 2, 1, 4096},        // no cone; a size past the largest map
        {5, 2, 30, 3, 5, 2, 30, 256},            // a size below the smallest map
    };
    for (const Case& c : cases) {
        Light* l = makeLight("data", {});
        l->range = c.range;
        l->intensity = c.intensity;
        l->spotAngle = c.spotAngle;
        l->shadowResolution = c.shadowResolution;
        l->ClampSettings();
        EXPECT_EQ(l->range, c.wantRange);
        EXPECT_EQ(l->intensity, c.wantIntensity);
        EXPECT_EQ(l->spotAngle, c.wantSpot);
        EXPECT_EQ(l->shadowResolution, c.wantResolution) << "from " << c.shadowResolution;
    }
}

}  // namespace
