#pragma once
// Timed routines: C++20 coroutines owned by a component. A routine runs at once up to its first wait and
// is then resumed by the world's scheduler in the routine slot of the frame. It ends when its body
// returns, or when its owner is disabled, deactivated or destroyed, or the scene ends.
//
//     ef::Routine GamePlay::Setoff() {
//         co_await ef::WaitSeconds{1.5f};
//         ZoneClearedImg->setActive(false);
//     }
//     startRoutine(Setoff());

#include <exception>
#include <utility>

#include "platform/core/Coroutine.h"

namespace ef {

// Suspends the routine for a number of seconds of simulated time.
struct WaitSeconds {
    float seconds = 0.0f;
};

// Suspends the routine until the routine slot of the next frame.
struct WaitFrame {};

class Routine {
public:
    struct promise_type {
        enum class Wait { None, Seconds, Frame };
        Wait wait = Wait::None;
        float seconds = 0.0f;

        Routine get_return_object() {
            return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
        co::suspend_always await_transform(WaitSeconds w) {
            wait = Wait::Seconds;
            seconds = w.seconds;
            return {};
        }
        co::suspend_always await_transform(WaitFrame) {
            wait = Wait::Frame;
            return {};
        }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { destroy(); }

    bool done() const { return !handle_ || handle_.done(); }
    // Runs the body up to its next wait (or its end). Returns false once it has ended.
    bool resume() {
        if (done()) return false;
        handle_.promise().wait = promise_type::Wait::None;
        handle_.resume();
        return !handle_.done();
    }
    const promise_type& promise() const { return handle_.promise(); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

    Handle handle_;
};

}  // namespace ef
