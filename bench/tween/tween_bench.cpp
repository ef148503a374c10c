// Tween cost: 2,000 endless tweens running at once on 2,000 objects (axis movers, rotators,
// scalers, path followers, colour and float tweens with assorted easings and loop kinds).
// Prints the median CPU time of a frame, the share of it the tweens take (against the
// same objects with no tweens) and the heap allocations of a steady frame.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"


namespace {

struct Tint {
    eng::Color c;
    eng::Color color() const { return c; }
    void setColor(eng::Color v) { c = v; }
};

constexpr int kTweens = 2000;
std::vector<Tint> g_tints(kTweens);
std::vector<float> g_values(kTweens);

void startTween(int i, eng::Transform* t) {
    using namespace eng;
    Ease ease = static_cast<Ease>(i % kEaseCount);
    LoopType loop = static_cast<LoopType>(i % 3);
    float duration = 1.0f + static_cast<float>(i % 7) * 0.5f;
    Tween tw;
    switch (i % 6) {
        case 0: tw = Tweens::LocalMoveAxis(t, 1, 5.0f, duration); break;
        case 1: tw = Tweens::LocalRotate(t, {0, 180, 30}, duration); break;
        case 2: tw = Tweens::Scale(t, 1.2f, duration).SetRealTime(); break;
        case 3: {
            PathOptions o;
            o.lookAhead = 0.001f;
            tw = Tweens::Path(t, {{0, 0, 0}, {10, 0, 5}, {20, 2, 0}, {30, 0, 10}, {0, 0, 0}}, duration * 10, o);
            loop = LoopType::Restart;
            ease = Ease::Linear;
            break;
        }
        case 4: tw = Tweens::MaterialColor(&g_tints[i], Color::red(), duration, t); break;
        default:
            tw = Tweens::To([i] { return g_values[i]; }, [i](float v) { g_values[i] = v; }, 1.0f, duration)
                     .SetTarget(t);
    }
    tw.SetEase(ease).SetLoops(-1, loop);
}

double medianFrameMs(int frames) {
    std::vector<double> ms;
    ms.reserve(frames);
    for (int i = 0; i < frames; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        eng::Engine::Frame(1.0 / 60.0);
        auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

}  // namespace

int main() {
    using namespace eng;
    Debug::SetQuiet(true);
    std::vector<Transform*> objects;
    for (int i = 0; i < kTweens; ++i) objects.push_back(GameObject::Create("animated")->transform());
    Engine::HeadlessFrames(60);
    double bare = medianFrameMs(600);

    for (int i = 0; i < kTweens; ++i) startTween(i, objects[i]);
    Engine::HeadlessFrames(60);  // warm up: starts and first loops
    long allocBefore = bench::allocations();
    const int frames = 600;
    double withTweens = medianFrameMs(frames);
    long allocs = bench::allocations() - allocBefore;

    std::printf("tween_frame: tweens %d, frame_median %.4f ms, tween_cpu %.4f ms, allocations_per_frame %.2f\n",
                Tweens::ActiveCount(), withTweens, std::max(0.0, withTweens - bare),
                static_cast<double>(allocs) / frames);
    Engine::Reset();
    return 0;
}
