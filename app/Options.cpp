// The frame length a run of the game's options asks for.
#include "app/Options.h"

namespace app {

double FixedFrameTime(const Options& options) {
    if (options.headless) return 1.0 / options.fps;
    return options.script.empty() && options.record.empty() ? 0 : 1.0 / 60;
}

}  // namespace app
