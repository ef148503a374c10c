// Rendered frames at 960 x 540 in a real window: by default a busy street of 3,000 static
// boxes in 8 materials, 40 moving cars of 12 parts, 200 particles and 20 text labels; a
// level named on the command line (bench_render desert), entered as the game enters it; or
// "chase": "desert" with 20 cars round the player's car, their lights on, and 30 lamps
// along the street ahead. Only frames of the scene itself count (none of the loading
// screen's), and the game's frame cap is lifted. Prints frames per second (median and the
// worst 1%), draw calls and triangles per frame, then, from as many frames again with each
// pass waited out, the median ms of the shadow pass and of the lit pass.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitives.h"
#include "engine/render/render_module.h"
#include "engine/render/screen.h"
#include "engine/render/text_mesh.h"
#include "vehicles/CarControl.h"

namespace {

using namespace eng;

// A fixed start value makes every run build the same street, as long as the calls to rnd() keep
// their order.
uint32_t seed = 12345;
// The multiplication wraps at 32 bits by design. Dropping the low 8 bits, the least random ones in
// this kind of generator, leaves 24, which a float holds exactly, so the result is at least 0 and
// always below 1.
float rnd() {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1 << 24);
}

// Works the position out from the absolute time instead of adding a step per frame, so the path
// does not depend on the frame rate. The yaw is the negated angle because that points along the
// motion: at a = 0 the car is at +x, moving towards +z with yaw 0.
class Circler : public Component {
public:
    // Speed and phase are in radians: at 0.2 a lap takes about 31 s.
    float radius = 50, speed = 0.2f, phase = 0;
    void Update() override {
        float a = phase + speed * Time::time();
        transform()->setPosition({std::cos(a) * radius, 0.6f, std::sin(a) * radius});
        transform()->setEulerAngles({0, -a * kRad2Deg, 0});
    }
};

// Hangs one drawn piece on a car. The position and scale are local, so the piece follows the car
// as Circler moves it. The mesh and material are shared between cars, not copied.
void part(GameObject* car, const MeshPtr& mesh, const MaterialPtr& mat, Vector3 at, Vector3 scale) {
    GameObject* p = GameObject::Create("part");
    p->transform()->SetParent(car->transform(), false);
    p->transform()->setLocalPosition(at);
    p->transform()->setLocalScale(scale);
    p->AddComponent<MeshFilter>()->sharedMesh = mesh;
    p->AddComponent<MeshRenderer>()->setSharedMaterial(mat);
}

