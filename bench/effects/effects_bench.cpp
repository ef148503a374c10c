// Effect pools at play: 100 effects from the level's effect pool and 40 floating texts kept
// alive at once, topped up every frame from the pools as earlier ones switch themselves
// off. Prints the median and 99th-percentile CPU time of one headless frame (effects
// stepping, lifetimes, texts rising) and the heap allocations of a steady frame.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/data/scene_files.h"
#include "engine/render/particle_system.h"
#include "ui/ShowText.h"
#include "weapons/ExplosionPooler.h"
#include "weapons/GUIPooler.h"

namespace {

constexpr int kEffects = 100;
constexpr int kTexts = 40;

using Request = std::function<eng::GameObject*(ExplosionPooler&)>;
// Built on the first call and returned by reference. That call falls in the warm-up, so the
// table's own allocations are not counted. Each entry may return null, which topUp() skips.
const std::vector<Request>& requests() {
    static const std::vector<Request> r{
        [](ExplosionPooler& p) { return p.getFiery(eng::Random::Range(0, 3)); },
        [](ExplosionPooler& p) { return p.getDusty(eng::Random::Range(0, 3)); },
        [](ExplosionPooler& p) { return p.getConcreteDebris(eng::Random::Range(0, 3)); },
        [](ExplosionPooler& p) { return p.getVehicleDebris(eng::Random::Range(0, 3)); },
        [](ExplosionPooler& p) { return p.getSparkle(0); },
        [](ExplosionPooler& p) { return p.getFlash(0); },
        [](ExplosionPooler& p) { return p.getFire(0); },
        [](ExplosionPooler& p) { return p.getFlame(0); },
    };
    return r;
}

// A point on a 160 by 160 square at height 0. Braces evaluate from left to right, so x is drawn
// before z and a fixed seed gives the same places.
eng::Vector3 somewhere() { return {eng::Random::Range(-80.0f, 80.0f), 0, eng::Random::Range(-80.0f, 80.0f)}; }

// A handle whose object is gone tests false, so it is checked before the object is asked whether
// it is active.
int countActive(const std::vector<eng::Handle<eng::GameObject>>& list) {
    int n = 0;
    for (const auto& h : list) n += (h && h->activeSelf()) ? 1 : 0;
    return n;
}

// Both poolers must be set before the first topUp(). The lists hold handles to copies that the
// poolers lend, and a copy leaves its list once it is switched off or gone.
struct Stage {
    ExplosionPooler* fx = nullptr;
    GUIPooler* texts = nullptr;
    std::vector<eng::Handle<eng::GameObject>> lent, shown;
    size_t next = 0;

    // Called before each frame: it drops what has ended, then refills effects and texts
    // separately, so a shortage of one does not hold back the other.
    void topUp() {
        // A copy that went back to its pool may be lent again: forget it first.
        std::erase_if(lent, [](const auto& h) { return !h || !h->activeSelf(); });
        std::erase_if(shown, [](const auto& h) { return !h || !h->activeSelf(); });
        int alive = countActive(lent);
        // An empty pool returns null and still uses up a try, so the loop ends after 64 requests.
        // From an empty list, 100 effects therefore need at least two calls: 64, then 36.
        for (int tries = 0; alive < kEffects && tries < 64; ++tries) {
            eng::GameObject* e = requests()[next++ % requests().size()](*fx);
            if (!e) continue;
            e->transform()->setPosition(somewhere());
            e->SetActive(true);
            lent.emplace_back(e);
            ++alive;
        }
        int words = countActive(shown);
        // Needs no limit on tries, since each pass either shows one more text or breaks.
        for (; words < kTexts; ++words) {
            // Falls back from one size to the next. When all four have none to lend, the texts
            // stay short of 40 until a later frame.
            eng::GameObject* t = texts->GetTiny();
            if (!t) t = texts->GetSmall();
            if (!t) t = texts->GetMedium();
            if (!t) t = texts->GetLarge();
            if (!t) break;
            t->transform()->setPosition(somewhere());
            t->SetActive(true);
            // The component is used without a test, so each text template in the pools must carry
            // ShowText.
            t->GetComponent<ShowText>()->Show("+100");
            shown.emplace_back(t);
        }
    }
};

}  // namespace

int main() {
    eng::Debug::SetQuiet(true);
    // Seeded before the pools are created, so the random draws repeat from run to run.
    eng::Random::InitState(8);
    eng::data::RegisterDataFolder(eng::Application::dataPath());
    eng::GameObject* pools = eng::Instantiate(eng::Templates::Get("EffectPools"));
    if (!pools) {
        std::printf("effects_frame: error no EffectPools template\n");
        return 1;
    }
    // One frame runs on the new pools before their current instances are read below.
    eng::Engine::HeadlessFrames(1);
    Stage stage;
    stage.fx = ExplosionPooler::current.get();
    stage.texts = GUIPooler::current.get();
    // Both capacities lie above the limits of 100 and 40, so neither list reallocates while frames
    // are measured.
    stage.lent.reserve(256);
    stage.shown.reserve(128);
    for (int i = 0; i < 300; ++i) {
        stage.topUp();
        eng::Engine::HeadlessFrames(1);
    }

    constexpr int kFrames = 3000;
    std::vector<double> ms;
    ms.reserve(kFrames);
    long allocations = 0;
    int effectsAlive = 0, textsAlive = 0, particles = 0;
    for (int i = 0; i < kFrames; ++i) {
        long before = bench::allocations();
        auto t0 = std::chrono::steady_clock::now();
        // Lending lies inside the timed span, so its time and allocations count towards the frame.
        stage.topUp();
        eng::Engine::HeadlessFrames(1);
        auto t1 = std::chrono::steady_clock::now();
        allocations += bench::allocations() - before;
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        // Counted after the frame, so effects that ended during it are missing, and the average
        // can fall below 100 even when the pools can refill.
        effectsAlive += countActive(stage.lent);
        textsAlive += countActive(stage.shown);
    }
    // A single snapshot after the last frame, not an average like the other figures. The vectors
    // used here allocate only after the counting is over.
    for (const auto& h : stage.lent) {
        std::vector<eng::ParticleSystem*> systems;
        h->GetComponentsInChildren(systems);
        for (auto* p : systems) particles += p->particleCount();
    }
    std::sort(ms.begin(), ms.end());
    // The times are sorted, so of 3000 frames ms[1500] is the median and ms[2970] the 99th
    // percentile.
    std::printf(
        "effects_frame: median %.4f ms, p99 %.4f ms, allocations_per_frame %.2f, effects_alive %.1f, "
        "texts_alive %.1f, particles %d\n",
        ms[ms.size() / 2], ms[ms.size() * 99 / 100], static_cast<double>(allocations) / kFrames,
        static_cast<double>(effectsAlive) / kFrames, static_cast<double>(textsAlive) / kFrames, particles);
    return 0;
}
