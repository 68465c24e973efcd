// The splash's picture (540x960 YUV 4:2:0) converted to XRGB, warm: SDL_ConvertPixels over bands of 16 rows
// copied out of the decoder's planes (as the video device once did) against the game's own conversion reading the
// planes in place (with the best code the processor runs, and with SSE2 only); each plain and under a fade.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "platform/sdl/FadeDrawing.h"
#include "platform/sdl/YuvToRgb.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

// Planes laid out as libvpx lays them: rows padded to a multiple of 32 bytes and more.
struct Picture {
    std::vector<std::uint8_t> planes[3];
    std::vector<std::uint32_t> rgb = std::vector<std::uint32_t>(static_cast<std::size_t>(kWidth) * kHeight);
    platform::VideoPicture picture;

    Picture() {
        std::mt19937 random(7);
        std::uniform_int_distribution<int> byte(16, 240);
        for (int p = 0; p < 3; ++p) {
            const int width = p == 0 ? kWidth : kWidth / 2, height = p == 0 ? kHeight : kHeight / 2;
            const int pitch = (width + 63) / 32 * 32;
            planes[p].resize(static_cast<std::size_t>(pitch) * height);
            for (auto& value : planes[p]) value = static_cast<std::uint8_t>(byte(random));
            picture.planes[p] = planes[p].data();
            picture.pitches[p] = pitch;
        }
        picture.width = kWidth;
        picture.height = kHeight;
    }
};

void BandsThroughSdl(const platform::VideoPicture& picture, std::vector<std::uint8_t>& band, void* pixels, int pitch,
                     std::uint8_t keep) {
    constexpr int kBandRows = 16;
    const int chromaWidth = (picture.width + 1) / 2;
    band.resize(static_cast<std::size_t>(kBandRows) * (picture.width + chromaWidth));
    for (int top = 0; top < picture.height; top += kBandRows) {
        const int rows = std::min(kBandRows, picture.height - top), chromaRows = (rows + 1) / 2;
        std::uint8_t* out = band.data();
        for (int plane = 0; plane < 3; ++plane) {
            const int columns = plane == 0 ? picture.width : chromaWidth;
            const int first = plane == 0 ? top : top / 2, count = plane == 0 ? rows : chromaRows;
            for (int y = first; y < first + count; ++y, out += columns)
                std::memcpy(out, picture.planes[plane] + static_cast<std::ptrdiff_t>(y) * picture.pitches[plane],
                            static_cast<std::size_t>(columns));
        }
        void* rgb = static_cast<std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(top) * pitch;
        SDL_ConvertPixels(picture.width, rows, SDL_PIXELFORMAT_IYUV, band.data(), picture.width, SDL_PIXELFORMAT_RGB888,
                          rgb, pitch);
        if (keep != 255) platform::DarkenOverBlack(rgb, pitch, picture.width, rows, keep);
    }
}

void BM_YuvToRgbSdlBands(benchmark::State& state) {
    Picture p;
    std::vector<std::uint8_t> band;
    SDL_SetYUVConversionMode(SDL_YUV_CONVERSION_BT601);
    const auto keep = static_cast<std::uint8_t>(state.range(0));
    for (auto _ : state) {
        BandsThroughSdl(p.picture, band, p.rgb.data(), kWidth * 4, keep);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_YuvToRgbSdlBands)->Arg(255)->Arg(128)->Unit(benchmark::kMicrosecond);

void BM_YuvToRgbInPlace(benchmark::State& state) {
    Picture p;
    const auto keep = static_cast<std::uint8_t>(state.range(0));
    const bool sse2Only = state.range(1) != 0;
    for (auto _ : state) {
        platform::ConvertYuvToXrgb(p.picture, p.rgb.data(), kWidth * 4, keep, sse2Only);
        benchmark::ClobberMemory();
    }
    state.SetLabel(sse2Only ? "SSE2 only" : "best the processor has");
}
BENCHMARK(BM_YuvToRgbInPlace)->ArgsProduct({{255, 128}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace
