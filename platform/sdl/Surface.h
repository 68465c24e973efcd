// Surfaces for pictures about to be written whole (a decoded sprite, a scaled copy), made without SDL's pass
// that clears their pixels first.
#pragma once

#include <cstdint>

struct SDL_Surface;

namespace platform {

// A new 32-bit surface of `format` whose pixels are left as they were allocated, for a caller that writes
// every one of them; SDL_FreeSurface frees them as it frees those it allocates itself. Null, with SDL's error
// set, when it cannot be made.
SDL_Surface* UnclearedSurface(int width, int height, std::uint32_t format);

}  // namespace platform
