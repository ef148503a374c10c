// A round with road traffic and people on foot: "desert" with its path cars, marker chain,
// pooled and parked cars, its train on the Depot Line, its pedestrians, posing figures,
// officers and raiders, topped up to 80 people with pedestrians on the town's waypoints; the
// player's car circling through the town centre at full throttle (it cannot be wrecked), 60 s
// of game time headless after a 10 s warm-up, no police.
//
// The same round runs three times, each in a process of its own: with the settings "Traffic"
// and "People" at 0 (parked cars and the train only), with the traffic alone, and with the
// traffic and the people. Each prints CPU ms per frame (mean and worst), heap allocations per
// frame after the warm-up, and the moving traffic cars and people out on average; the
// differences of the means are what the traffic and the people cost a frame, their bodies'
// physics included.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "bench/cpu_time.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/data/scene_files.h"
#include "engine/data/settings.h"
#include "engine/sim/runner.h"
#include "game/GameManager.h"
#include "opponents/NPC.h"
#include "opponents/PathAgent1.h"
#include "opponents/Poser.h"
#include "opponents/Walker.h"
#include "opponents/WalkerCop.h"
#include "vehicles/CarControl.h"
#include "vehicles/Hitpoints.h"
#include "vehicles/PC.h"

using namespace eng;

namespace {

using bench::CpuMs;

constexpr int kWarmFrames = 600;
constexpr int kFrames = 60 * 60;
constexpr size_t kPeople = 80;

// Civilian cars on the move: path cars and AI cars that are awake.
int TrafficOut() {
    int n = 0;
    for (GameObject* go : GameObject::FindGameObjectsWithTag(Name("Civilian"))) {
        const NPC* npc = go->GetComponent<NPC>();
        n += go->GetComponent<PathAgent1>() || (npc && !npc->sleeping) ? 1 : 0;
    }
    return n;
}

// People on foot still standing.
int PeopleOut() {
    int n = 0;
    for (const Walker* w : FindObjectsOfType<Walker>()) n += !w->bump;
    for (const WalkerCop* w : FindObjectsOfType<WalkerCop>()) n += !w->bump;
    for (const Poser* p : FindObjectsOfType<Poser>()) n += !p->bump;
    return n;
}

// Pedestrians on the level's waypoints nearest the town centre until the level has kPeople.
void TopUpPeople() {
    std::vector<GameObject*> waypoints = GameObject::FindGameObjectsWithTag(Name("Waypoint"));
    const Vector3 centre{1000, 0, 1000};
    auto away = [&](const GameObject* w) { return (w->transform()->position() - centre).sqrMagnitude(); };
    std::sort(waypoints.begin(), waypoints.end(), [&](GameObject* a, GameObject* b) { return away(a) < away(b); });
    const GameObject* pedestrian = Templates::Get("Pedestrian_0");
    size_t out = static_cast<size_t>(PeopleOut());
    for (size_t i = 0; pedestrian && out < kPeople && i < waypoints.size(); ++i, ++out)
        Instantiate(pedestrian, waypoints[i]->transform()->position() + Vector3{1, 0, 1}, Quaternion::identity());
}

enum class Mode { Off, Traffic, TrafficAndPeople };

int Run(Mode mode) {
    const bool traffic = mode != Mode::Off, people = mode == Mode::TrafficAndPeople;
    const char* label = people ? "people_round" : traffic ? "traffic_round" : "traffic_off_round";
    Debug::SetQuiet(true);
    Application::setHeadless(true);
    Application::setDataPath(GETAWAY_DATA_DIR);
    Random::InitState(7);
    Time::setFixedDeltaTime(1.0f / 60);
    data::RegisterDataFolder(GETAWAY_DATA_DIR);
    auto prefs = std::filesystem::temp_directory_path() /
                 ("getaway-bench-traffic-" + std::to_string(::getpid()));
    std::filesystem::create_directories(prefs);
    PlayerPrefs::SetFolder(prefs.string());
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("Traffic", traffic ? 1 : 0);
    PlayerPrefs::SetInt("People", people ? 1 : 0);
    std::string error;
    if (!sim::ReachScene("desert", 600, error)) {
        std::printf("%s: error %s\n", label, error.c_str());
        return 1;
    }
    GameManager* gm = GameManager::Instance.get();
    GameObject* player = GameObject::FindWithTag("Player");
    if (!gm || !player) {
        std::printf("%s: error no round or no player car\n", label);
        return 1;
    }
    if (auto* pc = player->GetComponent<PC>()) pc->setEnabled(false);
    if (auto* hp = player->GetComponent<Hitpoints>()) hp->hp = hp->initHp = 1 << 30;
    CarControl* car = player->GetComponent<CarControl>();
    if (people) TopUpPeople();

    double total = 0, worst = 0;
    long allocations = 0, trafficSum = 0, peopleSum = 0;
    for (int i = 0; i < kWarmFrames + kFrames; ++i) {
        if (car) {
            car->accel = 1;
            car->brake = 0;
            car->tmpSteer = 0.35f;
        }
        if (i == kWarmFrames) bench::traceFrom();
        const long before = bench::allocations();
        const double t0 = CpuMs();
        Engine::HeadlessFrames(1);
        const double ms = CpuMs() - t0;
        if (i < kWarmFrames) continue;
        allocations += bench::allocations() - before;
        total += ms;
        worst = std::max(worst, ms);
        trafficSum += TrafficOut();
        peopleSum += PeopleOut();
    }
    std::printf("%s: %.3f ms per frame  worst_frame: %.2f ms  allocations_per_frame: %.2f  traffic_out: %.1f  "
                "people_out: %.1f  round_over: %s\n",
                label, total / kFrames, worst, static_cast<double>(allocations) / kFrames,
                static_cast<double>(trafficSum) / kFrames, static_cast<double>(peopleSum) / kFrames,
                gm->gameOver ? "yes" : "no");
    std::fflush(stdout);
    std::filesystem::remove_all(prefs);
    return gm->gameOver ? 1 : 0;
}
}  // namespace

int main() {
    // The rounds without the people run first, each in a process of its own, so that no run
    // inherits another's state.
    bool failed = false;
    for (Mode mode : {Mode::Off, Mode::Traffic}) {
        const pid_t child = fork();
        if (child == 0) return Run(mode);
        int status = 0;
        waitpid(child, &status, 0);
        failed = failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    }
    return Run(Mode::TrafficAndPeople) != 0 || failed ? 1 : 0;
}
