// What the web back end reads from the page it runs in.
#pragma once

#include "platform/sdl/Renderer.h"

namespace platform {

// The screen's safe-area insets (notch, rounded corners, system bars) in canvas pixels, as the page's CSS
// env(safe-area-inset-*) gives them; all zero on a screen without any.
SafeArea PageSafeArea();

}  // namespace platform
