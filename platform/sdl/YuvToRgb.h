// Converts a video picture's YUV 4:2:0 planes, read in place at their own pitches, to 32-bit XRGB pixels: the
// same pixels SDL_ConvertPixels gives from IYUV to SDL_PIXELFORMAT_RGB888 under the picture's matrix.
#pragma once

#include <cstdint>

#include "platform/sdl/VideoDecoder.h"

namespace platform {

// Writes `picture` into `pixels` (`pitch` bytes a row, picture.width pixels wide, picture.height rows), each
// byte darkened to byte * keep / 256 (rounded down) as DarkenOverBlack does when `keep` is below 255.
// `sse2Only` leaves AVX2 aside where the processor has it, as on one without (for tests).
//
// SDL works in 6-bit fixed point and rounds down, in two ways that differ where a value runs out of range: with
// SSE2 the full blocks of 32 columns of each row pair go through 16-bit lanes (a sum that overflows wraps, then
// saturates), and the columns right of them and the last row of an odd height through a table that wraps at
// 512 (a value far out of range comes out at the wrong end). The same arithmetic goes in the same places here,
// so the pictures match; without SSE2 SDL converts every pixel the second way, and so does this.
void ConvertYuvToXrgb(const VideoPicture& picture, void* pixels, int pitch, std::uint8_t keep = 255,
                      bool sse2Only = false);

}  // namespace platform
