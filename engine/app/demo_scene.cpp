/*
 * Builds a small showcase scene wholly in code: fog and ambient light, two cameras, a light,
 * simple meshes, a text, particles and a line. RegisterDemoScene gives the scene manager a factory
 * under the name "demo"; the DemoScene it makes creates its objects in a single build step. Meshes
 * go through meshObject, and the two colours that outside code can read come from DemoLayout by
 * way of rgb. DemoSpinner then turns one of the boxes frame by frame.
 */
#include "engine/app/demo_scene.h"

#include <memory>

#include "engine/core/register.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitives.h"
#include "engine/render/text_mesh.h"

namespace eng::app {

namespace {

// Scales the turn by the frame time, so the speed does not depend on the frame rate: at 45 degrees
// per second a 0.02 s frame adds 0.9 degrees, and a full turn takes 8 s.
class DemoSpinner : public Component {
public:
    float degreesPerSecond = 45.0f;
    void Update() override { transform()->Rotate({0, degreesPerSecond * Time::deltaTime(), 0}); }
};

// Returns the object so the caller can add more components, as the spinning box does.
GameObject* meshObject(const char* name, MeshPtr mesh, Color color, Vector3 position, bool isStatic = false) {
    GameObject* go = GameObject::Create(name);
    go->transform()->setPosition(position);
    go->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
    go->AddComponent<MeshRenderer>()->setSharedMaterial(Materials::OfColor(color));
    go->setStatic(isStatic);
    return go;
}

// Accepts arrays of exactly three floats, so another length does not compile; alpha is set to 1.
Color rgb(const float (&c)[3]) { return {c[0], c[1], c[2], 1}; }

class DemoScene final : public SceneSource {
public:
    bool begin() override { return true; }
    // build ignores its step number, so this must stay 1 unless build learns to split its work.
    int stepCount() const override { return 1; }
    void build(int) override {
        // Fog and main camera background share this colour, so distant geometry fades into the
        // backdrop. Linear fog starts at 25, is half way at 57.5 and full at 90; the far plane at
        // 200 lies beyond that, so it cuts nothing that still stands out.
        Color sky = rgb(DemoLayout::clear);
        RenderSettings::ambientLight = {0.35f, 0.35f, 0.40f, 1};
        RenderSettings::fog = true;
        RenderSettings::fogMode = FogMode::Linear;
        RenderSettings::fogColor = sky;
        RenderSettings::fogStartDistance = 25;
        RenderSettings::fogEndDistance = 90;

        GameObject* cam = GameObject::Create("Main Camera");
        cam->setTag(Name("MainCamera"));
        cam->transform()->setPosition({0, 4, -10});
        // Aims from the position just set, so it has to come after setPosition.
        cam->transform()->LookAt(Vector3{0, 1.5f, 0});
        auto* c = cam->AddComponent<Camera>();
        c->clearFlags = CameraClearFlags::SolidColor;
        c->backgroundColor = sky;
        c->farClipPlane = 200;

        GameObject* top = GameObject::Create("Top Camera");
        top->transform()->setPosition({0, 22, 0});
        top->transform()->setEulerAngles({90, 0, 0});
        auto* tc = top->AddComponent<Camera>();
        tc->depth = 1;
        // The last two values are sizes: 0.72 + 0.26 and 0.70 + 0.28 both end at 0.98, which
        // leaves a margin of 2%.
        tc->rect = {0.72f, 0.70f, 0.26f, 0.28f};
        tc->clearFlags = CameraClearFlags::SolidColor;
        tc->backgroundColor = {0.05f, 0.25f, 0.10f, 1};

        GameObject* sun = GameObject::Create("Sun");
        sun->transform()->setEulerAngles({50, -30, 0});
        sun->AddComponent<Light>()->intensity = 1.0f;

        meshObject("Ground", primitives::Plane(40, 40), {0.45f, 0.45f, 0.42f, 1}, {0, 0, 0}, true);
        // Here and below y is half the shape's height (1 for a box 2 high, 0.6 for a ball of
        // radius 0.6), which stands a centred mesh on the ground at y 0.
        meshObject("Red Box", primitives::Box({2, 2, 2}), rgb(DemoLayout::boxColor), {-2.5f, 1, 0});
        GameObject* blue = meshObject("Blue Box", primitives::BevelledBox({2, 2, 2}, 0.3f), {0.2f, 0.4f, 0.9f, 1},
                                      {2.5f, 1, 0});
        blue->AddComponent<DemoSpinner>();
        meshObject("Ramp", primitives::Wedge({2, 1, 3}), {0.95f, 0.85f, 0.1f, 1}, {0, 0.5f, 3});
        meshObject("Ball", primitives::Sphere(0.6f), {0.9f, 0.9f, 0.9f, 1}, {-5, 0.6f, 3});
        meshObject("Post", primitives::Cylinder(0.3f, 3), {0.6f, 0.3f, 0.1f, 1}, {5, 1.5f, 3});
        meshObject("Pill", primitives::Capsule(0.4f, 2), {0.3f, 0.8f, 0.4f, 1}, {6.5f, 1, 1});
        // Runs from x = -8 to 8.1; a step of 2.3 leaves gaps of 1.3 between crates 1 wide.
        for (int i = 0; i < 8; ++i)
            meshObject("Crate", primitives::Box({1, 1, 1}), {0.5f, 0.35f, 0.2f, 1},
                       {-8.0f + 2.3f * static_cast<float>(i), 0.5f, 8}, true);

        GameObject* label = GameObject::Create("Title");
        label->transform()->setPosition({0, 4.2f, 0});
        auto* text = label->AddComponent<TextMesh>();
        text->text = "<color=#F2093EFF>GET</color><color=#E7FF00FF>A</color><color=#35A4C9FF>WAY</color> "
                     "<color=orange>\u25BA demo \u25C4</color>";
        text->anchor = TextAnchor::MiddleCenter;
        text->alignment = TextAlignment::Center;
        text->characterSize = 0.12f;
        text->fontSize = 60;

        GameObject* sparks = GameObject::Create("Sparks");
        sparks->transform()->setPosition({0, 0.2f, -2});
        sparks->transform()->setEulerAngles({-90, 0, 0});
        auto* ps = sparks->AddComponent<ParticleSystem>();
        ps->startColor = {1.0f, 0.6f, 0.1f, 1};
        ps->startSize = 0.25f;
        ps->startSpeed = 3;
        ps->startLifetime = 1.2f;
        ps->gravityModifier = 0.4f;
        // With a lifetime of 1.2 s, about 60 * 1.2 = 72 particles are alive once the flow is
        // steady.
        ps->rateOverTime = 60;
        ps->shapeAngle = 20;
        ps->shapeRadius = 0.2f;

        GameObject* wire = GameObject::Create("Wire");
        auto* line = wire->AddComponent<LineRenderer>();
        // The order matters: the start width and colour belong to the end at x = -6, the end ones
        // to x = 6.
        line->positions = {{-6, 3, 2}, {-3, 2.2f, 2}, {0, 2.6f, 2}, {3, 2.2f, 2}, {6, 3, 2}};
        line->startWidth = 0.12f;
        line->endWidth = 0.04f;
        line->startColor = {0.2f, 1, 1, 1};
        line->endColor = {1, 0.2f, 1, 1};
    }
};

}  // namespace

void RegisterDemoScene() {
    SceneManager::RegisterScene("demo", [] { return std::make_unique<DemoScene>(); });
}

}  // namespace eng::app

// The type sits in an unnamed namespace, so its registration has to stay in this file.
REGISTER_COMPONENT_AS(eng::app::DemoSpinner, "DemoSpinner") { t.field("degreesPerSecond", &eng::app::DemoSpinner::degreesPerSecond); }
