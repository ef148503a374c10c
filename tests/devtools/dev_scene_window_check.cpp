// A developer test or bench scene in a real window, as the developer panel opens it: the
// scene loads, runs for a second and draws more than its camera's clear colour.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/app.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"

namespace {

std::string g_scene;

int fail(const std::string& what) {
    std::fprintf(stderr, "dev_scene_window_check %s: %s\n", g_scene.c_str(), what.c_str());
    return 1;
}

// The share of the picture that differs clearly from its top-left corner, which every test
// scene leaves to the clear colour or the sky.
int inspect(const std::vector<unsigned char>& rgba, int w, int h) {
    const eng::Scene* active = eng::SceneManager::GetActiveScene();
    if (!active || active->name() != g_scene) return fail("the scene was not loaded");
    if (!eng::Camera::main()) return fail("no main camera");
    const unsigned char* corner = &rgba[0];
    long drawn = 0;
    for (size_t i = 0; i < rgba.size(); i += 4) {
        int diff = 0;
        for (int c = 0; c < 3; ++c) diff = std::max(diff, std::abs(rgba[i + c] - corner[c]));
        if (diff > 24) ++drawn;
    }
    const long total = static_cast<long>(w) * h;
    if (drawn * 50 < total) return fail("nearly nothing but the clear colour is drawn");
    std::printf("dev_scene_window_check %s: %ld of %ld pixels drawn\n", g_scene.c_str(), drawn, total);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    g_scene = argv[1];
    eng::app::Options o;
    o.scene = g_scene;
    o.frames = 60;
    o.devPanels = false;
    o.steadyClock = true;
    o.screenshot = argv[2];
    o.inspect = inspect;
    std::remove(o.screenshot.c_str());
    int rc = eng::app::Run(o);
    if (rc == 0 && !std::filesystem::exists(o.screenshot)) rc = fail("no picture was written");
    return rc;
}