// The default workload, built in a single step. It draws from rnd(), so adding or moving a draw
// changes everything placed after it.
class StreetScene final : public SceneSource {
public:
    bool begin() override { return true; }
    int stepCount() const override { return 1; }
    void build(int) override {
        RenderSettings::fog = true;
        RenderSettings::fogMode = FogMode::Linear;
        RenderSettings::fogStartDistance = 60;
        // The fog is complete at 260, well before the camera's far plane at 400, so objects are
        // fully fogged before they are clipped.
        RenderSettings::fogEndDistance = 260;
        GameObject* cam = GameObject::Create("Main Camera");
        cam->setTag(Name("MainCamera"));
        cam->transform()->setPosition({0, 40, -120});
        cam->transform()->LookAt(Vector3{0, 0, 0});
        auto* c = cam->AddComponent<Camera>();
        c->farClipPlane = 400;
        c->clearFlags = CameraClearFlags::SolidColor;
        GameObject* sun = GameObject::Create("Sun");
        sun->transform()->setEulerAngles({50, 30, 0});
        sun->AddComponent<Light>();

        MeshPtr box = primitives::Box();
        std::vector<MaterialPtr> town;
        for (int i = 0; i < 8; ++i) town.push_back(Materials::OfColor(Color{0.3f + 0.08f * i, 0.5f, 0.7f - 0.07f * i, 1}));
        // Buildings spread over -200 to 200 on both axes. Nothing keeps them apart or off the
        // cars' circles, as only drawing is measured here.
        for (int i = 0; i < 3000; ++i) {
            GameObject* b = GameObject::Create("building");
            float h = 3 + 27 * rnd();
            b->transform()->setPosition({(rnd() - 0.5f) * 400, h / 2, (rnd() - 0.5f) * 400});
            b->transform()->setLocalScale({4 + 8 * rnd(), h, 4 + 8 * rnd()});
            b->setStatic(true);
            b->AddComponent<MeshFilter>()->sharedMesh = box;
            // Materials are dealt in turn, so each is used by 375 buildings and buildings made one
            // after another never share one.
            b->AddComponent<MeshRenderer>()->setSharedMaterial(town[static_cast<size_t>(i % 8)]);
        }

        MeshPtr wheel = primitives::Cylinder(0.4f, 0.3f, 10), body = primitives::BevelledBox({2, 0.8f, 4.2f}, 0.15f);
        MaterialPtr paint = Materials::OfColor({0.9f, 0.2f, 0.1f, 1}), glass = Materials::OfColor({0.1f, 0.1f, 0.2f, 1});
        MaterialPtr rubber = Materials::OfColor({0.05f, 0.05f, 0.05f, 1}), lamp = Materials::OfColor({1, 1, 0.8f, 1}, Shading::Unlit);
        for (int i = 0; i < 40; ++i) {
            GameObject* car = GameObject::Create("car");
            auto* circ = car->AddComponent<Circler>();
            // The circles run from 20 m to 98 m, 2 m apart, and the outer cars also turn faster,
            // up to 0.49 radians per second. The random phase keeps the cars from starting in a
            // line.
            circ->radius = 20 + 2.0f * i;
            circ->speed = 0.1f + 0.01f * i;
            circ->phase = rnd() * 6.28f;
            part(car, body, paint, {0, 0.4f, 0}, {1, 1, 1});
            part(car, box, glass, {0, 1.1f, -0.2f}, {1.7f, 0.6f, 2});
            for (float x : {-1.0f, 1.0f})
                for (float z : {-1.4f, 1.4f}) part(car, wheel, rubber, {x, 0, z}, {1, 1, 1});
            for (float x : {-0.7f, 0.7f}) {
                part(car, box, lamp, {x, 0.5f, 2.1f}, {0.3f, 0.15f, 0.05f});
                part(car, box, lamp, {x, 0.5f, -2.1f}, {0.3f, 0.15f, 0.05f});
            }
            part(car, box, paint, {0, 0.2f, 2.2f}, {1.9f, 0.2f, 0.2f});
            part(car, box, glass, {0, 1.45f, -0.2f}, {1.0f, 0.1f, 0.3f});
        }
        // Four emitters at 50 particles a second, each living 1 s, hold about 200 alive once the
        // first second has passed.
        for (int i = 0; i < 4; ++i) {
            GameObject* fx = GameObject::Create("fire");
            fx->transform()->setPosition({-30.0f + 20 * i, 1, 0});
            fx->transform()->setEulerAngles({-90, 0, 0});
            auto* ps = fx->AddComponent<ParticleSystem>();
            ps->startLifetime = 1;
            ps->rateOverTime = 50;
            ps->startSize = 0.8f;
            ps->startColor = {1, 0.5f, 0.1f, 1};
        }
        for (int i = 0; i < 20; ++i) {
            GameObject* label = GameObject::Create("label");
            label->transform()->setPosition({-50.0f + 5 * i, 8 + (i % 3) * 2.0f, -20});
            auto* t = label->AddComponent<TextMesh>();
            // Each label shows a different amount, from $1000 to $2387, so no two have the same
            // text, and each has two coloured runs.
            t->text = "<color=#F2093EFF>$" + std::to_string(1000 + 73 * i) + "</color> <color=#E7FF00FF>WAVE</color>";
            t->characterSize = 0.08f;
            t->fontSize = 60;
            t->anchor = TextAnchor::MiddleCenter;
        }
    }
};

