// PNG pictures through libpng's simple reading and writing: sprites decoded straight into 32-bit SDL surfaces,
// screenshots written, frames read back by the tests.
#include "platform/sdl/Png.h"

#include <SDL.h>
#include <png.h>

#include "engine/Assets.h"
#include "platform/sdl/Surface.h"

namespace platform {

namespace {

// `file`'s header read into `png` (freed again on failure, with why in `error`).
bool Begin(png_image& png, const std::filesystem::path& file, std::string& error) {
    png = {};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&png, file.c_str())) return true;
    error = png.message;
    png_image_free(&png);
    return false;
}

// The rows in `png.format`'s layout into `pixels`, `pitch` bytes apart; frees `png` either way.
bool Finish(png_image& png, void* pixels, int pitch, std::string& error) {
    const bool read = png_image_finish_read(&png, nullptr, pixels, pitch, nullptr) != 0;
    if (!read) error = png.message;
    png_image_free(&png);
    return read;
}

}  // namespace

SDL_Surface* DecodePng(const std::filesystem::path& file, std::string& error) {
    png_image png;
    if (!Begin(png, file, error)) return nullptr;
    // Its header is all that has been read: a picture larger than the game takes is refused before its pixels
    // have anywhere to go.
    if (error = engine::Sprite::SizeProblem(png.width, png.height); !error.empty()) {
        png_image_free(&png);
        return nullptr;
    }
    // libpng turns grey, palettes and 1-bit pixels into blue, green, red, alpha bytes itself; a picture
    // without alpha gets a surface that says so, so nothing has to look at its pixels to know it is opaque.
    const bool alpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    png.format = PNG_FORMAT_BGRA;
    // libpng writes every pixel, so the surface's are not cleared first.
    SDL_Surface* surface = UnclearedSurface(static_cast<int>(png.width), static_cast<int>(png.height),
                                            alpha ? SDL_PIXELFORMAT_BGRA32 : SDL_PIXELFORMAT_RGB888);
    if (!surface) {
        error = SDL_GetError();
        png_image_free(&png);
        return nullptr;
    }
    if (Finish(png, surface->pixels, surface->pitch, error)) return surface;
    SDL_FreeSurface(surface);
    return nullptr;
}

bool ReadPng(const std::filesystem::path& file, RgbaImage& image, std::string& error) {
    png_image png;
    std::string why;
    if (Begin(png, file, why)) {
        png.format = PNG_FORMAT_RGBA;
        image.width = static_cast<int>(png.width);
        image.height = static_cast<int>(png.height);
        image.bytes.resize(PNG_IMAGE_SIZE(png));
        if (Finish(png, image.bytes.data(), image.width * 4, why)) return true;
    }
    error = file.string() + ": cannot read the picture (" + why + ")";
    return false;
}

bool WritePng(const std::filesystem::path& file, const RgbaImage& image, std::string& error) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    if (png_image_write_to_file(&png, file.c_str(), 0, image.bytes.data(), image.width * 4, nullptr)) return true;
    error = file.string() + ": cannot write the picture (" + png.message + ")";
    png_image_free(&png);
    return false;
}

}  // namespace platform
