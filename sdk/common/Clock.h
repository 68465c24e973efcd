// The time the stand-ins are given: the engine's clock interface (a steady clock in a window, a clock moved by
// the frames in headless runs and tests), and when their workers look at it.
#pragma once

#include "engine/Clock.h"

namespace sdk {

// When a stand-in's worker runs a job that has come due.
enum class Pacing {
    RealTime,  // as soon as the worker sees the clock reach the due time (it looks at least every 20 ms), or at Settle
    Stepped,   // only inside Settle: headless runs use it so callbacks land in the same frame on every run
};

}  // namespace sdk