// The chase: cars on a ring round the player's car, driving in circles with their lights
// on, and street lamps every 8 m along both sides of the road ahead.
struct Chase {
    // Borrowed pointers to cars in the scene. Both fields stay empty until build() runs, which
    // makes drive() do nothing in the other workloads.
    std::vector<CarControl*> cars;
    CarControl* player = nullptr;

    // Needs the level already running, since everything is placed from the player's position and
    // direction. Without a player, or when a kind of car has no template, fewer than 20 cars
    // result; main checks the count afterwards.
    void build() {
        GameObject* p = GameObject::FindWithTag(Name("Player"));
        if (!p) return;
        player = p->GetComponent<CarControl>();
        const Vector3 at = p->transform()->position(), fwd = p->transform()->forward(), right = p->transform()->right();
        const char* kinds[] = {"Police_Light", "Police_Medium", "Police_Heavy", "Car_SEDAN", "Civilian_Hatch"};
        for (int i = 0; i < 20; ++i) {
            const float a = 6.2832f * static_cast<float>(i) / 20;
            // The ring's centre lies 30 m ahead of the player and its radius is 18 m, so the cars
            // stand 12 to 48 m ahead: car 0 at 48, car 10 at 12. They are 18 degrees apart.
            const Vector3 spot = at + fwd * (30 + 18 * std::cos(a)) + right * (18 * std::sin(a)) + Vector3{0, 1, 0};
            const GameObject* kind = Templates::Get(kinds[i % 5]);
            if (!kind) continue;
            GameObject* go = InstantiateInactive(kind, spot, p->transform()->rotation());
            // The copy is already in place when it is switched on, and its headlights are asked
            // for only after that.
            go->SetActive(true);
            if (auto* car = go->GetComponent<CarControl>()) {
                car->HeadLights(true);
                cars.push_back(car);
            }
        }
        for (int i = 0; i < 30; ++i) {
            GameObject* lamp = GameObject::Create("bench lamp");
            const float side = i % 2 ? 9.0f : -9.0f;
            // The integer division puts lamps in pairs: 0 and 1 level with the player on opposite
            // sides, 2 and 3 at 8 m, and the last pair at 112 m.
            lamp->transform()->setPosition(at + fwd * (8.0f * static_cast<float>(i / 2)) + right * side + Vector3{0, 6, 0});
            auto* l = lamp->AddComponent<Light>();
            l->type = LightType::Point;
            l->range = 14;
            l->intensity = 1.5f;
            l->color = {1, 0.85f, 0.6f, 1};
        }
    }
    // Called on each shown frame. Neighbouring cars in the list steer opposite ways, and the
    // player's car turns gently.
    void drive() {
        for (size_t i = 0; i < cars.size(); ++i) {
            cars[i]->accel = 0.5f;
            cars[i]->tmpSteer = i % 2 ? 0.5f : -0.5f;
        }
        if (player) {
            player->accel = 0.6f;
            player->tmpSteer = 0.1f;
        }
    }
};

