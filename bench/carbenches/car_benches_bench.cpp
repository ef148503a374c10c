// The two car benches, entered as the developer panel opens them.
//
//   bench_car_benches   "carSizeBench": the scene's load, one step to the next body (new
//                       body, wheels and paint) over all 26 bodies, and a steady frame;
//                       "carAssemblyBench": the load, building the wheels, and a frame of
//                       the built car rolling and steering, with its heap allocations, and
//                       the height the car settles at on its suspension
//
// Frames are 1/60 s; times are CPU time of the main thread, medians of repeated blocks.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "bench/cpu_time.h"
#include "bench/enter_level.h"
#include "devtools/Autotehdas.h"
#include "devtools/CarSizeTester.h"
#include "engine/app/script_input.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/data/scene_files.h"

namespace {

using bench::CpuMs;
using bench::Median;

// ms per frame over `frames` frames, the median of `blocks` blocks.
double FrameMs(int blocks, int frames) {
    std::vector<double> ms;
    for (int b = 0; b < blocks; ++b) {
        double start = CpuMs();
        eng::Engine::HeadlessFrames(frames);
        ms.push_back((CpuMs() - start) / frames);
    }
    return Median(ms);
}

double LoadMs(const char* scene) {
    double start = CpuMs();
    if (!bench::EnterLevel(scene, scene)) return -1;
    return CpuMs() - start;
}

void SizeBench() {
    double load = LoadMs("carSizeBench");
    auto* bench = eng::FindObjectOfType<CarSizeTester>();
    if (load < 0 || !bench) return;
    std::vector<double> step;
    for (int round = 0; round < 5; ++round) {
        double start = CpuMs();
        for (int body = 0; body < static_cast<int>(bench->carMeshes.size()); ++body) {
            bench->chosen = body;
            bench->ChangeCar();
        }
        step.push_back((CpuMs() - start) * 1e3 / static_cast<double>(bench->carMeshes.size()));
    }
    eng::Engine::HeadlessFrames(60);
    double frame = FrameMs(5, 120);
    std::printf("carSizeBench: load %.1f ms, body step %.1f us, frame %.3f ms, wheel diameter %.2f m\n", load,
                Median(step), frame, bench->currentWheelDiameter);
}

void AssemblyBench() {
    double load = LoadMs("carAssemblyBench");
    auto* factory = eng::FindObjectOfType<Autotehdas>();
    if (load < 0 || !factory) return;
    eng::Engine::HeadlessFrames(5);
    double start = CpuMs();
    eng::GetScriptInput()->key("return", true);
    eng::Engine::HeadlessFrames(1);
    eng::GetScriptInput()->key("return", false);
    double build = CpuMs() - start;
    eng::Engine::HeadlessFrames(180);  // the car settles on its springs
    const float rest = factory->car->position().y;
    eng::GetScriptInput()->key("d", true);
    eng::Engine::HeadlessFrames(60);
    const long before = bench::g_allocations.load();
    double frame = FrameMs(5, 120);
    const double allocations = static_cast<double>(bench::g_allocations.load() - before) / 600.0;
    eng::GetScriptInput()->key("d", false);
    std::printf("carAssemblyBench: load %.1f ms, build %.2f ms, frame %.3f ms, allocations %.1f per frame, "
                "rest height %.2f m, steering %.1f deg\n",
                load, build, frame, allocations, rest, factory->steering);
}

}  // namespace

int main() {
    eng::Debug::SetQuiet(true);
    eng::Application::setHeadless(true);
    eng::data::RegisterDataFolder(eng::Application::dataPath());
    SizeBench();
    eng::Engine::Reset();
    AssemblyBench();
    return 0;
}
