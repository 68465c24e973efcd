// Animation routines: a tween over a fixed time and a constant-speed approach of a value to its target.
#pragma once

#include <cmath>
#include <functional>
#include <utility>

#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {

// An approach stops once its value is this close to the target.
inline constexpr float kApproachDone = 0.001f;

// Calls step(t) with t = 0 inside the call, then once a frame with t grown by frame time / `seconds`, and on
// the first frame at which t reaches 1, step(1) exactly once more and ends. A duration of 0 or less (or not a
// number) ends at the next frame.
Routine Tween(float seconds, std::function<void(float)> step);

inline float ApproachDistance(float a, float b) { return std::abs(a - b); }
inline float ApproachDistance(Vec2 a, Vec2 b) { return Distance(a, b); }

// Moves the value `value()` points at toward `target` at `rate` units a second of frame time, one step a
// frame, the first inside the call: each step finds the distance d; at most kApproachDone (or not a number)
// ends the routine with `arrived()`; else the value moves by t = frame time / (d / rate), held to 0..1, of
// the way, so it lands when less than one frame's movement remains and never overshoots, and `moved()` runs.
// It ends on the frame after its last movement, within kApproachDone of the target, not snapped to it. A
// `value()` of null (what it animates went away) ends it without `arrived()`.
template <class T>
Routine Approach(std::function<T*()> value, T target, float rate, std::function<void()> moved = {},
                 std::function<void()> arrived = {}) {
    for (;;) {
        T* current = value();
        if (!current) co_return;
        const float d = ApproachDistance(*current, target);
        if (!(d > kApproachDone)) break;
        const double frameTime = co_await FrameTime();
        const float t = Clamp01(static_cast<float>(frameTime) / (d / rate));
        *current = *current + (target - *current) * t;
        if (moved) moved();
        co_await NextFrame();
    }
    if (arrived) arrived();
}

}  // namespace engine
