// Builds the nav mesh of a 2 km by 2 km map (ground and 500 buildings) and prints the
// build time, the memory the mesh holds and the growth of the process's peak memory.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "engine/core/log.h"
#include "engine/nav/nav.h"

using namespace eng;

namespace {
// The highest resident memory so far, in kB on Linux. It never falls, so the difference of two
// readings is growth of the peak, not memory in use.
long PeakKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Bits 0, 1 and 2 of a corner's number choose the high x, y and z: corner 5 is high x, low y, high
// z. Adding base lets many boxes share the two arrays.
void AddBox(std::vector<Vector3>& v, std::vector<int>& t, Vector3 lo, Vector3 hi) {
    int base = int(v.size());
    for (int i = 0; i < 8; ++i) v.push_back({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
    const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (auto& f : faces) t.insert(t.end(), {base + f[0], base + f[1], base + f[2], base + f[0], base + f[2], base + f[3]});
}
}  // namespace

int main() {
    Debug::SetQuiet(true);
    std::vector<Vector3> v;
    std::vector<int> t;
    AddBox(v, t, {-1000, -1, -1000}, {1000, 0, 1000});
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> u(0, 1);
    for (int i = 0; i < 500; ++i) {
        // x and z lie in -990 to 970 and a building is at most 20 wide, so its far side ends by
        // 990, inside the ground's 1000.
        float x = -990 + u(rng) * 1960, z = -990 + u(rng) * 1960;
        float w = 4 + u(rng) * 16, d = 4 + u(rng) * 16, h = 3 + u(rng) * 27;
        AddBox(v, t, {x, 0, z}, {x + w, h, z + d});
    }
    NavMeshBuildSettings s;
    s.agentRadius = 1.0f;
    s.cellSize = 0.8f;
    s.cellHeight = 0.3f;
    s.tileSize = 128;
    // Read once the input arrays are filled, so the growth does not count them.
    long before = PeakKb();
    auto t0 = std::chrono::steady_clock::now();
    bool ok = NavMesh::Build(v, t, s);
    auto t1 = std::chrono::steady_clock::now();
    NavMeshHit hit;
    bool sampled = NavMesh::SamplePosition({0, 2, 0}, hit, 8);
    std::printf("nav_2km: build %.0f ms mesh_memory %.1f MB peak_growth %.1f MB built %d sampled %d\n",
                std::chrono::duration<double, std::milli>(t1 - t0).count(), NavMesh::memoryUsed() / 1048576.0,
                (PeakKb() - before) / 1024.0, int(ok), int(sampled));
    return ok ? 0 : 1;
}
