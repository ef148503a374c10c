// A street at night in a real window: a street light on a pole and a car's headlight beam
// on a dark ground. The light's pool must be brighter than the ground 20 m away, and the
// road ahead of the headlight brighter than the road beside the car.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/app/app.h"
#include "engine/core/scene.h"
#include "engine/data/settings.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"

namespace {

using namespace eng;

// Both positions are shared by the scene and the picture check, which takes its sample points from
// them, so moving a light moves its samples too. The two lights must stay far enough apart: from
// the street light the road ahead of the headlight is about 18 m away, beyond its range of 14.
const Vector3 kStreetLight{0, 6, 20}, kHeadlight{12, 0.7f, 0};

// Builds the whole street in a single step, so the step index is ignored. Everything inspect
// compares is set here: little ambient light, one ground of a single grey, and two lights, so that
// a brightness difference between samples comes from the lights.
class NightStreet final : public SceneSource {
public:
    bool begin() override { return true; }
    int stepCount() const override { return 1; }
    void build(int) override {
        RenderSettings::ambientLight = {0.05f, 0.05f, 0.08f, 1};
        GameObject* cam = GameObject::Create("Main Camera");
        cam->setTag(Name("MainCamera"));
        cam->transform()->setPosition({6, 25, -20});
        cam->transform()->LookAt(Vector3{6, 0, 15});
        auto* c = cam->AddComponent<Camera>();
        c->clearFlags = CameraClearFlags::SolidColor;
        c->backgroundColor = {0, 0, 0.05f, 1};

        GameObject* ground = GameObject::Create("Ground");
        ground->transform()->setPosition({0, -0.5f, 0});
        // The box is one unit high and centred at -0.5, so its top lies at y = 0, the height at
        // which inspect samples the ground.
        ground->transform()->setLocalScale({200, 1, 200});
        ground->AddComponent<MeshFilter>()->sharedMesh = primitives::Box();
        ground->AddComponent<MeshRenderer>()->setSharedMaterial(Materials::OfColor({0.5f, 0.5f, 0.5f, 1}));

        GameObject* lamp = GameObject::Create("Street Light");
        lamp->transform()->setPosition(kStreetLight);
        auto* l = lamp->AddComponent<Light>();
        l->type = LightType::Point;
        // From 6 m up, a range of 14 reaches the ground out to about 12.6 m (the root of 14² -
        // 6²). The sample 20 m to the side is nearly 21 m from the lamp and gets none of it.
        l->range = 14;
        l->intensity = 2;
        l->color = {1, 0.85f, 0.6f, 1};

        GameObject* beam = GameObject::Create("Headlight");
        beam->transform()->setPosition(kHeadlight);
        // Tilted 8 degrees down from 0.7 m, the beam's axis meets the ground about 5 m ahead. The
        // sample 8 m ahead is only some 3 degrees off that axis, while the one beside the car is
        // at a right angle to the beam's heading.
        beam->transform()->setEulerAngles({8, 0, 0});
        auto* h = beam->AddComponent<Light>();
        h->type = LightType::Spot;
        h->range = 28;
        h->intensity = 2.5f;
        h->spotAngle = 60;
    }
};

// Reads the one pixel that shows a world point and returns the sum of its red, green and blue, 0
// to 765. A point outside the picture is clamped to its edge and reads the pixel there. The main
// camera must exist, which inspect checks first.
float brightness(const std::vector<unsigned char>& rgba, int w, int h, Vector3 world) {
    Vector3 s = Camera::main()->WorldToScreenPoint(world);
    // Screen points count y upwards from the bottom while the picture's rows run from the top,
    // hence the flip.
    int x = std::clamp(static_cast<int>(s.x), 0, w - 1), y = std::clamp(h - 1 - static_cast<int>(s.y), 0, h - 1);
    const unsigned char* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
    return static_cast<float>(p[0] + p[1] + p[2]);
}

int inspect(const std::vector<unsigned char>& rgba, int w, int h) {
    if (!Camera::main()) return 1;
    float pool = brightness(rgba, w, h, {kStreetLight.x, 0, kStreetLight.z});
    float away = brightness(rgba, w, h, {kStreetLight.x - 20, 0, kStreetLight.z});
    float ahead = brightness(rgba, w, h, {kHeadlight.x, 0, kHeadlight.z + 8});
    float beside = brightness(rgba, w, h, {kHeadlight.x + 8, 0, kHeadlight.z});
    std::printf("night_window_check: street light pool %.0f, 20 m away %.0f; road ahead of the headlight %.0f, beside %.0f\n",
                pool, away, ahead, beside);
    int rc = 0;
    // The added 10 keeps near-black noise from passing: with 0 far away, a pool of 1 would already
    // be more than double. With 15 far away the pool must exceed 40.
    if (!(pool > away * 2 + 10)) rc = 1, std::fprintf(stderr, "night_window_check: no pool of light under the street light\n");
    if (!(ahead > beside * 2 + 10)) rc = 1, std::fprintf(stderr, "night_window_check: the headlight does not light the road ahead\n");
    return rc;
}

}  // namespace

int main(int argc, char** argv) {
    SceneManager::RegisterScene("nightStreet", [] { return std::make_unique<NightStreet>(); });
    app::Options o;
    o.scene = "nightStreet";
    o.frames = 4000;   // at most; the picture is taken a few frames into the street
    int shown = 0;
    o.settled = [&shown] {
        // The count comes last, so it rises only on calls where the street is active and no load
        // is pending; the sixth such call settles the picture.
        return SceneManager::activeSceneName() == "nightStreet" && !SceneManager::PendingLoad() && ++shown > 5;
    };
    o.devPanels = false;
    o.screenshot = argc > 1 ? argv[1] : "night_street.png";
    o.inspect = inspect;
    // A first run's language screen would hold the street back; it goes in anyway.
    o.afterFrame = [](int) {
        if (SceneManager::activeSceneName() == "language") {
            PlayerPrefs::SetString("CurrentLevel", "nightStreet");
            SceneManager::LoadScene("loading");
        }
    };
    // An old picture is removed first, so that the file found after the run can only come from
    // this run.
    std::remove(o.screenshot.c_str());
    int rc = app::Run(o);
    if (rc == 0 && !std::filesystem::exists(o.screenshot)) rc = 1, std::fprintf(stderr, "night_window_check: no picture\n");
    return rc;
}
