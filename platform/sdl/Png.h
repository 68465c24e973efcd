// PNG pictures: the SDL back end decodes its sprites and writes its screenshots with these, and tests read
// frames back to check pixels.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct SDL_Surface;

namespace platform {

struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

// Pixels in rows from the top, four bytes each (red, green, blue, alpha).
struct RgbaImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> bytes;

    Pixel At(int x, int y) const {
        const std::uint8_t* p = &bytes[(static_cast<std::size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

// A sprite's picture as a new surface the renderer can make a texture of (32-bit, without alpha when the
// picture has none, on the desktop), scaled down to cover wantW x wantH (ShrinkToCover in RowShrink.h), with
// whether the picture has no transparent pixel and whether it came at its own size; no surface, with why in
// `error`, when it cannot be decoded.
// `allocate`, when given, makes the surface written into (of the size and 32-bit format asked for; null when
// it cannot), so the pixels can land in memory of the caller's, a texture's for one.
struct DecodedPicture {
    SDL_Surface* surface = nullptr;
    bool opaque = false;
    bool full = false;
};
using AllocatePicture = std::function<SDL_Surface*(int width, int height, std::uint32_t format)>;
DecodedPicture DecodePng(const std::filesystem::path& file, int wantW, int wantH, std::string& error,
                         const AllocatePicture& allocate = nullptr);
bool ReadPng(const std::filesystem::path& file, RgbaImage& image, std::string& error);
bool WritePng(const std::filesystem::path& file, const RgbaImage& image, std::string& error);

}  // namespace platform
