// The game's own YUV 4:2:0 to XRGB conversion against SDL_ConvertPixels: the same pixels for every matrix, size
// and fade, from planes read in place at pitches wider than the picture.
#include "platform/sdl/YuvToRgb.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/sdl/FadeDrawing.h"

namespace {

using platform::YuvMatrix;

// Planes with a few bytes past each row (which must not be read into the picture), values drawn at random with
// half of them from the edges of the ranges, where SDL's arithmetic runs out of range.
struct Planes {
    std::vector<std::uint8_t> data[3];
    platform::VideoPicture picture;

    Planes(int width, int height, YuvMatrix matrix, std::mt19937& random) {
        const int widths[3] = {width, (width + 1) / 2, (width + 1) / 2};
        const int heights[3] = {height, (height + 1) / 2, (height + 1) / 2};
        constexpr std::uint8_t kEdges[] = {0, 1, 16, 128, 235, 240, 254, 255};
        std::uniform_int_distribution<int> byte(0, 255), edge(0, std::size(kEdges) - 1), coin(0, 1);
        for (int p = 0; p < 3; ++p) {
            const int pitch = widths[p] + 13;
            data[p].resize(static_cast<std::size_t>(pitch) * heights[p]);
            for (auto& value : data[p])
                value = static_cast<std::uint8_t>(coin(random) ? kEdges[edge(random)] : byte(random));
            picture.planes[p] = data[p].data();
            picture.pitches[p] = pitch;
        }
        picture.width = width;
        picture.height = height;
        picture.matrix = matrix;
    }

    // What SDL gives: the planes laid out as one IYUV block, converted, then darkened as a fade does.
    std::vector<std::uint32_t> BySdl(std::uint8_t keep) const {
        std::vector<std::uint8_t> block;
        for (int p = 0; p < 3; ++p) {
            const int columns = p == 0 ? picture.width : (picture.width + 1) / 2;
            const int rows = p == 0 ? picture.height : (picture.height + 1) / 2;
            for (int y = 0; y < rows; ++y) {
                const std::uint8_t* row = picture.planes[p] + static_cast<std::ptrdiff_t>(y) * picture.pitches[p];
                block.insert(block.end(), row, row + columns);
            }
        }
        SDL_SetYUVConversionMode(picture.matrix == YuvMatrix::Jpeg    ? SDL_YUV_CONVERSION_JPEG
                                 : picture.matrix == YuvMatrix::Bt709 ? SDL_YUV_CONVERSION_BT709
                                                                      : SDL_YUV_CONVERSION_BT601);
        std::vector<std::uint32_t> out(static_cast<std::size_t>(picture.width) * picture.height);
        const int pitch = picture.width * 4;
        EXPECT_EQ(SDL_ConvertPixels(picture.width, picture.height, SDL_PIXELFORMAT_IYUV, block.data(), picture.width,
                                    SDL_PIXELFORMAT_RGB888, out.data(), pitch),
                  0)
            << SDL_GetError();
        if (keep != 255) platform::DarkenOverBlack(out.data(), pitch, picture.width, picture.height, keep);
        return out;
    }

    // Ours, into rows with room past their end, which must stay as they were.
    std::vector<std::uint32_t> Ours(std::uint8_t keep, bool sse2Only) const {
        const int stride = picture.width + 3;
        std::vector<std::uint32_t> rows(static_cast<std::size_t>(stride) * picture.height, 0x12345678u);
        platform::ConvertYuvToXrgb(picture, rows.data(), stride * 4, keep, sse2Only);
        std::vector<std::uint32_t> out;
        for (int y = 0; y < picture.height; ++y) {
            const auto row = rows.begin() + static_cast<std::ptrdiff_t>(y) * stride;
            out.insert(out.end(), row, row + picture.width);
            for (int x = picture.width; x < stride; ++x) EXPECT_EQ(row[x], 0x12345678u) << "written past row " << y;
        }
        return out;
    }
};

std::string Describe(const std::vector<std::uint32_t>& expected, const std::vector<std::uint32_t>& actual,
                     const Planes& planes) {
    const platform::VideoPicture& p = planes.picture;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (expected[i] == actual[i]) continue;
        const int x = static_cast<int>(i) % p.width, y = static_cast<int>(i) / p.width;
        auto at = [&](int plane, int column, int row) {
            return std::to_string(p.planes[plane][static_cast<std::ptrdiff_t>(row) * p.pitches[plane] + column]);
        };
        char pixels[64];
        std::snprintf(pixels, sizeof pixels, "SDL %08x, ours %08x", expected[i], actual[i]);
        return "first difference at (" + std::to_string(x) + ", " + std::to_string(y) + "), YUV " + at(0, x, y) + " " +
               at(1, x / 2, y / 2) + " " + at(2, x / 2, y / 2) + ": " + pixels;
    }
    return {};
}

TEST(YuvToRgb, GivesSdlsPixelsForEveryMatrixSizeAndFade) {
    struct Size {
        int width, height;
    };
    // Below, at and past SDL's blocks of 32 columns, odd widths and heights, and the splash's own size.
    const Size sizes[] = {{1, 1}, {2, 2}, {3, 1}, {31, 17}, {32, 3}, {33, 2}, {64, 64}, {100, 7}, {540, 960}};
    const std::uint8_t keeps[] = {255, 254, 128, 1, 0};
    for (const unsigned seed : {1u, 2u}) {
        std::mt19937 random(seed);
        for (const YuvMatrix matrix : {YuvMatrix::Bt601, YuvMatrix::Bt709, YuvMatrix::Jpeg}) {
            for (const Size size : sizes) {
                const Planes planes(size.width, size.height, matrix, random);
                for (const std::uint8_t keep : keeps) {
                    const auto expected = planes.BySdl(keep);
                    // The AVX2 code where the processor has it, and the SSE2 code that stands in without.
                    for (const bool sse2Only : {false, true}) {
                        const auto actual = planes.Ours(keep, sse2Only);
                        ASSERT_TRUE(expected == actual)
                            << "seed " << seed << ", matrix " << static_cast<int>(matrix) << ", " << size.width << "x"
                            << size.height << ", keep " << int{keep} << (sse2Only ? ", SSE2 only" : "") << ": "
                            << Describe(expected, actual, planes);
                    }
                }
            }
        }
    }
}

}  // namespace
