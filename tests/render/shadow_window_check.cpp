// Draws "desert" from the chase camera in a real window with the sun behind the camera,
// and compares the ground where the player's car throws its shadow with the ground a few
// metres further on. Given a quality level: "shadowed" expects the shadow, "flat" (level 0)
// expects none. Wherever the round starts the car, the check moves it to the eastbound lane
// of Main Street west of town, heading east with the camera behind it, so that both samples
// fall on the same plain road surface.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/app/app.h"
#include "engine/core/gameobject.h"
#include "engine/core/scene.h"
#include "engine/data/settings.h"
#include "engine/physics/queries.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"

namespace {

using namespace eng;

bool expectShadow = true;

GameObject* playerCar() { return GameObject::FindWithTag(Name("Player")); }

// The sun 30 degrees up behind the main camera and to its left, so that the car's shadow
// falls on the road ahead and to the right of it, where the camera sees it.
Vector3 sunFlat() {
    Transform* t = Camera::main()->transform();
    Vector3 f = t->forward(), r = t->right();
    return (Vector3{f.x, 0, f.z}.normalized() * 0.5f + Vector3{r.x, 0, r.z}.normalized() * 0.866f).normalized();
}

void placeSun() {
    GameObject* sun = GameObject::Find("Sun");
    if (!Camera::main() || !sun) return;
    sun->transform()->setRotation(Quaternion::LookRotation(sunFlat() * 0.866f + Vector3{0, -0.5f, 0}));
}

// A flat stretch of road: the eastbound lane, clear of the centre line and the kerb on
// both sides of the samples.
constexpr float kSpotX = 450, kSpotZ = 996.5f, kHeading = 90;

void placeCar() {
    GameObject* car = playerCar();
    Camera* cam = Camera::main();
    if (!car || !cam) return;
    Vector3 spot{kSpotX, 0, kSpotZ};
    RaycastHit hit;
    if (Physics::Raycast(spot + Vector3{0, 300, 0}, Vector3::down(), hit, 600)) spot.y = hit.point.y;
    spot.y += 0.6f;
    Quaternion heading = Quaternion::Euler(0, kHeading, 0);
    // The camera rig follows the car; it moves with it, and the camera goes behind and above.
    if (GameObject* rig = GameObject::Find("maincamRoot"))
        rig->transform()->setPosition(rig->transform()->position() + spot - car->transform()->position());
    car->transform()->SetPositionAndRotation(spot, heading);
    if (Rigidbody* body = car->GetComponent<Rigidbody>()) {
        body->setVelocity(Vector3::zero());
        body->setAngularVelocity(Vector3::zero());
    }
    cam->transform()->setPosition(spot + heading * Vector3{0, 20, -40});
    cam->transform()->LookAt(car->transform());
}

// Mean brightness of a 5 x 5 patch around a world point.
float brightness(const std::vector<unsigned char>& rgba, int w, int h, Vector3 world) {
    Vector3 s = Camera::main()->WorldToScreenPoint(world);
    float sum = 0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            int x = std::clamp(static_cast<int>(s.x) + dx, 0, w - 1);
            int y = std::clamp(h - 1 - static_cast<int>(s.y) + dy, 0, h - 1);
            const unsigned char* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            sum += p[0] + p[1] + p[2];
        }
    return sum / 75.0f;
}

int inspect(const std::vector<unsigned char>& rgba, int w, int h) {
    GameObject* car = playerCar();
    if (!car || !Camera::main()) {
        std::fprintf(stderr, "shadow_window_check: no player car or main camera\n");
        return 1;
    }
    Bounds b{};
    bool any = false;
    std::vector<MeshRenderer*> parts;
    car->GetComponentsInChildren(parts);
    for (MeshRenderer* r : parts) {
        if (!r->enabled()) continue;
        if (!any) b = r->bounds();
        else Encapsulate(b, r->bounds());
        any = true;
    }
    // The ground beside the car on the side away from the sun, which the car's roof shades,
    // and the ground as far on the sunny side, which nothing shades.
    float ground = b.center.y - b.extents.y;
    Vector3 foot{b.center.x, ground, b.center.z};
    Vector3 under = foot + sunFlat() * 2.4f;
    Vector3 beyond = foot - sunFlat() * 2.4f;
    float dark = brightness(rgba, w, h, under), light = brightness(rgba, w, h, beyond);
    std::printf("shadow_window_check: ground in the car's shadow %.0f, beyond it %.0f (quality %d)\n", dark, light,
                QualitySettings::GetQualityLevel());
    bool shadowed = dark < light * 0.8f;
    if (shadowed != expectShadow) {
        std::fprintf(stderr, "shadow_window_check: %s\n",
                     expectShadow ? "the ground under the car is not darker" : "a shadow is drawn at quality level 0");
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    expectShadow = !(argc > 1 && std::strcmp(argv[1], "flat") == 0);
    app::Options o;
    o.scene = "desert";
    o.frames = 4000;   // at most; the picture is taken two seconds into the round
    int withCar = 0;
    o.settled = [&withCar] { return withCar > 130; };
    o.devPanels = false;
    o.steadyClock = true;
    // The virtual display's size: the window fills it and the picture matches the screen.
    o.width = 1280;
    o.height = 720;
    o.screenshot = argc > 2 ? argv[2] : "desert_shadow.png";
    o.inspect = inspect;
    o.afterFrame = [&withCar](int) {
        // A first run's language screen would hold the level back; the level goes in anyway.
        if (SceneManager::activeSceneName() == "language") {
            PlayerPrefs::SetString("CurrentLevel", "desert");
            SceneManager::LoadScene("loading");
        }
        QualitySettings::SetQualityLevel(expectShadow ? 2 : 0);
        // A few frames in, once the round has put the car at its spawn.
        if (playerCar() && Camera::main() && ++withCar == 10) placeCar();
        placeSun();
    };
    std::remove(o.screenshot.c_str());
    int rc = app::Run(o);
    if (rc == 0 && !std::filesystem::exists(o.screenshot)) {
        std::fprintf(stderr, "shadow_window_check: no picture was written\n");
        rc = 1;
    }
    return rc;
}
