// Timed routines as C++20 coroutines: a component starts one, its first step runs inside the call, and the
// engine resumes it once a frame after its wait (next frame, seconds of frame time, an outside operation).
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
#include <utility>
#include <memory>
#include <vector>

#include "engine/Object.h"

namespace engine {

class Component;
class RoutineScheduler;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { NextFrame, Seconds, Until };
    Kind kind = Kind::NextFrame;
    double seconds = 0;                // Seconds: how long, counted from the frame the wait began
    std::function<bool()> condition;  // Until: polled once a frame on the main thread
};

// The coroutine type of a routine: `Routine Flip(...) { ...; co_await NextFrame(); ... }`.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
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

private:
    Handle _handle;
};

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

// A started routine, for stopping it early. Stopping a finished routine does nothing.
struct RoutineId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
};

// Runs every routine of the scene in the order they were started. Owned by the engine.
class RoutineScheduler {
public:
    ~RoutineScheduler();

    // Runs the routine's first step now; keeps it if it waits. `frame` and `time` are the current frame's.
    RoutineId Start(Component& owner, Routine routine, std::uint64_t frame, double time);
    void Stop(RoutineId id);
    void StopAll(const Component& owner);

    // Resumes every routine whose wait is over; routines whose owner is gone or inactive are ended.
    void Resume(std::uint64_t frame, double time);
    // True while any routine waits (the screen is animating).
    bool Any() const;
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
    };
    bool Step(std::size_t index, std::uint64_t frame, double time);
    void Drop(Entry& entry);
    Entry* Find(std::uint64_t id);

    std::vector<Entry> _entries;
    std::uint64_t _nextId = 1;
};

}  // namespace engine
