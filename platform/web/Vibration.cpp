// The phone's vibration through the browser's navigator.vibrate, where it offers one (not on every browser).
#include "platform/web/Vibration.h"

#include <emscripten.h>

namespace platform {

namespace {

// The browser-side JavaScript below keeps its own layout.
// clang-format off
EM_JS(void, PageVibrate, (int milliseconds), {
    if (navigator.vibrate) navigator.vibrate(milliseconds);
});
// clang-format on

}  // namespace

void PageVibration::Vibrate(int milliseconds) { PageVibrate(milliseconds); }

}  // namespace platform
