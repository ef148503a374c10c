// The HUD over a chase on "heisttest" in a real window: the police are called as the HUD
// comes up, and a second and a half later the money, the running chase time and the hit
// points must each stand inside the screen and show bright ink on their dark plates.
//
//   render_hud_check WIDTH HEIGHT PICTURE
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/app.h"
#include "engine/core/gameobject.h"
#include "engine/core/scene.h"
#include "engine/data/settings.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "game/GameManager.h"

namespace {

using namespace eng;

constexpr const char* kLabels[] = {"HUDMoney", "HUDTime", "HUDHitpoints"};

bool hudUp() {
    GameObject* hud = GameObject::Find("HUD");
    GameManager* gm = GameManager::Instance.get();
    return hud && hud->activeInHierarchy() && gm && gm->isGameStarted();
}

int inspect(const std::vector<unsigned char>& rgba, int w, int h) {
    GameObject* gui = GameObject::Find("GUI_Camera");
    Camera* cam = gui ? gui->GetComponent<Camera>() : nullptr;
    if (!cam) return std::fprintf(stderr, "hud_window_check: no interface camera\n"), 1;
    int rc = 0;
    for (const char* name : kLabels) {
        GameObject* go = GameObject::Find(name);
        TextMesh* text = go ? go->GetComponent<TextMesh>() : nullptr;
        if (!text || text->text.empty() || (std::string(name) == "HUDTime" && text->text.find("00:00.00") != std::string::npos)) {
            std::fprintf(stderr, "hud_window_check: %s shows nothing, or a clock that stands still\n", name);
            rc = 1;
            continue;
        }
        Bounds b = text->bounds();
        Vector3 lo = cam->WorldToScreenPoint(b.min()), hi = cam->WorldToScreenPoint(b.max());
        const float x0 = std::min(lo.x, hi.x), x1 = std::max(lo.x, hi.x);
        const float y0 = std::min(lo.y, hi.y), y1 = std::max(lo.y, hi.y);
        if (x0 < 0 || y0 < 0 || x1 > static_cast<float>(w) || y1 > static_cast<float>(h)) {
            std::fprintf(stderr, "hud_window_check: %s at %.0f..%.0f x %.0f..%.0f leaves the %dx%d screen\n", name, x0,
                         x1, y0, y1, w, h);
            rc = 1;
            continue;
        }
        int ink = 0, total = 0;
        for (int y = static_cast<int>(y0); y < static_cast<int>(y1); ++y)
            for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x, ++total) {
                // Screen points have y up from the bottom; the picture's rows run from the top.
                const unsigned char* p = &rgba[(static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + x) * 4];
                if (std::max({p[0], p[1], p[2]}) > 170) ++ink;
            }
        std::printf("hud_window_check: %s \"%s\" at %.0f,%.0f: %d of %d pixels inked\n", name, text->text.c_str(), x0,
                    y0, ink, total);
        if (total == 0 || ink * 40 < total) {
            std::fprintf(stderr, "hud_window_check: %s is not drawn where it stands\n", name);
            rc = 1;
        }
    }
    return rc;
}

}  // namespace

int main(int argc, char** argv) {
    app::Options o;
    o.scene = "heisttest";
    o.frames = 2000;  // at most; the picture is taken a moment into the round
    int shown = 0;
    o.settled = [&shown] {
        if (!hudUp()) return false;
        if (shown == 0) GameManager::Instance->AlertCops();
        return ++shown > 90;
    };
    o.devPanels = false;
    o.steadyClock = true;  // the same round however slowly the machine draws it
    // The virtual display's size: the window fills it and the picture matches the screen.
    o.width = argc > 2 ? std::atoi(argv[1]) : 960;
    o.height = argc > 2 ? std::atoi(argv[2]) : 540;
    o.screenshot = argc > 3 ? argv[3] : "hud.png";
    o.inspect = inspect;
    o.afterFrame = [](int) {
        // A first run's language screen would hold the level back; the level goes in anyway.
        if (SceneManager::activeSceneName() == "language") {
            PlayerPrefs::SetString("CurrentLevel", "heisttest");
            SceneManager::LoadScene("loading");
        }
    };
    std::remove(o.screenshot.c_str());
    int rc = app::Run(o);
    if (rc == 0 && !std::filesystem::exists(o.screenshot)) {
        std::fprintf(stderr, "hud_window_check: no picture was written\n");
        rc = 1;
    }
    return rc;
}
