// The game clock: a stopwatch on the engine's monotonic real-time clock, started, paused and read by the flow
// controller; and the time span it reads with its "HH:MM:SS" text form.
#pragma once

#include <chrono>
#include <string>

#include "engine/Component.h"
#include "engine/Reflection.h"

// Elapsed real time, in seconds.
using TimeSpan = std::chrono::duration<double>;

// "HH:MM:SS" with two digits each: the hours of the day part only (25 hours read 01:00:00), fractions of a
// second dropped, a negative span as 00:00:00. The flow controller's results record writes its time with it.
std::string FormatTimeSpan(TimeSpan span);

// What the flow controller needs of its game clock: Begin at every game start, Pause and Resume with the
// pause panel, Stop when the game ends, TimePassed for its Time and the results of a finished game.
class ITimer {
public:
    virtual ~ITimer() = default;
    // The total so far; while running it includes the current interval.
    virtual TimeSpan TimePassed() const = 0;
    // Resets the total to zero and runs, also while running.
    virtual void Begin() = 0;
    // Stops running; the total stays.
    virtual void Stop() = 0;
    // The same as Stop: the total stays, and nothing remembers that it was a pause.
    virtual void Pause() = 0;
    // Runs again, adding to the kept total; nothing happens while running.
    virtual void Resume() = 0;
};

// Accumulates the time between starts and stops of a monotonic clock whose readings (seconds) are passed in.
class Stopwatch {
public:
    void Start(double now);
    void Stop(double now);
    void Reset();
    double Elapsed(double now) const;
    bool IsRunning() const { return _running; }

private:
    double _total = 0;      // seconds kept from earlier intervals
    double _startedAt = 0;  // clock reading at the last Start, while running
    bool _running = false;
};

// The engine component behind ITimer. The flow controller adds one to its own object when the scene wires
// none. Reads GetEngine().RealtimeClock(), never frame time: nothing but these calls pauses it.
class Timer : public engine::Component, public ITimer {
public:
    template <class C>
    static void Describe(engine::TypeBuilder<C>& t) {
        t.State("timePassed", [](const Timer& timer) {
             return engine::Json(timer.TimePassed().count());
         }).State("running", [](const Timer& timer) { return engine::Json(timer._stopwatch.IsRunning()); });
    }

    TimeSpan TimePassed() const override;
    void Begin() override;
    void Stop() override;
    void Pause() override;
    void Resume() override;

private:
    double Now() const;

    Stopwatch _stopwatch;  // stopped with a total of zero when the component is created
};
