// PNG pictures of frames: the SDL back end writes its screenshots with these, and tests read them back to
// check pixels. This header names no SDL type.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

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

bool ReadPng(const std::filesystem::path& file, RgbaImage& image, std::string& error);
bool WritePng(const std::filesystem::path& file, const RgbaImage& image, std::string& error);

}  // namespace platform
