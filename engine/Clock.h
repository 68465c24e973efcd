// The one clock interface: monotonic real-time seconds, read by the engine (the game timer reads it, not frame
// time) and by the services' stand-ins, with the machine's steady clock and a clock moved by hand.
#pragma once

#include <atomic>
#include <chrono>

namespace engine {

// Any thread may read a clock: the stand-ins' worker threads read theirs.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary start; never goes back.
    virtual double Now() const = 0;
};

// The machine's steady clock, from 0 at its creation: the SDL back end and the stand-ins of a window's game.
class SteadyClock : public Clock {
public:
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
    }

private:
    const std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

// A clock that moves only when told: the headless back end advances it by the frame time every frame, so a
// simulated minute reads as a minute however fast it ran; runs of fixed frames move the stand-ins' one the same
// way. Any thread may read it while the frame loop (or a test) moves it.
class ManualClock : public Clock {
public:
    explicit ManualClock(double start = 0) : _now(start) {}

    double Now() const override { return _now.load(std::memory_order_acquire); }
    void Advance(double seconds) { Set(Now() + seconds); }
    void Set(double seconds) { _now.store(seconds, std::memory_order_release); }

private:
    std::atomic<double> _now;  // seconds
};

}  // namespace engine
