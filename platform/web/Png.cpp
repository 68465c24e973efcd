// PNG reading in the browser build, through the SDL_image it is built with (the desktop reads and writes them
// with libpng: platform/sdl/Png.cpp). The page takes no screenshots, so it carries no PNG writer.
#include "platform/sdl/Png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace platform {

// Only sprites whose header the asset store took come here (engine::Sprite::kMaxSide a side at most): a
// larger one was refused before anything was allocated, and the site's packed files do not change under it.
SDL_Surface* DecodePng(const std::filesystem::path& file, std::string& error) {
    SDL_Surface* surface = IMG_Load(file.c_str());
    if (!surface) error = IMG_GetError();
    return surface;
}

bool ReadPng(const std::filesystem::path& file, RgbaImage& image, std::string& error) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        error = file.string() + ": cannot read the picture (" + IMG_GetError() + ")";
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = file.string() + ": cannot convert the picture (" + SDL_GetError() + ")";
        return false;
    }
    image.width = rgba->w;
    image.height = rgba->h;
    image.bytes.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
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
