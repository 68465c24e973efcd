// Surfaces made without clearing their pixels: a large sprite's decode no longer writes its megabytes twice.
#include "platform/sdl/Surface.h"

#include <SDL.h>

#include <cstddef>

namespace platform {

SDL_Surface* UnclearedSurface(int width, int height, std::uint32_t format) {
    const int pitch = width * 4;
    void* pixels = SDL_SIMDAlloc(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height));
    if (!pixels) {
        SDL_OutOfMemory();
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, pitch, format);
    if (!surface) {
        SDL_SIMDFree(pixels);
        return nullptr;
    }
    // The pixels are the surface's own now, aligned as SDL aligns those it allocates, and freed with it.
    surface->flags = (surface->flags & ~static_cast<Uint32>(SDL_PREALLOC)) | SDL_SIMD_ALIGNED;
    return surface;
}

}  // namespace platform
