// Sprites decoded row by row and shrunk as they come against a whole decode stretched by SDL: the same pixels,
// the same opacity, for the shipped pictures of every kind and for random ones of awkward sizes.
#include "platform/sdl/RowShrink.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/sdl/Png.h"

namespace {

// Lets a unique_ptr free its surface through SDL, so an early return or a failed ASSERT leaks
// nothing. An empty pointer never calls it.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The four bytes of pixel x, y.
Uint8* PixelAt(const SDL_Surface* s, int x, int y) {
    // Rows are stepped by pitch, which is in bytes and may be more than width times 4. The factor
    // of 4 holds only for 32-bit surfaces, the one depth these tests create.
    return static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch +
           static_cast<std::ptrdiff_t>(x) * 4;
}

// What the game did before: the whole picture read with libpng's simple reading, stretched by SDL.
SurfacePtr WholeThenStretched(const std::string& file, int wantW, int wantH, bool& opaque) {
    // libpng's simple reading wants the struct zeroed and its version set before the read begins.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, file.c_str())) return nullptr;
    // Taken before the next line overwrites the format, which until then describes the file
    // itself.
    const bool alpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    // Asking for alpha even when the file has none gives every picture four bytes a pixel, so
    // nothing has to be composited and the background argument below can be null.
    png.format = PNG_FORMAT_BGRA;
    SurfacePtr whole(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(png.width), static_cast<int>(png.height), 32,
                                                    alpha ? SDL_PIXELFORMAT_BGRA32 : SDL_PIXELFORMAT_RGB888));
    if (!png_image_finish_read(&png, nullptr, whole->pixels, whole->pitch, nullptr)) return nullptr;
    // Opacity goes by the pixels, not the format: a file with an alpha channel whose every alpha
    // is 255 still counts as opaque, and a single 254 makes it not so.
    opaque = true;
    for (int y = 0; y < whole->h; ++y)
        for (int x = 0; x < whole->w; ++x) opaque = opaque && (!alpha || PixelAt(whole.get(), x, y)[3] == 255);
    const platform::ShrunkSize size = platform::ShrinkToCover(whole->w, whole->h, wantW, wantH);
    if (size.width == whole->w && size.height == whole->h) return whole;
    // The target repeats the source's format because SDL's linear stretch only works between
    // surfaces of the same 32-bit format.
    SurfacePtr scaled(SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, whole->format->format));
    EXPECT_EQ(SDL_SoftStretchLinear(whole.get(), nullptr, scaled.get(), nullptr), 0) << SDL_GetError();
    return scaled;
}

// The first differing pixel, or "" when both are alike.
std::string Difference(const SDL_Surface* a, const SDL_Surface* b) {
    // Checked first, as the loops below take their bounds from the first surface alone and would
    // read past a smaller second one.
    if (a->w != b->w || a->h != b->h || a->format->format != b->format->format)
        return "sizes or formats differ: " + std::to_string(a->w) + "x" + std::to_string(a->h) + " against " +
               std::to_string(b->w) + "x" + std::to_string(b->h);
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            std::uint32_t p = 0, q = 0;
            // All four bytes are compared, so the unused fourth byte of a picture without alpha
            // has to match too.
            std::memcpy(&p, PixelAt(a, x, y), 4);
            std::memcpy(&q, PixelAt(b, x, y), 4);
            if (p != q) return "pixel " + std::to_string(x) + "," + std::to_string(y) + " differs";
        }
    return "";
}

// RGBA, palettes with transparency, grey with alpha, 1-bit grey, RGB; drawn at their size, a little smaller,
// much smaller, squashed each way, and at one pixel.
TEST(RowShrink, ShippedSpritesDecodeToWhatSdlStretchingTheWholePictureGave) {
    const std::string assets = MEMORY_GAME_ASSETS_DIR;
    const char* files[] = {"sprites/ui/background.png", "sprites/ui/panel.png",     "sprites/logo/logo_1.png",
                           "sprites/backs/back_0.png",  "sprites/dots/dots_01.png", "sprites/ui/backdrop.png",
                           "sprites/ui/icon_ad.png"};
    const struct { int w, h; } sizes[] = {{4096, 4096}, {700, 1250}, {333, 77}, {40, 900}, {900, 40}, {1, 1}};
    for (const char* file : files)
        for (const auto& size : sizes) {
            bool opaque = false;
            const SurfacePtr expected = WholeThenStretched(assets + "/" + file, size.w, size.h, opaque);
            ASSERT_TRUE(expected) << file;
            std::string error;
            const platform::DecodedPicture picture = platform::DecodePng(assets + "/" + file, size.w, size.h, error);
            ASSERT_TRUE(picture.surface) << file << ": " << error;
            // The decoder hands back a bare pointer; from here on it is freed with this loop pass.
            const SurfacePtr got(picture.surface);
            EXPECT_EQ(Difference(got.get(), expected.get()), "") << file << " at " << size.w << "x" << size.h;
            EXPECT_EQ(picture.opaque, opaque) << file;
        }
}

// Noise gives neighbouring pixels unrelated values, so a row or column taken from the wrong place
// shows up as a difference.
TEST(RowShrink, RandomPicturesOfAwkwardSizesShrinkAsSdlStretchesThem) {
    // A fixed seed makes every run test the same pictures; the distribution below spans all 32
    // bits, so one draw fills colour and alpha alike.
    std::mt19937 random(29);
    std::uniform_int_distribution<std::uint32_t> pixel;
    const struct {
        // Some cases shrink one side only: 17x5 to 17x3 keeps the width, 17x5 to 16x5 the height.
        // 1x1 to 1x1 changes nothing.
        int sourceW, sourceH, w, h;
    } cases[] = {{1, 1, 1, 1},        {1, 9, 1, 4},   {9, 1, 4, 1},    {2, 2, 1, 1},     {3, 7, 2, 3},
                 {17, 5, 17, 3},      {17, 5, 16, 5}, {64, 64, 63, 1}, {100, 37, 7, 36}, {1080, 1920, 675, 1200},
                 {999, 998, 500, 499}};
    for (const auto& c : cases) {
        SurfacePtr source(SDL_CreateRGBSurfaceWithFormat(0, c.sourceW, c.sourceH, 32, SDL_PIXELFORMAT_BGRA32));
        for (int y = 0; y < c.sourceH; ++y)
            for (int x = 0; x < c.sourceW; ++x) {
                const std::uint32_t value = pixel(random);
                std::memcpy(PixelAt(source.get(), x, y), &value, 4);
            }
        SurfacePtr expected(SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_BGRA32));
        ASSERT_EQ(SDL_SoftStretchLinear(source.get(), nullptr, expected.get(), nullptr), 0) << SDL_GetError();
        SurfacePtr got(SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_BGRA32));
        // The shrinker writes straight into the surface it is given, which must therefore outlive
        // it.
        platform::RowShrinker shrinker(c.sourceW, c.sourceH, got.get());
        // Every source row goes in once, top to bottom, even where the target has fewer. No
        // closing call follows, so the picture has to be complete after the last row.
        for (int y = 0; y < c.sourceH; ++y)
            shrinker.Add(reinterpret_cast<const std::uint32_t*>(PixelAt(source.get(), 0, y)));
        EXPECT_EQ(Difference(got.get(), expected.get()), "")
            << c.sourceW << "x" << c.sourceH << " to " << c.w << "x" << c.h;
    }
}

}  // namespace
