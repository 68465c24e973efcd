// The time source the stand-ins are given: monotonic seconds, and a simulated one for headless runs and tests.
#pragma once

#include <atomic>
#include <functional>

namespace sdk {

// Monotonic seconds. Called from the main thread and from the stand-ins' worker threads, so it must be
// safe to call from any thread. The SDL game passes a steady clock; headless runs pass a SimulatedClock.
using Clock = std::function<double()>;

// When a stand-in's worker runs a job that has come due.
enum class Pacing {
    RealTime,  // as soon as the worker sees the clock reach the due time (it looks at least every 20 ms), or at Settle
    Stepped,   // only inside Settle: headless runs use it so callbacks land in the same frame on every run
};

// A clock that moves only when the frame loop (or a test) moves it. Any thread may read it.
class SimulatedClock {
public:
    explicit SimulatedClock(double start = 0.0) : _now(start) {}

    double Now() const { return _now.load(std::memory_order_acquire); }
    void Advance(double seconds) { Set(Now() + seconds); }
    void Set(double seconds) { _now.store(seconds, std::memory_order_release); }

    // A Clock reading this object; the object must outlive every holder of the result.
    Clock AsClock() const {
        return [this] { return Now(); };
    }

private:
    std::atomic<double> _now;  // seconds; 0 unless given
};

}  // namespace sdk
