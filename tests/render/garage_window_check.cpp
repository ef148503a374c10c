// The garage in a real window: the car stands in its own view on the left, drawn by the car's
// camera (bright paint and dark tyres on the turntable), and the menu rows on the right show
// bright ink on their plate.
//
//   garage_window_check PICTURE
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/app/app.h"
#include "engine/core/gameobject.h"
#include "engine/core/scene.h"
#include "engine/data/settings.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"

namespace {

using namespace eng;

struct Area {
    int lit = 0, dark = 0, total = 0;
};

// Pixels of a screen rectangle (x and y from the bottom-left) that are bright or near black.
Area measure(const std::vector<unsigned char>& rgba, int w, int h, float x0, float y0, float x1, float y1) {
    Area a;
    for (int y = std::max(0, static_cast<int>(y0)); y < std::min(h, static_cast<int>(y1)); ++y)
        for (int x = std::max(0, static_cast<int>(x0)); x < std::min(w, static_cast<int>(x1)); ++x, ++a.total) {
            const unsigned char* p = &rgba[(static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + x) * 4];
            const int top = std::max({p[0], p[1], p[2]});
            if (top > 170) ++a.lit;
            if (top < 20) ++a.dark;
        }
    return a;
}

int fail(const char* what) {
    std::fprintf(stderr, "garage_window_check: %s\n", what);
    return 1;
}

int inspect(const std::vector<unsigned char>& rgba, int w, int h) {
    GameObject* carView = GameObject::Find("CarCamera");
    Camera* car = carView ? carView->GetComponent<Camera>() : nullptr;
    Camera* menu = Camera::main();
    GameObject* place = GameObject::Find("Turntable/Place");
    if (!car || !menu || !place) return fail("the garage has no car camera, menu camera or car place");

    // Round the car as its own camera sees it: a car's worth of the view, in its viewport.
    const Rect view = car->pixelRect();
    const Vector3 at = car->WorldToScreenPoint(place->transform()->position() + Vector3{0, 0.7f, 0});
    if (at.x < view.x || at.x > view.x + view.width || at.y < view.y || at.y > view.y + view.height)
        return fail("the car stands outside its camera's view");
    const float half = view.height * 0.2f;
    const Area body = measure(rgba, w, h, at.x - half, at.y - half, at.x + half, at.y + half);
    std::printf("garage_window_check: car at %.0f,%.0f in view %.0f,%.0f %.0fx%.0f: %d lit, %d dark of %d\n", at.x,
                at.y, view.x, view.y, view.width, view.height, body.lit, body.dark, body.total);
    if (body.total == 0 || body.lit * 10 < body.total) return fail("no bright paint where the car stands");

    GameObject* row = GameObject::Find("Vehicle");
    TextMesh* label = row ? row->GetComponent<TextMesh>() : nullptr;
    if (!label || label->text.empty()) return fail("the car row shows nothing");
    const Bounds b = label->bounds();
    const Vector3 lo = menu->WorldToScreenPoint(b.min()), hi = menu->WorldToScreenPoint(b.max());
    const Area ink = measure(rgba, w, h, std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::max(lo.x, hi.x),
                             std::max(lo.y, hi.y));
    std::printf("garage_window_check: row \"%s\": %d of %d pixels inked\n", label->text.c_str(), ink.lit, ink.total);
    if (ink.total == 0 || ink.lit * 40 < ink.total) return fail("the car row is not drawn where it stands");
    if (std::min(lo.x, hi.x) < view.x + view.width) return fail("the menu rows reach into the car's view");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const auto prefs = std::filesystem::temp_directory_path() / ("getaway-garage-check-" + std::to_string(::getpid()));
    std::filesystem::create_directories(prefs);
    PlayerPrefs::SetFolder(prefs.string());
    PlayerPrefs::DeleteAll();
    app::Options o;
    o.scene = "garage";
    o.frames = 2000;  // at most; the picture is taken once the car's camera has settled
    int shown = 0;
    o.settled = [&shown] { return SceneManager::activeSceneName() == "garage" && ++shown > 90; };
    o.devPanels = false;
    o.steadyClock = true;
    o.width = 1280;
    o.height = 720;
    o.screenshot = argc > 1 ? argv[1] : "garage.png";
    o.inspect = inspect;
    o.afterFrame = [](int) {
        if (SceneManager::activeSceneName() == "language") SceneManager::LoadScene("garage");
    };
    std::remove(o.screenshot.c_str());
    int rc = app::Run(o);
    if (rc == 0 && !std::filesystem::exists(o.screenshot)) rc = fail("no picture was written");
    std::filesystem::remove_all(prefs);
    return rc;
}
