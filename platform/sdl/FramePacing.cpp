// The SDL loop's frame pacing: frame times and due times worked out from the clock readings passed in.
#include "platform/sdl/FramePacing.h"

#include <algorithm>

namespace platform {

double FramePacing::Period(int framesPerSecond) {
    return 1.0 / (framesPerSecond > 0 ? framesPerSecond : kDefaultFrameRate);
}

double FramePacing::TakeDeltaTime(double now, double period) {
    double dt = now - lastFrame;
    if (resumed) {
        dt = period;
        nextFrame = now;
    }
    lastFrame = now;
    resumed = false;
    return std::clamp(dt, 0.0, kMaxFrameTime);
}

void FramePacing::Beat(double now, double period) {
    nextFrame += period;
    if (nextFrame < now - period || nextFrame > now + period) nextFrame = now + period;  // fell behind, or far ahead
}

double FramePacing::NextFrameAt(double now, double secondsUntilDue) const {
    if (resumed) return now;
    const double due = lastFrame + std::min(secondsUntilDue, kMaxFrameTime);
    return displayBeat ? due : std::max(nextFrame, due);
}

}  // namespace platform
