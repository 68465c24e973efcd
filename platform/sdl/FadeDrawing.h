// The arithmetic of a fade drawn straight into the window's pixels (the renderer's fast paths for fades).
#pragma once

#include <cstdint>

namespace platform {

// What a black box over 32-bit XRGB pixels leaves of them, `keep` being 255 less the box's opacity in bytes: each
// colour byte times keep / 256, rounded down, as SDL's software renderer blends a picture over black.
void DarkenOverBlack(void* pixels, int pitch, int width, int height, std::uint8_t keep);

}  // namespace platform
