// When the SDL loop runs its frames and how much frame time each is given, from the real-time clock's readings.
#pragma once

namespace platform {

// The frames' beat on the real-time clock (seconds). Plain arithmetic: the loop reads the clock and passes
// `now` in, with the period of a frame at the game's frame rate.
struct FramePacing {
    static constexpr double kMaxFrameTime = 0.1;  // seconds; a longer stall counts as this much frame time
    static constexpr int kDefaultFrameRate = 60;  // frames per second while the game has set none

    // Seconds a frame lasts at `framesPerSecond` (0 or less: none set).
    static double Period(int framesPerSecond);

    // Real seconds since the last frame, clamped; after a still screen (and on the first frame), one frame
    // period, and the frames' beat starts again from this one.
    double TakeDeltaTime(double now, double period);

    // After a frame: the next one is due a period later at the game's frame rate. Frames are due whole periods
    // after the first one following a still screen, which was given one period of frame time: so the frame
    // that brings a video's next picture, or the end of a routine's wait, comes as soon as that time has
    // passed in real time too, not a frame later.
    void Beat(double now, double period);

    // When the next frame runs on the real-time clock: at once after a still screen; else at the frame rate's
    // beat (or with the display's refresh, when it keeps the beat), or later if the engine shows nothing new
    // before then (a clip's next picture, a routine's wait for seconds). A frame comes at least every
    // kMaxFrameTime, the longest frame time a frame is given.
    double NextFrameAt(double now, double secondsUntilDue) const;

    double lastFrame = 0;      // real-time clock at the start of the last frame
    double nextFrame = 0;      // real-time clock at which the next frame is due
    bool resumed = true;       // the next frame follows a still screen (or is the first)
    bool displayBeat = false;  // the display's refresh keeps the beat (the browser's): the loop keeps none
};

}  // namespace platform
