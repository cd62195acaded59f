#pragma once
// Resumable routines on C++20 coroutines. A routine is a function returning
// Routine that co_awaits the waits below; a component starts it and hosts it
// (it dies with the host, and stops when the host is disabled).
//
//   Engine::Routine Blink(Engine::Image& image) {
//       co_await Engine::WaitSeconds{0.5f};        // game time
//       co_await Engine::WaitRealSeconds{0.5f};    // real time, runs at time scale 0
//       co_await Engine::NextFrame{};
//       co_await Engine::WaitUntil{[&] { return image.Ready(); }};
//       co_await OtherRoutine();                   // nested: waits for its end
//   }
//
// Starting runs the routine synchronously up to its first wait. Waiting never
// allocates; only creating a routine does (its coroutine frame).

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace Engine {

class RoutineRunner;
struct RoutineYield;

// Identifies a started routine; stale handles are harmless.
struct RoutineHandle {
    std::uint32_t index = 0xFFFFFFFFu;
    std::uint32_t generation = 0;
    bool Valid() const { return index != 0xFFFFFFFFu; }
    bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind : std::uint8_t { None, NextFrame, Seconds, RealSeconds, EndOfFrame, FixedStep, Until, Routine };

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineRunner* runner = nullptr;
        std::uint32_t entry = 0xFFFFFFFFu;
        std::coroutine_handle<> continuation;
        // Set while the routine is stepped by hand (RoutineStep.h): its waits, nested
        // routines and exceptions are reported there instead of to a runner.
        RoutineYield* stepSink = nullptr;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Empty() const { return !handle_; }
    // The coroutine frame, still owned by this routine (for stepping it by hand).
    Handle Peek() const { return handle_; }
    // Gives up ownership of the coroutine frame (the runner takes it).
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine inside another runs it nested, to its end.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    NestedAwaiter operator co_await() && noexcept { return NestedAwaiter{handle_}; }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace RoutineDetail {
// Parks the awaiting routine with the runner that drives it.
void Park(Routine::Handle leaf, WaitKind kind, double amount, bool (*check)(const void*), const void* context,
          RoutineHandle target = {});
}  // namespace RoutineDetail

// Resumes in the next frame's routine pass.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { RoutineDetail::Park(h, WaitKind::NextFrame, 0, nullptr, nullptr); }
    void await_resume() const noexcept {}
};

// Waits this many seconds of game (scaled) time; at time scale 0 it never ends.
// A wait of 0 or less resumes next frame.
struct WaitSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { RoutineDetail::Park(h, WaitKind::Seconds, seconds, nullptr, nullptr); }
    void await_resume() const noexcept {}
};

// Waits this many seconds of real (unscaled) time.
struct WaitRealSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { RoutineDetail::Park(h, WaitKind::RealSeconds, seconds, nullptr, nullptr); }
    void await_resume() const noexcept {}
};

// Resumes after drawing, at the end of the current frame.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { RoutineDetail::Park(h, WaitKind::EndOfFrame, 0, nullptr, nullptr); }
    void await_resume() const noexcept {}
};

// Resumes after the next fixed step.
struct NextFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { RoutineDetail::Park(h, WaitKind::FixedStep, 0, nullptr, nullptr); }
    void await_resume() const noexcept {}
};

// Resumes in the first routine pass (from the next frame on) in which the predicate holds.
template <class F>
struct WaitUntil {
    F predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        RoutineDetail::Park(h, WaitKind::Until, 0, &WaitUntil::Check, this);
    }
    void await_resume() const noexcept {}
    static bool Check(const void* self) { return static_cast<const WaitUntil*>(self)->predicate(); }
};
template <class F>
WaitUntil(F) -> WaitUntil<F>;

// Resumes in the first routine pass in which the predicate no longer holds.
template <class F>
struct WaitWhile {
    F predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        RoutineDetail::Park(h, WaitKind::Until, 0, &WaitWhile::Check, this);
    }
    void await_resume() const noexcept {}
    static bool Check(const void* self) { return !static_cast<const WaitWhile*>(self)->predicate(); }
};
template <class F>
WaitWhile(F) -> WaitWhile<F>;

// Waits for a routine started elsewhere (on any host) to end.
struct WaitRoutine {
    RoutineHandle routine;
    bool await_ready() const noexcept { return !routine.Valid(); }
    void await_suspend(Routine::Handle h) const noexcept {
        RoutineDetail::Park(h, WaitKind::Routine, 0, nullptr, nullptr, routine);
    }
    void await_resume() const noexcept {}
};

}  // namespace Engine
