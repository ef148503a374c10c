// The HUD's own cost in a chase on "desert": the round runs headless with the police out,
// and each frame the interface's components (labels, bars, markers, pinning, panel switch)
// are timed on their own, with the heap allocations they make and the labels whose
// text changed (a text mesh is rebuilt only then). The engine's frame leaves those components
// out and the bench runs them once after it, so the timed pass is the frame's only one and
// sees the round as it moved on.
//
//   bench_hud [LEVEL] [FRAMES]   "desert" and 1200 measured frames by default
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "bench/enter_level.h"
#include "engine/app/script_input.h"
#include "engine/core/engine.h"
#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/data/scene_files.h"
#include "engine/render/text_mesh.h"
#include "game/GameManager.h"
#include "ui/AlignOnScreen.h"
#include "ui/GUIManagerCS.h"
#include "ui/HUDMeter.h"
#include "ui/HUDText.h"
#include "ui/Healthbar.h"

namespace {

using Clock = std::chrono::steady_clock;

template <class T>
void collect(eng::GameObject* root, std::vector<eng::Component*>& out) {
    std::vector<T*> found;
    root->GetComponentsInChildren(found);
    out.insert(out.end(), found.begin(), found.end());
}

}  // namespace

int main(int argc, char** argv) {
    const std::string level = argc > 1 ? argv[1] : "desert";
    const int frames = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1200;
    eng::Debug::SetQuiet(true);
    eng::Application::setHeadless(true);
    eng::Application::setDataPath(GETAWAY_DATA_DIR);
    eng::data::RegisterDataFolder(GETAWAY_DATA_DIR);
    // Entered through "preload" and "loading", so the round runs as a player's does (its
    // clock and compass start only once the loading screen has let it in).
    const bool ok = bench::EnterLevel(level, "bench_hud");
    eng::Engine::HeadlessFrames(180);
    GameManager* gm = GameManager::Instance.get();
    eng::GameObject* gui = eng::GameObject::Find("GUI_Camera");
    if (!ok || !gm || !gui) {
        std::fprintf(stderr, "bench_hud: the round on \"%s\" did not start\n", level.c_str());
        return 1;
    }
    // Full throttle with the police out, as a getaway runs; frames after the round ends are
    // left out of the figures.
    if (eng::GetScriptInput()) eng::GetScriptInput()->key("w", true);
    gm->AlertCops();
    eng::Engine::HeadlessFrames(60);

    std::vector<eng::Component*> hud;
    collect<HUDText>(gui, hud);
    collect<Healthbar>(gui, hud);
    collect<HUDMeter>(gui, hud);
    collect<AlignOnScreen>(gui, hud);
    collect<GUIManagerCS>(gui, hud);
    for (eng::Component* c : hud) c->setEnabled(false);
    std::vector<eng::TextMesh*> labels;
    gui->GetComponentsInChildren(labels);
    std::vector<std::string> before(labels.size());

    std::vector<double> us;
    long allocations = 0, changes = 0;
    for (int f = 0; f < frames && gm->currentPhase == GameManager::GamePhase::Chase; ++f) {
        for (size_t i = 0; i < labels.size(); ++i) before[i] = labels[i]->text;
        eng::Engine::HeadlessFrames(1);
        const long a0 = bench::allocations();
        const auto t0 = Clock::now();
        for (eng::Component* c : hud)
            if (c->gameObject()->activeInHierarchy()) c->Update();
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        allocations += bench::allocations() - a0;
        for (size_t i = 0; i < labels.size(); ++i) changes += labels[i]->text != before[i];
    }
    if (us.empty()) {
        std::fprintf(stderr, "bench_hud: the chase was over before it was measured\n");
        return 1;
    }
    const double measured = static_cast<double>(us.size());
    std::sort(us.begin(), us.end());
    std::printf("hud_components: %zu hud_median: %.1f us hud_p99: %.1f us hud_allocations_per_frame: %.2f "
                "labels_changed_per_frame: %.2f chase_frames: %zu\n",
                hud.size(), us[us.size() / 2], us[us.size() * 99 / 100], static_cast<double>(allocations) / measured,
                static_cast<double>(changes) / measured, us.size());
    eng::Engine::Reset();
    return 0;
}
