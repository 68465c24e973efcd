// Timed routines as C++20 coroutines: a component starts one, its first step runs inside the call, and the
// engine resumes it once a frame after its wait (next frame, seconds of frame time, an outside operation,
// another routine).
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
// The web build's standard library has the coroutine types only under std::experimental.
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Object.h"

namespace engine {

class Component;
class RoutineScheduler;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { NextFrame, Seconds, Until };
    Kind kind = Kind::NextFrame;
    double seconds = 0;               // Seconds: how long, counted from the frame the wait began
    std::function<bool()> condition;  // Until: polled once a frame on the main thread
};

// The coroutine type of a routine: `Routine Flip(...) { ...; co_await NextFrame(); ... }`.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        RoutineScheduler* scheduler = nullptr;  // set when the routine starts
        Component* owner = nullptr;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    Handle Release() { return std::exchange(_handle, {}); }

    // `co_await Other(...)` inside a routine: the other routine starts on the same component, its first step
    // running at once. If it ended there, the awaiting routine goes straight on; else it resumes on the first
    // frame after the other one ended (or was stopped). Stopping the awaiting routine stops the other too.
    struct Awaiter;
    Awaiter operator co_await() &&;

private:
    Handle _handle;
};

// A started routine, for stopping it early. Stopping a finished routine does nothing.
struct RoutineId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
};

struct Routine::Awaiter {
    Routine child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
};

inline Routine::Awaiter Routine::operator co_await() && { return Awaiter{std::move(*this)}; }

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) { handle.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resume at the next frame.
inline detail::WaitAwaiter NextFrame() { return {{RoutineWait::Kind::NextFrame, 0, {}}}; }
// Resume on the first frame at which `seconds` of frame time have passed since the wait began.
inline detail::WaitAwaiter WaitForSeconds(double seconds) { return {{RoutineWait::Kind::Seconds, seconds, {}}}; }
// Resume on the first frame at which `condition` holds (checked once a frame, from the next frame on).
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {{RoutineWait::Kind::Until, 0, std::move(condition)}};
}
// Resume once an outside operation reports IsDone() (thread-safe completion objects of the services).
template <class Operation>
detail::WaitAwaiter WaitFor(std::shared_ptr<Operation> operation) {
    return WaitUntil([operation] { return !operation || operation->IsDone(); });
}

// The seconds of frame time between the previous frame and this one, read without waiting:
// `const double dt = co_await FrameTime();`.
struct FrameTimeAwaiter {
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle handle) noexcept;
    double await_resume() const noexcept { return seconds; }
};
inline FrameTimeAwaiter FrameTime() { return {}; }

// Runs every routine of the scene in the order they were started. Owned by the engine.
class RoutineScheduler {
public:
    ~RoutineScheduler();

    // The current frame: its number, its time and the frame time since the previous one.
    struct Now {
        std::uint64_t frame = 0;
        double time = 0;
        double deltaTime = 0;
    };

    // Runs the routine's first step now; keeps it if it waits.
    RoutineId Start(Component& owner, Routine routine, Now now);
    // The same within a routine's step, at the frame the scheduler is in.
    RoutineId Start(Component& owner, Routine routine) { return Start(owner, std::move(routine), _now); }
    void Stop(RoutineId id);
    void StopAll(const Component& owner);
    // True from the start of the routine until it ends or is stopped.
    bool IsRunning(RoutineId id) const;
    double DeltaTime() const { return _now.deltaTime; }

    // Resumes every routine whose wait is over; routines whose owner is gone or inactive are ended.
    void Resume(Now now);
    // True while any routine waits (the screen is animating).
    bool Any() const;
    // Seconds of frame time after `time` until a routine may resume: 0 when one waits for the next frame or
    // for a condition (checked every frame), the nearest end of a wait for seconds otherwise; infinity when
    // none waits.
    double SecondsUntilDue(double time) const;
    int Count() const;

private:
    struct Entry {
        std::uint64_t id;
        Routine::Handle handle;
        Component* owner;
        std::shared_ptr<LifeToken> life;
        std::uint64_t suspendedFrame;
        double suspendedTime;
        bool done;
        std::uint64_t awaited = 0;  // the routine this one awaits, stopped with it
    };
    friend struct Routine::Awaiter;
    bool Step(std::size_t index, std::uint64_t frame, double time);
    void Drop(Entry& entry);
    Entry* Find(std::uint64_t id);
    const Entry* Find(std::uint64_t id) const;
    Entry* FindHandle(Routine::Handle handle);

    std::vector<Entry> _entries;
    std::uint64_t _nextId = 1;
    Now _now;
};

}  // namespace engine
