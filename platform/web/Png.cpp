// PNG reading in the browser build, through the SDL_image it is built with (the desktop reads and writes them
// with libpng: platform/sdl/Png.cpp). The page takes no screenshots, so it carries no PNG writer.
#include "platform/sdl/Png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>
#include <cstring>

#include "platform/sdl/RowShrink.h"
#include "platform/sdl/Surface.h"

namespace platform {

namespace {

// Every pixel of the picture is fully opaque (a picture without alpha is).
bool Opaque(SDL_Surface* surface) {
    if (!SDL_ISPIXELFORMAT_ALPHA(surface->format->format)) return true;
    if (SDL_MUSTLOCK(surface)) return false;
    for (int y = 0; y < surface->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            Uint32 pixel = 0;
            std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * surface->format->BytesPerPixel,
                        surface->format->BytesPerPixel);
            Uint8 r, g, b, a;
            SDL_GetRGBA(pixel, surface->format, &r, &g, &b, &a);
            if (a != 255) return false;
        }
    }
    return true;
}

// `surface` scaled down to width x height (filtered; 32-bit pixels as they are, others as ARGB), or itself
// when it is no larger. Takes it.
SDL_Surface* ScaledDown(SDL_Surface* surface, int width, int height) {
    if (width >= surface->w && height >= surface->h) return surface;
    SDL_Surface* wide = surface->format->BytesPerPixel == 4 && !surface->format->palette
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (wide != surface) SDL_FreeSurface(surface);  // the decoded copy goes before the small one is made
    if (!wide) return nullptr;
    SDL_Surface* scaled = UnclearedSurface(width, height, wide->format->format);  // the stretch fills it
    if (scaled && SDL_SoftStretchLinear(wide, nullptr, scaled, nullptr) != 0) {
        SDL_FreeSurface(scaled);
        scaled = nullptr;
    }
    SDL_FreeSurface(wide);
    return scaled;
}

}  // namespace

// Only sprites whose header the asset store took come here (engine::Sprite::kMaxSide a side at most): a
// larger one was refused before anything was allocated, and the site's packed files do not change under it.
// Read whole, then scaled down (the page's pictures are the sizes its phones draw).
DecodedPicture DecodePng(const std::filesystem::path& file, int wantW, int wantH, std::string& error,
                         const AllocatePicture& allocate) {
    SDL_Surface* surface = IMG_Load(file.c_str());
    if (!surface) {
        error = IMG_GetError();
        return {};
    }
    DecodedPicture picture;
    picture.opaque = Opaque(surface);
    const ShrunkSize size = ShrinkToCover(surface->w, surface->h, wantW, wantH);
    picture.full = size.width >= surface->w && size.height >= surface->h;
    picture.surface = ScaledDown(surface, size.width, size.height);
    if (picture.surface && allocate) {
        // Copied into the caller's surface, row by row.
        SDL_Surface* scaled = picture.surface;
        picture.surface = allocate(scaled->w, scaled->h, scaled->format->format);
        for (int y = 0; picture.surface && y < scaled->h; ++y)
            std::memcpy(
                static_cast<Uint8*>(picture.surface->pixels) + static_cast<std::size_t>(y) * picture.surface->pitch,
                static_cast<const Uint8*>(scaled->pixels) + static_cast<std::size_t>(y) * scaled->pitch,
                static_cast<std::size_t>(scaled->w) * 4);
        SDL_FreeSurface(scaled);
    }
    if (!picture.surface) error = SDL_GetError();
    return picture;
}

bool ReadPng(const std::filesystem::path& file, RgbaImage& image, std::string& error) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        error = file.string() + ": cannot read the picture (" + IMG_GetError() + ")";
        return false;
    }
    // A loaded picture may be paletted or lack alpha; RGBA32 fixes the byte order in memory as R,
    // G, B, A.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = file.string() + ": cannot convert the picture (" + SDL_GetError() + ")";
        return false;
    }
    image.width = rgba->w;
    image.height = rgba->h;
    image.bytes.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    // Rows are copied one at a time because the surface's pitch may exceed width * 4, while
    // `bytes` is packed: at width 3, row 2 starts at byte 24.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&image.bytes[static_cast<std::size_t>(y) * rgba->w * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return true;
}

bool WritePng(const std::filesystem::path& file, const RgbaImage&, std::string& error) {
    error = file.string() + ": the browser build writes no pictures";
    return false;
}

}  // namespace platform
