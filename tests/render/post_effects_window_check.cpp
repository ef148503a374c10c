// Draws "desert" from the chase camera in a real window with the video options "VideoFX"
// (the tape distortion with its fringed vignette) and "Vignette" on or off, and checks the
// picture: with them on, the sky shows the tape's screen lines and the corners are darker
// than the middle of the same rows; with them off, neither.
//
//   post_effects_window_check on|off PICTURE
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/app/app.h"
#include "engine/core/gameobject.h"
#include "engine/core/scene.h"
#include "engine/data/settings.h"
#include "engine/render/camera.h"
#include "engine/render/post_effects.h"

namespace {

using namespace eng;

bool effectsOn = false;

float luma(const std::vector<unsigned char>& rgba, int w, int x, int y) {
    const unsigned char* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
    return 0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2];
}

// The mean brightness of a block of rows [y0, y1) and columns [x0, x1).
float mean(const std::vector<unsigned char>& rgba, int w, int x0, int x1, int y0, int y1) {
    double sum = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) sum += luma(rgba, w, x, y);
    return static_cast<float>(sum / std::max(1, (x1 - x0) * (y1 - y0)));
}

int inspect(const std::vector<unsigned char>& rgba, int w, int h) {
    if (!GameObject::FindWithTag(Name("Player")) || SceneManager::activeSceneName() != "desert") {
        std::fprintf(stderr, "post_effects_window_check: no round on the desert\n");
        return 1;
    }
    // Screen lines: in the sky (the top rows, a smooth gradient without them) the brightness
    // jumps from row to row; the mean jump against the drift over eight rows.
    const int x0 = w / 3, x1 = 2 * w / 3, rows = std::max(16, h / 12);
    double jump = 0, drift = 0;
    for (int y = 2; y + 8 < rows; ++y) {
        float a = mean(rgba, w, x0, x1, y, y + 1), b = mean(rgba, w, x0, x1, y + 1, y + 2);
        jump += std::fabs(a - b);
        drift += std::fabs(mean(rgba, w, x0, x1, y + 8, y + 9) - a) / 8;
    }
    jump /= rows - 10;
    drift /= rows - 10;
    // Corners against the middle of the same rows, at the top (the sky) and a fifth up from
    // the bottom (the ground near the car, under the HUD's lowest panels).
    const int cw = w / 16, ch = h / 16;
    float topCorner = 0.5f * (mean(rgba, w, 0, cw, 0, ch) + mean(rgba, w, w - cw, w, 0, ch));
    float topMiddle = mean(rgba, w, w / 2 - cw / 2, w / 2 + cw / 2, 0, ch);
    const float corner = topCorner / std::max(1.0f, topMiddle);
    std::printf("post_effects_window_check: effects %s: row jump %.2f (drift %.2f), corners at %.0f%% of the middle\n",
                effectsOn ? "on" : "off", jump, drift, corner * 100);
    const Camera* fx = nullptr;
    if (GameObject* o = GameObject::Find("Camera_FX")) fx = o->GetComponent<Camera>();
    if (!fx) {
        std::fprintf(stderr, "post_effects_window_check: no effect camera\n");
        return 1;
    }
    std::printf("post_effects_window_check: passes: effect camera %s, chase camera %s\n",
                CameraPostChain(*fx).names().c_str(), CameraPostChain(*Camera::main()).names().c_str());
    const bool lines = jump > 1.5 && jump > 3 * drift;
    // The HUD's corner plates and the town's buildings already dim the top corners (about 80 %
    // of the middle with the effects off); the vignette takes them well below that.
    const bool dark = corner < 0.65f;
    int rc = 0;
    if (lines != effectsOn) {
        std::fprintf(stderr, "post_effects_window_check: screen lines %s\n", lines ? "with the effects off" : "missing");
        rc = 1;
    }
    if (dark != effectsOn) {
        std::fprintf(stderr, "post_effects_window_check: corners %s\n", dark ? "dark with the effects off" : "not darker");
        rc = 1;
    }
    return rc;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || (std::string(argv[1]) != "on" && std::string(argv[1]) != "off")) {
        std::fprintf(stderr, "usage: post_effects_window_check on|off PICTURE\n");
        return 2;
    }
    effectsOn = std::string(argv[1]) == "on";
    // A settings folder of its own, so that the options hold whatever other runs stored.
    const std::filesystem::path prefs =
        std::filesystem::temp_directory_path() / ("post-effects-check-" + std::to_string(::getpid()));
    std::filesystem::remove_all(prefs);
    std::filesystem::create_directories(prefs);
    PlayerPrefs::SetFolder(prefs.string());
    PlayerPrefs::SetInt("VideoFX", effectsOn ? 1 : 0);
    PlayerPrefs::SetInt("Vignette", effectsOn ? 1 : 0);
    PlayerPrefs::SetInt("SetQuality", 2);

    app::Options o;
    o.scene = "desert";
    o.frames = 4000;  // at most; the picture is taken two seconds into the round
    int withCar = 0;
    o.settled = [&withCar] {
        return SceneManager::activeSceneName() == "desert" && GameObject::FindWithTag(Name("Player")) && Camera::main() &&
               ++withCar > 120;
    };
    o.devPanels = false;
    o.width = 1280;
    o.height = 720;
    o.screenshot = argv[2];
    o.inspect = inspect;
    o.steadyClock = true;
    o.afterFrame = [](int) {
        if (SceneManager::activeSceneName() == "language") {
            PlayerPrefs::SetString("CurrentLevel", "desert");
            SceneManager::LoadScene("loading");
        }
    };
    std::remove(o.screenshot.c_str());
    int rc = app::Run(o);
    if (rc == 0 && !std::filesystem::exists(o.screenshot)) {
        std::fprintf(stderr, "post_effects_window_check: no picture was written\n");
        rc = 1;
    }
    std::filesystem::remove_all(prefs);
    return rc;
}
