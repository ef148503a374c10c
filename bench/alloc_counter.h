// Counts heap allocations for the benchmarks that report allocations per frame. Include it
// in exactly one file of a program: it replaces the C library's malloc, calloc, realloc and
// the aligned allocators, so that operator new (which calls malloc), Bullet's and the C
// library's own allocations all count. Each hands on to glibc's own allocator.
//
// With GETAWAY_ALLOC_TRACE=N in the environment, the first N allocations after
// bench::traceFrom() print their call stacks to stderr, to find where a frame allocates.
#pragma once

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
}

namespace bench {

inline std::atomic<long> g_allocations{0};
inline std::atomic<int> g_traceLeft{0};
inline thread_local bool g_tracing = false;

inline long allocations() { return g_allocations.load(std::memory_order_relaxed); }

inline void counted() {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (g_traceLeft.load(std::memory_order_relaxed) <= 0 || g_tracing) return;
    g_tracing = true;
    if (g_traceLeft.fetch_sub(1) > 0) {
        void* frames[24];
        int n = backtrace(frames, 24);
        write(2, "allocation:\n", 12);
        backtrace_symbols_fd(frames, n, 2);
    }
    g_tracing = false;
}

// Starts the trace that GETAWAY_ALLOC_TRACE asks for (call it once the warm-up is over).
inline void traceFrom() {
    const char* n = std::getenv("GETAWAY_ALLOC_TRACE");
    if (!n) return;
    void* warm[1];
    backtrace(warm, 1);  // loads the unwinder now, not inside the first traced allocation
    g_traceLeft = std::atoi(n);
}

}  // namespace bench

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer the C allocator is the sanitizer's own, so only operator new is
// counted there.
#define GETAWAY_ALLOC_COUNTS_MALLOC 0
void* operator new(std::size_t n) {
    bench::counted();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#else
#define GETAWAY_ALLOC_COUNTS_MALLOC 1
extern "C" {
void* malloc(std::size_t n) noexcept {
    bench::counted();
    return __libc_malloc(n);
}
void* calloc(std::size_t count, std::size_t n) noexcept {
    bench::counted();
    return __libc_calloc(count, n);
}
void* realloc(void* p, std::size_t n) noexcept {
    bench::counted();
    return __libc_realloc(p, n);
}
void* aligned_alloc(std::size_t alignment, std::size_t n) noexcept {
    bench::counted();
    return __libc_memalign(alignment, n);
}
void* memalign(std::size_t alignment, std::size_t n) noexcept {
    bench::counted();
    return __libc_memalign(alignment, n);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t n) noexcept {
    bench::counted();
    void* p = __libc_memalign(alignment, n);
    if (!p) return 12;  // ENOMEM
    *out = p;
    return 0;
}
}
#endif
