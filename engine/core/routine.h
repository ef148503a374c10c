// Resumable routines as C++20 coroutines. A component starts one with StartCoroutine; the
// routine then waits with co_await on one of the waits below:
//
//   Routine Blink() {
//       while (true) {
//           co_await WaitForSeconds(0.5f);
//           ...
//       }
//   }
//
// Routines run on the game's one thread, in the frame phase their wait names.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace eng {

enum class WaitKind : uint8_t { NextFrame, GameSeconds, RealSeconds, FixedStep, EndOfFrame, Until, Routine };

struct WaitState {
    WaitKind kind = WaitKind::NextFrame;
    double until = 0;                       // for GameSeconds and RealSeconds
    bool (*test)(void*) = nullptr;          // for Until: test(ctx) true ends the wait
    void* ctx = nullptr;
    uint32_t child = 0;                     // for Routine: the routine waited for
};

class Routine {
public:
    struct promise_type {
        WaitState wait;
        bool started = false;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using handle_type = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(handle_type h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() { if (h_) h_.destroy(); }
    handle_type release() { return std::exchange(h_, {}); }
    bool valid() const { return static_cast<bool>(h_); }

    // co_await another routine: it is started for the same component and the caller
    // resumes once it has finished.
    bool await_ready() const noexcept { return false; }
    void await_suspend(handle_type caller);
    void await_resume() const noexcept {}

private:
    handle_type h_;
};

// A started routine, for StopCoroutine. Empty when the routine finished at once.
struct Coroutine {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
};

namespace detail {
struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many seconds of game time (scaled by the time scale).
struct WaitForSeconds : detail::WaitBase {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    void await_suspend(Routine::handle_type h) const;
};
// Waits this many seconds of real time.
struct WaitForSecondsRealtime : detail::WaitBase {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    void await_suspend(Routine::handle_type h) const;
};
// Waits for the next frame (after its updates).
struct NextFrame : detail::WaitBase {
    void await_suspend(Routine::handle_type h) const { h.promise().wait = {WaitKind::NextFrame}; }
};
// Waits until after the next fixed step's physics.
struct WaitForFixedUpdate : detail::WaitBase {
    void await_suspend(Routine::handle_type h) const { h.promise().wait = {WaitKind::FixedStep}; }
};
// Waits until the end of this frame, after rendering.
struct WaitForEndOfFrame : detail::WaitBase {
    void await_suspend(Routine::handle_type h) const { h.promise().wait = {WaitKind::EndOfFrame}; }
};
// Waits until the condition holds; tested once a frame after the updates.
template <class F>
struct WaitUntil : detail::WaitBase {
    F condition;
    explicit WaitUntil(F f) : condition(std::move(f)) {}
    void await_suspend(Routine::handle_type h) {
        WaitState w;
        w.kind = WaitKind::Until;
        w.test = [](void* self) { return static_cast<WaitUntil*>(self)->condition() ? true : false; };
        w.ctx = this;
        h.promise().wait = w;
    }
};
template <class F>
struct WaitWhile : detail::WaitBase {
    F condition;
    explicit WaitWhile(F f) : condition(std::move(f)) {}
    void await_suspend(Routine::handle_type h) {
        WaitState w;
        w.kind = WaitKind::Until;
        w.test = [](void* self) { return static_cast<WaitWhile*>(self)->condition() ? false : true; };
        w.ctx = this;
        h.promise().wait = w;
    }
};

}  // namespace eng
