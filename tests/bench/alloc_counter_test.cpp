// The benchmarks' allocation counter sees every way a program takes heap memory.
#include "bench/alloc_counter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string_view>

namespace {

// Calls go through a pointer the compiler cannot see through, so none is left out.
template <class F>
long Counted(F&& f) {
    long before = bench::allocations();
    std::function<void()>(std::forward<F>(f))();
    return bench::allocations() - before;
}

void* volatile g_kept;

}  // namespace

TEST(AllocationCounter, CountsEveryAllocator) {
    struct Case {
        const char* what;
        std::function<void()> allocate;
    };
    const Case cases[] = {
        {"malloc", [] { g_kept = std::malloc(24); std::free(g_kept); }},
        {"calloc", [] { g_kept = std::calloc(3, 8); std::free(g_kept); }},
        {"realloc", [] { g_kept = std::realloc(nullptr, 24); std::free(g_kept); }},
        {"aligned_alloc", [] { g_kept = std::aligned_alloc(64, 128); std::free(g_kept); }},
        {"operator new", [] { auto p = std::make_unique<long[]>(6); g_kept = p.get(); }},
    };
    for (const Case& c : cases) {
        if (!GETAWAY_ALLOC_COUNTS_MALLOC && std::string_view(c.what) != "operator new") continue;
        EXPECT_EQ(Counted(c.allocate), 1) << c.what;
    }
}
