// Engine core frame cost: 10,000 inactive pooled objects and 1,000 active ones, each with a
// frame callback, a repeating timed call and a routine. Prints the median CPU time of one
// frame and the heap allocations of a steady frame.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/register.h"
#include "engine/core/time.h"


namespace {

class Busy : public eng::Component {
public:
    float acc = 0;
    int ticks = 0;
    void Update() override { acc += eng::Time::deltaTime(); }
    void Tick() { ++ticks; }
    eng::Routine Loop() {
        while (true) co_await eng::WaitForSeconds(0.1f);
    }
    void Start() override {
        InvokeRepeating("Tick", 0.05f, 0.05f);
        StartCoroutine(Loop());
    }
};

}  // namespace

REGISTER_COMPONENT(Busy) { t.op("Tick", &Busy::Tick); }

int main() {
    using namespace eng;
    Debug::SetQuiet(true);
    for (int i = 0; i < 10000; ++i) {
        GameObject* go = GameObject::Create("pooled");
        go->AddComponent<Busy>();
        go->SetActive(false);
    }
    for (int i = 0; i < 1000; ++i) GameObject::Create("active")->AddComponent<Busy>();
    Engine::HeadlessFrames(120);  // warm up: starts, first repeats, list capacity

    std::vector<double> ms;
    ms.reserve(1000);
    long allocBefore = bench::allocations();
    const int frames = 600;
    for (int i = 0; i < frames; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        Engine::Frame(1.0 / 60.0);
        auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    long allocs = bench::allocations() - allocBefore;
    std::sort(ms.begin(), ms.end());
    std::printf("core_frame: median %.4f ms, p99 %.4f ms, allocations_per_frame %.2f, objects 11000, active 1000\n",
                ms[ms.size() / 2], ms[ms.size() * 99 / 100], static_cast<double>(allocs) / frames);
    Engine::Reset();
    return 0;
}
