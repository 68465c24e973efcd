// The tween routine.
#include "engine/Animation.h"

#include <limits>

namespace engine {

Routine Tween(float seconds, std::function<void(float)> step) {
    float t = 0;
    step(t);
    co_await NextFrame();
    for (;;) {
        const double frameTime = co_await FrameTime();
        // Infinity fails the test below, so a zero, negative or NaN duration goes straight to
        // step(1); otherwise 0.1 s of 0.5 adds 0.2.
        t = seconds > 0 ? t + static_cast<float>(frameTime) / seconds : std::numeric_limits<float>::infinity();
        if (!(t < 1)) break;
        step(t);
        co_await NextFrame();
    }
    step(1);
}

}  // namespace engine
