#include "engine/app/app.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include <imgui/backends/imgui_impl_opengl3.h>
#include <imgui/backends/imgui_impl_sdl.h>
#include <imgui/imgui.h>

#include "engine/app/demo_scene.h"
#include "engine/audio/audio_source.h"
#include "engine/data/settings.h"
#include "engine/sim/runner.h"
#include "engine/app/window.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/data/scene_files.h"
#include "engine/devices/devices.h"
#include "engine/nav/navmesh.h"
#include "engine/physics/debug_view.h"
#include "engine/gui/gui_pass.h"
#include "engine/render/gl_backend.h"
#include "engine/render/gl_post.h"
#include "engine/render/screen_capture.h"

namespace eng::app {

namespace {
using Clock = std::chrono::steady_clock;

std::string startScene(const Options& o) {
    if (!o.scene.empty()) return o.scene;
    for (const char* first : {"agreement", "resolutionPreset"})
        if (SceneManager::IsKnownScene(first)) return first;
    return "demo";
}

// Waits out the rest of the frame when the game asks for a frame rate the display does not
// already hold it to.
void pace(Clock::time_point frameStart, bool vsyncHolds, bool windowed) {
    int fps = Application::targetFrameRate();
    // A headless run without end must not spin a core at full speed.
    if (fps <= 0 && !windowed) fps = 60;
    if (fps <= 0 || vsyncHolds) return;
    auto due = frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    std::this_thread::sleep_until(due);
}

// The developer panel stays out of the player's way: hidden at start, F1 shows and hides it,
// its own close box hides it too.
bool panelShown = false;
bool panelDrawn = false;

void developerPanel(const Options& o) {
    static bool colliders = false, navMesh = false;
    panelDrawn = false;
    if (!o.devPanels || !panelShown) return;
    panelDrawn = true;
    auto& lines = render::RenderModule::get().debugLines;
    if (colliders) PhysicsDebug::CollectLines(lines);
    if (navMesh) NavMesh::CollectDebugLines(lines);
    ImGui::SetNextWindowPos({8, 8}, ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Developer", &panelShown)) {
        const auto& s = render::RenderModule::get().stats();
        ImGui::Text("%.0f fps  %d draw calls  %d triangles", ImGui::GetIO().Framerate, s.drawCalls, s.triangles);
        ImGui::Text("scene: %s", SceneManager::activeSceneName().c_str());
        ImGui::Checkbox("colliders", &colliders);
        ImGui::SameLine();
        ImGui::Checkbox("nav mesh", &navMesh);
        if (ImGui::BeginListBox("##scenes")) {
            for (const std::string& name : SceneManager::KnownScenes())
                if (ImGui::Selectable(name.c_str(), name == SceneManager::activeSceneName()))
                    SceneManager::LoadScene(name);
            ImGui::EndListBox();
        }
        gui::RunDeveloperPanels();
    }
    ImGui::End();
}
}  // namespace

bool DeveloperPanelDrawn() { return panelDrawn; }

int Run(const Options& o) {
    data::RegisterDataFolder(Application::dataPath());
    RegisterDemoScene();
    std::string scene = startScene(o);
    if (!SceneManager::IsKnownScene(scene)) {
        Debug::LogError("getaway: no scene named \"", scene, "\"");
        return 2;
    }

    panelShown = false;
    Window window;
    std::unique_ptr<render::DrawBackend> backend;
    std::unique_ptr<render::PostBackend> post;
    bool windowed = !o.headless && window.Open(o.width, o.height, "Getaway");
    if (windowed) {
        backend = render::CreateGlBackend(window.isGles());
        if (!backend) {
            window.Close();
            windowed = false;
        }
    } else if (o.headless) {
        Debug::Log("getaway: running headless");
    }
    Application::setHeadless(!windowed);
    // The sound card; without one the game says so once and plays on silent.
    Audio::Open();
    if (windowed) {
        render::RenderModule::get().setBackend(backend.get());
        post = render::CreateGlPostStack(window.isGles());
        render::RenderModule::get().setPostBackend(post.get());
        SetDisplayBackend(&window);
        IMGUI_CHECKVERSION();
        ImGui::CreateContext();
        ImGui::GetIO().IniFilename = nullptr;
        ImGui_ImplSDL2_InitForOpenGL(window.sdl(), window.context());
        ImGui_ImplOpenGL3_Init(window.glslVersion());
        gui::SetWindowed(true);
        Devices::Open();
        Devices::SetScreenSize(Screen::width(), Screen::height());
        gui::SetTextureResolver([](const void* t) {
            return reinterpret_cast<void*>(static_cast<uintptr_t>(render::GlTextureName(static_cast<const Texture2D*>(t))));
        });
    } else if (!o.screenshot.empty()) {
        Debug::LogError("getaway: cannot write \"", o.screenshot, "\" without a window");
        return 1;
    }

    // A level asked for by name is entered as the game enters one: the managers come from
    // "preload", then "loading" brings the level in, so that its round starts.
    // A menu screen asked for by name comes after "preload" as well, so that it finds the
    // managers it shows.
    std::string pendingLevel, pendingMenu;
    int preloadFrames = 0;
    if (sim::IsLevel(scene)) {
        pendingLevel = scene;
        scene = "preload";
    } else if (scene != "preload" && scene != "demo" && scene != "language" && SceneManager::IsKnownScene("preload")) {
        pendingMenu = scene;
        scene = "preload";
    }
    SceneManager::LoadScene(scene);
    int exitCode = 0;
    // A picture without a frame count is taken once the scene has had a second to settle.
    const int frames = !o.screenshot.empty() && o.frames < 0 ? 60 : o.frames;
    auto last = Clock::now();
    for (int frame = 0; frames < 0 || frame < frames; ++frame) {
        auto start = Clock::now();
        if (windowed) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                ImGui_ImplSDL2_ProcessEvent(&e);
                Devices::HandleEvent(e);
                if (e.type == SDL_QUIT) Application::Quit();
                if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F1 && !e.key.repeat) panelShown = !panelShown;
                if (e.type == SDL_WINDOWEVENT) {
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                        window.RefreshSize();
                        Devices::SetScreenSize(Screen::width(), Screen::height());
                    }
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Engine::NotifyFocus(true);
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Engine::NotifyFocus(false);
                    if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) Engine::NotifyPause(true);
                    if (e.window.event == SDL_WINDOWEVENT_RESTORED) Engine::NotifyPause(false);
                }
            }
        }
        bool lastFrame = (frames > 0 && frame == frames - 1) || (!o.screenshot.empty() && o.settled && o.settled());
        if (lastFrame && !o.screenshot.empty()) ScreenCapture::CaptureScreenshot(o.screenshot);
        // While a level or menu asked for by name waits for "preload", frames count as 1/60 s: the
        // window's slow first frames must not run preload's own timed jump to the language
        // screen before the level goes in.
        double real = windowed && pendingLevel.empty() && pendingMenu.empty() && !o.steadyClock
                          ? std::chrono::duration<double>(start - last).count() : 1.0 / 60.0;
        last = start;
        Engine::Frame(real);
        // One frame after "preload" came up its managers exist, and the level goes in through
        // "loading", as the headless runner does. By then a language chosen on an earlier run
        // may already have sent preload on towards the title; that load is overtaken.
        if (!pendingLevel.empty() && (preloadFrames > 0 || SceneManager::activeSceneName() == "preload") &&
            ++preloadFrames > 1) {
            PlayerPrefs::SetString("CurrentLevel", pendingLevel);
            SceneManager::LoadScene("loading");
            pendingLevel.clear();
        }
        if (!pendingMenu.empty() && SceneManager::activeSceneName() == "preload" && ++preloadFrames > 1) {
            SceneManager::LoadScene(pendingMenu);
            pendingMenu.clear();
        }
        if (windowed) {
            ImGui_ImplOpenGL3_NewFrame();
            ImGui_ImplSDL2_NewFrame();
            ImGui::NewFrame();
            gui::RunDrawnPass();
            developerPanel(o);
            ImGui::Render();
            ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
            auto& m = render::RenderModule::get();
            if (!m.pendingCapture.empty()) {
                std::vector<unsigned char> rgba;
                int w = Screen::width(), h = Screen::height();
                m.captureFailed = !backend->readPixels(w, h, rgba) || !WritePng(m.pendingCapture, w, h, rgba.data());
                if (m.captureFailed && lastFrame) exitCode = 1;
                if (o.inspect && lastFrame && rgba.size() == static_cast<size_t>(w) * h * 4)
                    exitCode = o.inspect(rgba, w, h);
                m.pendingCapture.clear();
            }
            window.Swap();
        }
        if (o.afterFrame) o.afterFrame(frame);
        if (Application::isQuitting() || lastFrame) break;
        if (frames < 0 || windowed) pace(start, windowed && QualitySettings::vSyncCount() > 0, windowed);
    }
    // However the run ends (window closed, frame count reached), what the player earned is kept.
    PlayerPrefs::Save();
    Engine::Reset();
    Audio::Close();
    if (windowed) {
        gui::SetWindowed(false);
        Devices::Close();
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        render::RenderModule::get().setBackend(nullptr);
        render::RenderModule::get().setPostBackend(nullptr);
        SetDisplayBackend(nullptr);
        post.reset();
        backend.reset();
        window.Close();
    }
    return exitCode;
}

}  // namespace eng::app
