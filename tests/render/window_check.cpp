// Draws the demo scene in a real window and checks the picture: the clear colour where the
// sky is, the lit red box's colour where it stands, and ink where the title text is.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/app.h"
#include "engine/app/demo_scene.h"
#include "engine/core/gameobject.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"

namespace {

// Looks up pixels of four bytes each. It holds a reference to the caller's bytes, so it must not
// outlive them.
struct Picture {
    const std::vector<unsigned char>& rgba;
    int w, h;
    // Screen points have y up from the bottom; the picture's rows run from the top.
    const unsigned char* at(float x, float y) const {
        // Turns y over and clamps to the picture, so points off screen read the nearest edge
        // pixel. In a picture 720 high, y 0 reads row 719 and y 716 reads row 3.
        int px = std::clamp(static_cast<int>(x), 0, w - 1), py = std::clamp(h - 1 - static_cast<int>(y), 0, h - 1);
        return &rgba[(static_cast<size_t>(py) * w + px) * 4];
    }
};

// Returns 1 so that a check can print its message and leave with one return statement.
int fail(const char* what) {
    std::fprintf(stderr, "render_window_check: %s\n", what);
    return 1;
}

// Runs the checks in turn and stops at the first failure, returning 0 when they pass. It looks up
// live objects and projects them through the main camera, so the scene must still exist when it is
// called.
int inspect(const std::vector<unsigned char>& rgba, int w, int h) {
    using eng::app::DemoLayout;
    Picture pic{rgba, w, h};
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return fail("the demo has no main camera");

    const unsigned char* sky = pic.at(4, static_cast<float>(h) - 4);
    // Each of the three colour channels may differ by 3 steps out of 255; alpha is not compared.
    for (int c = 0; c < 3; ++c)
        if (std::abs(sky[c] - static_cast<int>(DemoLayout::clear[c] * 255 + 0.5f)) > 3)
            return fail("the top-left corner is not the main camera's clear colour");

    eng::GameObject* box = eng::GameObject::Find("Red Box");
    if (!box) return fail("the demo has no red box");
    // The middle of the box's face towards the camera.
    eng::Vector3 s = cam->WorldToScreenPoint(box->transform()->position() + eng::Vector3{0, 0, -1});
    const unsigned char* px = pic.at(s.x, s.y);
    // Lighting changes the shade, so the test asks for a clear red instead of an exact colour:
    // 200, 60, 60 passes, while 200, 110, 60 fails because twice 110 is more than 200.
    if (!(px[0] > 120 && px[0] > 2 * px[1] && px[0] > 2 * px[2])) {
        std::fprintf(stderr, "box pixel %d %d %d at %.0f %.0f\n", px[0], px[1], px[2], s.x, s.y);
        return fail("the red box is not lit red where it stands");
    }

    eng::GameObject* title = eng::GameObject::Find("Title");
    auto* text = title ? title->GetComponent<eng::TextMesh>() : nullptr;
    if (!text) return fail("the demo has no title text");
    eng::Bounds b = text->bounds();
    // Projection may swap which corner is lower or further left, so the loops below sort the two
    // with min and max.
    eng::Vector3 lo = cam->WorldToScreenPoint(b.min()), hi = cam->WorldToScreenPoint(b.max());
    int ink = 0, total = 0;
    for (float y = std::min(lo.y, hi.y); y <= std::max(lo.y, hi.y); y += 1)
        for (float x = std::min(lo.x, hi.x); x <= std::max(lo.x, hi.x); x += 1) {
            const unsigned char* p = pic.at(x, y);
            ++total;
            // The brightest channel decides, so coloured text counts as ink as well as white.
            if (std::max({p[0], p[1], p[2]}) > 150) ++ink;
        }
    // At least a fiftieth of the area must be inked, 100 pixels out of 5000. An area of no pixels
    // needs its own test, since 0 < 0 would let it pass.
    if (total == 0 || ink < total / 50) {
        std::fprintf(stderr, "title area %d pixels, %d inked\n", total, ink);
        return fail("the title text area is empty");
    }
    std::printf("render_window_check: clear colour, lit box and text all present (%d x %d)\n", w, h);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    eng::app::Options o;
    o.scene = "demo";
    o.frames = 10;
    o.devPanels = false;
    o.screenshot = argc > 1 ? argv[1] : "demo_scene.png";
    o.inspect = inspect;
    // A picture left by an earlier run is deleted first, or the check for the file after the run
    // could be met by the old one.
    std::remove(o.screenshot.c_str());
    int rc = eng::app::Run(o);
    // The file is looked for only after a successful run, so an error code from Run is kept as the
    // exit code.
    if (rc == 0 && !std::filesystem::exists(o.screenshot)) rc = fail("no picture was written");
    if (rc != 0) std::fprintf(stderr, "render_window_check: failed (exit %d)\n", rc);
    return rc;
}
