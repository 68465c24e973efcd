// The time the stand-ins are given: the engine's clock interface (a steady clock in a window, a clock moved by
// the frames in headless runs and tests), and when their workers look at it.
#pragma once

#include "engine/Clock.h"

namespace sdk {

// When, and on which thread, a stand-in runs a job that has come due.
enum class Pacing {
    RealTime,  // on the worker, once it sees the job due (it looks at least every 20 ms), or at Settle
    Stepped,   // on the worker, only inside Settle, so callbacks land in the same frame on every run
    Inline,    // as Stepped, but on the thread that calls Settle, with no worker: the game's runs of fixed frames
};

}  // namespace sdk
