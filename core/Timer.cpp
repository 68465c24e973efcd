// The stopwatch behind the game clock, and the text form of its time spans.
#include "core/Timer.h"

#include <algorithm>
#include <cstdio>

#include "engine/Engine.h"

// Formats time spans and measures the game's real time. Timer reads the engine clock and passes
// each reading to its Stopwatch, which adds finished intervals to a total and counts a running one
// on top.
std::string FormatTimeSpan(TimeSpan span) {
    const long long totalSeconds = static_cast<long long>(std::max(0.0, span.count()));
    const long long hours = totalSeconds / 3600 % 24;
    const long long minutes = totalSeconds / 60 % 60;
    const long long seconds = totalSeconds % 60;
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", hours, minutes, seconds);
    return text;
}

void Stopwatch::Start(double now) {
    // Moving _startedAt during a run would lose the time since the first start.
    if (_running) return;
    _startedAt = now;
    _running = true;
}

void Stopwatch::Stop(double now) {
    // Stopping after a pause must not add the same interval twice.
    if (!_running) return;
    _total += now - _startedAt;
    _running = false;
}

void Stopwatch::Reset() {
    _total = 0;
    _running = false;
}

double Stopwatch::Elapsed(double now) const { return _running ? _total + (now - _startedAt) : _total; }

double Timer::Now() const { return GetEngine().RealtimeClock().Now(); }

TimeSpan Timer::TimePassed() const { return TimeSpan(_stopwatch.Elapsed(Now())); }

void Timer::Begin() {
    // Without the reset, Start would be ignored on a running stopwatch.
    _stopwatch.Reset();
    _stopwatch.Start(Now());
}

void Timer::Stop() { _stopwatch.Stop(Now()); }

void Timer::Pause() { _stopwatch.Stop(Now()); }

void Timer::Resume() { _stopwatch.Start(Now()); }
