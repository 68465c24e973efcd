// The monotonic real-time clock the back end gives the engine (the game timer reads it, not frame time).
#pragma once

#include <chrono>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary start; never goes back.
    virtual double Now() const = 0;
};

// The machine's steady clock: the SDL back end.
class SteadyClock : public Clock {
public:
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
    }

private:
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

// A clock that moves only when told: the headless back end advances it by the frame time every frame, so a
// simulated minute reads as a minute however fast it ran.
class ManualClock : public Clock {
public:
    double Now() const override { return _now; }
    void Advance(double seconds) { _now += seconds; }

private:
    double _now = 0;
};

}  // namespace engine
