// Timed routines: C++20 coroutines that run across frames on the game thread.
//
//   platform::Routine FadeOut(Node* cover) {          // a member or free function
//       co_await platform::waitSeconds(1.5);          // game time
//       co_await platform::nextFrame();
//       co_await OtherRoutine();                      // runs to its end first
//   }
//   component.startRoutine(FadeOut(cover));
//
// A routine runs synchronously up to its first wait when started, then the
// engine resumes it between frames. Routines started by a component stop when
// the component's object is destroyed. Write routines as member functions or
// functions taking their arguments by value: a coroutine lambda's captures do
// not outlive the lambda object.
#pragma once

#include <coroutine>
#include <cstdint>
#include <utility>

namespace platform {

class Routine {
public:
    struct promise_type {
        double wakeAt = 0;          // game time at which to resume
        std::uint64_t wakeFrame = 0;  // frame number at which to resume
        std::coroutine_handle<promise_type> child;  // awaited sub-routine

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool done() const { return !handle_ || handle_.done(); }
    // Resumes the routine (or its awaited child) if its wait is over.
    // Returns true once the routine has finished.
    bool step(double now, std::uint64_t frame);

    // Awaiting a routine inside another one.
    bool await_ready() const noexcept { return done(); }
    void await_suspend(Handle parent) noexcept { parent.promise().child = handle_; }
    void await_resume() const noexcept {}

    Handle release() { return std::exchange(handle_, {}); }

    // For idling: whether it resumes on the next frame, and when otherwise.
    bool waitsFrames() const;
    double wakeTime() const;

private:
    void reset();
    Handle handle_;
};

struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return seconds <= 0; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

inline WaitSeconds waitSeconds(double s) { return {s}; }
inline NextFrame nextFrame() { return {}; }

}  // namespace platform
