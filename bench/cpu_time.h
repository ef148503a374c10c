// The clock and the average every benchmark reports by: CPU time of the calling thread, so
// that a busy shared machine adds less noise than wall time would, and medians of blocks.
#pragma once

#include <algorithm>
#include <ctime>
#include <vector>

namespace bench {

inline double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace bench
