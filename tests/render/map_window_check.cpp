// Draws a map from the chase camera in a real window, two seconds into the round, and checks
// that the camera clears to the map's own sky colour and that the picture shows the map
// (not one flat colour). Where the chase camera sees over the ground, the top rows are sky;
// their share is printed, since on a steep view the ground fills them.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/app/app.h"
#include "engine/core/gameobject.h"
#include "engine/core/scene.h"
#include "engine/data/settings.h"
#include "engine/render/camera.h"
#include "tools/mapbuilder/map_description.h"

namespace {

using namespace eng;

std::string map;
Color sky;

// The top rows of the picture's middle third, above the HUD's panels, where the chase
// camera sees over the ground to the sky: most of it must be the map's sky colour.
int inspect(const std::vector<unsigned char>& rgba, int w, int h) {
    if (!GameObject::FindWithTag(Name("Player")) || SceneManager::activeSceneName() != map) {
        std::fprintf(stderr, "map_window_check: %s: no round with the player's car\n", map.c_str());
        return 1;
    }
    const float want[3] = {sky.r, sky.g, sky.b};
    int n = 0, skyPixels = 0;
    for (int y = 1; y < std::min(h, 7); ++y)
        for (int x = w / 3; x < 2 * w / 3; ++x, ++n) {
            float worst = 0;
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::fabs(rgba[(static_cast<size_t>(y) * w + x) * 4 + c] / 255.0f - want[c]));
            skyPixels += worst < 0.06f;
        }
    const float share = n ? static_cast<float>(skyPixels) / n : 0;
    std::printf("map_window_check: %s: %.0f%% of the top rows are its sky\n", map.c_str(), share * 100);
    const Color clear = Camera::main()->backgroundColor;
    if (std::fabs(clear.r - sky.r) > 0.01f || std::fabs(clear.g - sky.g) > 0.01f || std::fabs(clear.b - sky.b) > 0.01f) {
        std::fprintf(stderr, "map_window_check: %s: the camera does not clear to the map's sky\n", map.c_str());
        return 1;
    }
    size_t differing = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4 * 97)
        differing += rgba[i] != rgba[0] || rgba[i + 1] != rgba[1] || rgba[i + 2] != rgba[2];
    if (differing < rgba.size() / (4 * 97) / 10) {
        std::fprintf(stderr, "map_window_check: %s: the picture is one flat colour\n", map.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: map_window_check MAP PICTURE\n");
        return 2;
    }
    map = argv[1];
    mapbuilder::MapDescription m;
    std::vector<std::string> errors;
    if (!mapbuilder::LoadMap(std::string(GETAWAY_DATA_DIR) + "/maps/" + map + ".json", m, errors)) {
        std::fprintf(stderr, "map_window_check: %s\n", errors.front().c_str());
        return 2;
    }
    sky = m.look.sky;
    app::Options o;
    o.scene = map;
    o.frames = 4000;  // at most; the picture is taken two seconds into the round
    int withCar = 0;
    o.settled = [&withCar] {
        return SceneManager::activeSceneName() == map && GameObject::FindWithTag(Name("Player")) && Camera::main() &&
               ++withCar > 120;
    };
    o.devPanels = false;
    // The virtual display's size: the window fills it and the picture matches the screen.
    o.width = 1280;
    o.height = 720;
    o.screenshot = argv[2];
    o.inspect = inspect;
    o.afterFrame = [](int) {
        // A first run's language screen would hold the level back; the level goes in anyway.
        if (SceneManager::activeSceneName() == "language") {
            PlayerPrefs::SetString("CurrentLevel", map);
            SceneManager::LoadScene("loading");
        }
    };
    std::remove(o.screenshot.c_str());
    int rc = app::Run(o);
    if (rc == 0 && !std::filesystem::exists(o.screenshot)) {
        std::fprintf(stderr, "map_window_check: no picture was written\n");
        rc = 1;
    }
    return rc;
}