// Sorts its own copy, because frameMs is sorted again later for the worst frames. An empty list
// gives 0.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    // A full run needs 60 + 300 + 300 = 660 frames of the scene itself; the limit of 3000 leaves
    // the rest for the loading screens.
    constexpr int kWarm = 60, kMeasured = 300, kMostFrames = 3000;
    const std::string workload = argc > 1 ? argv[1] : "benchStreet";
    const bool chasing = workload == "chase";
    const std::string scene = chasing ? "desert" : workload;
    // Registering the street as a scene lets it go through the same path as a level, including the
    // check on the active scene's name.
    SceneManager::RegisterScene("benchStreet", [] { return std::make_unique<StreetScene>(); });
    std::vector<double> frameMs, shadowMs, litMs;
    double drawCalls = 0, shadowDrawCalls = 0, triangles = 0;
    size_t lights = 0;
    int shown = 0;
    bool reached = false;
    Chase chase;
    auto last = std::chrono::steady_clock::now();
    app::Options o;
    o.scene = scene;
    o.frames = kMostFrames;
    o.devPanels = false;
    // Two phases share this callback: after the warm-up it fills frameMs, then shadowMs and litMs,
    // and then quits. It captures main's locals by reference, which is sound because app::Run
    // returns before they go.
    o.afterFrame = [&](int) {
        auto now = std::chrono::steady_clock::now();
        double ms = std::chrono::duration<double, std::milli>(now - last).count();
        // Updated before the early return, so loading time is not charged to the first frame that
        // counts.
        last = now;
        if (SceneManager::activeSceneName() != scene || SceneManager::PendingLoad()) return;
        // The round asks for 60 frames a second; the renderer's own speed is what counts here.
        Application::setTargetFrameRate(-1);
        QualitySettings::setVSyncCount(0);
        // Reached is still false only on the first shown frame, so the chase is built once, and
        // the cost of building it falls within the warm-up.
        if (chasing && !reached) chase.build();
        reached = true;
        chase.drive();
        auto& render = render::RenderModule::get();
        if (++shown <= kWarm) return;
        const auto& s = render.stats();
        if (static_cast<int>(frameMs.size()) < kMeasured) {
            // The time from one callback to the next, so it covers the whole frame, game update
            // included, not just the drawing.
            frameMs.push_back(ms);
            drawCalls += s.drawCalls;
            shadowDrawCalls += s.shadowDrawCalls;
            triangles += s.triangles;
            // The largest number seen in any measured frame, unlike the averaged figures around
            // it.
            lights = std::max(lights, render.lights().size());
            // The next frames wait out each pass: they time the passes, not the frame.
            render.timePasses = static_cast<int>(frameMs.size()) == kMeasured;
            return;
        }
        // Reached only when frameMs is full. Pass timing was turned on at the end of the 300th
        // measured frame, so these values come from frames that ran with it.
        shadowMs.push_back(s.shadowPassMs);
        litMs.push_back(s.litPassMs);
        if (static_cast<int>(litMs.size()) == kMeasured) Application::Quit();
    };
    Debug::SetQuiet(true);
    int rc = app::Run(o);
    if (rc != 0) return rc;
    // A missing backend alone does not count as a failure: if draw calls were added up, frames
    // were drawn.
    if (render::RenderModule::get().backend() == nullptr && drawCalls == 0) {
        std::fprintf(stderr, "bench_render: no window (run it under a display, e.g. xvfb-run)\n");
        return 1;
    }
    // Catches a scene that never became active and a run that stopped before both phases were
    // full. Past this point every list holds 300 values, so dividing the sums by kMeasured is
    // right.
    if (!reached || litMs.size() < static_cast<size_t>(kMeasured)) {
        std::fprintf(stderr, "bench_render: \"%s\" was not shown for %d frames\n", scene.c_str(), kWarm + 2 * kMeasured);
        return 1;
    }
    // A chase with fewer cars would be a lighter load, and its figures could not be compared with
    // those of a full one.
    if (chasing && chase.cars.size() < 20) {
        std::fprintf(stderr, "bench_render: only %zu of the chase's 20 cars could be made\n", chase.cars.size());
        return 1;
    }
    std::vector<double> sorted = frameMs;
    std::sort(sorted.begin(), sorted.end());
    // For 300 frames this is index 297, the third slowest frame.
    double worst = sorted[sorted.size() * 99 / 100];
    // Frame rates are converted from times, so a median of 5 ms prints as 200 fps and the slowest
    // frames give the lowest rate.
    std::printf("render_scene: %s  render_fps_median: %.1f fps  render_fps_worst1pct: %.1f fps  draw_calls: %.0f per_frame  "
                "shadow_draw_calls: %.0f per_frame  triangles: %.0f per_frame  lights: %zu in_scene  shadow_pass: %.2f ms  "
                "lit_pass: %.2f ms\n",
                workload.c_str(), 1000.0 / median(frameMs), 1000.0 / worst, drawCalls / kMeasured,
                shadowDrawCalls / kMeasured, triangles / kMeasured, lights,
                median(shadowMs), median(litMs));
    return 0;
}
