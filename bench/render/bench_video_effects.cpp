// The cost of the screen effects: a level (by default "desert") at 960 x 540 in a real window,
// drawn first with no effect at all, then with each pass on its own, then with every pass on.
// Prints the median ms per frame of each, what each pass adds to the frame with nothing
// else on, and frames per second with every pass on.
//
// Run under a display, e.g.: xvfb-run -a -s "-screen 0 960x540x24" env LIBGL_ALWAYS_SOFTWARE=1 ./bench_video_effects
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>

#include "bench/cpu_time.h"
#include "engine/app/app.h"
#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/data/settings.h"
#include "engine/render/post_effects.h"
#include "engine/render/render_module.h"
#include "engine/render/screen.h"

namespace {

using namespace eng;

const char* const kPasses[] = {"none", "sky", "ambientOcclusion", "depthOfField", "tiltShift", "motionBlur", "fxaa",
                               "bloom", "colorGrading", "chromaticAberration", "vignette", "grain", "tape", "all"};
constexpr int kPassCount = sizeof(kPasses) / sizeof(kPasses[0]);

template <class T>
void enable(GameObject* go, bool on) {
    if (T* c = go ? go->GetComponent<T>() : nullptr) c->setEnabled(on);
}

// Every effect of the chase camera and the effect camera off but `pass`.
void configure(const std::string& pass) {
    auto on = [&pass](const char* name) { return pass == name || pass == "all"; };
    // The effect camera's distortion follows the option each frame.
    PlayerPrefs::SetInt("VideoFX", on("tape") ? 1 : 0);
    PlayerPrefs::SetInt("CRTBlur", on("tape") ? 1 : 0);
    Camera* cam = Camera::main();
    GameObject* go = cam ? cam->gameObject() : nullptr;
    if (!go) return;
    enable<SkyGradient>(go, on("sky"));
    enable<TiltShiftBlur>(go, on("tiltShift"));
    enable<DepthOfField>(go, on("depthOfField"));
    enable<Antialiasing>(go, on("fxaa"));
    auto* pp = go->GetComponent<PostProcessing>();
    if (!pp || !pp->profile) return;
    PostProfile& p = *pp->profile;
    p.ambientOcclusion.enabled = on("ambientOcclusion");
    p.motionBlur.enabled = on("motionBlur");
    p.bloom.enabled = on("bloom");
    p.colorGrading.enabled = on("colorGrading");
    p.chromaticAberration.enabled = on("chromaticAberration");
    p.vignette.enabled = on("vignette");
    p.grain.enabled = on("grain");
}

}  // namespace

int main(int argc, char** argv) {
    constexpr int kWarm = 90, kSettle = 10, kMeasured = 120, kMostFrames = 8000;
    const std::string scene = argc > 1 ? argv[1] : "desert";
    std::vector<std::vector<double>> frameMs(kPassCount);
    int shown = 0, pass = 0;
    bool windowed = false;   // asked while the app runs: it lets its renderer go on the way out
    std::string chainAll;
    // Wall time, not the thread's CPU time: the software renderer draws on threads of its own.
    auto last = std::chrono::steady_clock::now();
    app::Options o;
    o.scene = scene;
    o.frames = kMostFrames;
    o.devPanels = false;
    o.afterFrame = [&](int) {
        auto now = std::chrono::steady_clock::now();
        double ms = std::chrono::duration<double, std::milli>(now - last).count();
        last = now;
        windowed = windowed || render::RenderModule::get().backend() != nullptr;
        if (SceneManager::activeSceneName() != scene || SceneManager::PendingLoad() || !Camera::main()) return;
        Application::setTargetFrameRate(-1);
        QualitySettings::setVSyncCount(0);
        // The round's own clock stands still, so every set of passes sees the same picture.
        Time::setTimeScale(0);
        if (++shown <= kWarm) {
            configure(kPasses[0]);
            return;
        }
        const int into = (shown - kWarm - 1) % (kSettle + kMeasured);
        if (into >= kSettle) frameMs[static_cast<size_t>(pass)].push_back(ms);
        if (into == kSettle + kMeasured - 1) {
            if (std::string(kPasses[pass]) == "all") chainAll = CameraPostChain(*Camera::main()).names();
            if (++pass == kPassCount) {
                Application::Quit();
                return;
            }
        }
        configure(kPasses[pass]);
    };
    Debug::SetQuiet(true);
    // A settings folder of the run's own; post-processing stays on the camera only above the
    // lowest quality.
    const auto prefs = std::filesystem::temp_directory_path() / ("getaway-bench-video-" + std::to_string(::getpid()));
    std::filesystem::create_directories(prefs);
    PlayerPrefs::SetFolder(prefs.string());
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("SetQuality", 2);
    int rc = app::Run(o);
    std::filesystem::remove_all(prefs);
    if (rc != 0) return rc;
    if (!windowed) {
        std::fprintf(stderr, "bench_video_effects: no window (run it under a display, e.g. xvfb-run)\n");
        return 1;
    }
    if (pass < kPassCount) {
        std::fprintf(stderr, "bench_video_effects: \"%s\" was not shown long enough\n", scene.c_str());
        return 1;
    }
    const double none = bench::Median(frameMs[0]);
    std::printf("video_effects_scene: %s  size: %dx%d  none: %.2f ms_per_frame", scene.c_str(), Screen::width(),
                Screen::height(), none);
    for (int i = 1; i < kPassCount - 1; ++i) std::printf("  %s: %+.2f ms", kPasses[i], bench::Median(frameMs[i]) - none);
    const double all = bench::Median(frameMs[kPassCount - 1]);
    std::printf("  all: %.2f ms_per_frame (%+.2f ms)  all_fps: %.1f fps  all_passes: %s\n", all, all - none, 1000.0 / all,
                chainAll.c_str());
    return 0;
}
