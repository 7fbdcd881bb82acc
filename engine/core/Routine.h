#pragma once
// Routines: waits across frames written as C++20 coroutines.
//
//   eng::Routine Blink(Component* self) {
//       co_await eng::Seconds{0.5f};
//       co_await eng::NextFrame{};
//       co_await eng::Until{[&] { return done; }};
//       co_await eng::OperationDone{op.get(), [&] { return op->isDone(); }};
//       co_await OtherRoutine();     // runs the nested routine to its end
//   }
//
// Every wait resumes at the earliest in the routine pass of the next frame, except EndOfFrame
// (the end of this frame), a condition that already holds when awaited (no wait at all), and
// OperationDone, which the engine operation itself resumes as soon as its work is done, so that
// the next step of a chain of scene loads is not held back a frame.
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

using RoutineHandle = int;

struct WaitState {
    enum class Kind { None, NextFrame, Seconds, Until, EndOfFrame, Child, Operation };
    Kind kind = Kind::None;
    long frame = 0;    // frame in which the wait began
    double until = 0;  // running time to reach, for Seconds
    std::function<bool()> condition;
    const void* operation = nullptr;  // for Operation: the engine operation waited on
};

class Routine {
public:
    struct promise_type {
        WaitState wait;
        std::coroutine_handle<promise_type> child;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : mHandle(h) {}
    Routine(Routine&& o) noexcept : mHandle(std::exchange(o.mHandle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            mHandle = std::exchange(o.mHandle, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool Valid() const { return bool(mHandle); }
    bool Done() const { return !mHandle || mHandle.done(); }
    Handle GetHandle() const { return mHandle; }
    // The innermost routine now running (this one unless it awaits a nested routine).
    Handle Leaf() const;

    // Runs the routine until its next wait or its end. Returns true when it has ended.
    // A failure inside it is rethrown here.
    bool Step();
    // True when the innermost running routine may go on in this pass of the scheduler.
    static bool Ready(const WaitState& w, long frame, double time, bool endOfFrame);
    // True when the innermost running routine waits for `operation` and it is now done.
    static bool OperationFinished(const WaitState& w, const void* operation);

    // Nested routines: the awaiting routine goes on once the nested one has ended.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    void Reset() {
        if (mHandle) mHandle.destroy();
        mHandle = {};
    }
    Handle mHandle;
};

struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return child.Done(); }
    bool await_suspend(Handle parent);
    void await_resume();
};
inline Routine::ChildAwaiter Routine::operator co_await() && {
    return ChildAwaiter{std::move(*this)};
}

// Waits that record their kind in the routine's promise.
struct WaitAwaiter {
    WaitState state;
    bool ready = false;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

struct NextFrame {
    WaitAwaiter operator co_await() const;
};
struct Seconds {
    float seconds;
    WaitAwaiter operator co_await() const;
};
struct Until {
    std::function<bool()> condition;
    WaitAwaiter operator co_await() const;
};
struct EndOfFrame {
    WaitAwaiter operator co_await() const;
};
// Until `done` holds; checked in every routine pass from the next frame on, as Until is, and
// also when `operation` reports its work finished (Engine::ResumeWaitersOf).
struct OperationDone {
    const void* operation;
    std::function<bool()> done;
    WaitAwaiter operator co_await() const;
};

}  // namespace eng
