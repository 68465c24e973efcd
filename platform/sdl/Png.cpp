// PNG pictures through libpng: sprites decoded row by row and shrunk straight into 32-bit SDL surfaces,
// screenshots written and frames read back by the tests with its simple reading and writing.
#include "platform/sdl/Png.h"

#include <SDL.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/Assets.h"
#include "platform/sdl/RowShrink.h"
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

namespace {

// libpng's errors jump back here with their message.
struct ReadError {
    std::string message;
};

void OnPngError(png_structp png, png_const_charp message) {
    static_cast<ReadError*>(png_get_error_ptr(png))->message = message;
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// Whether every pixel of a row of blue, green, red, alpha bytes is opaque.
bool OpaqueRow(const std::vector<std::uint32_t>& row) {
    return std::all_of(row.begin(), row.end(), [](std::uint32_t pixel) { return (pixel >> 24) == 0xff; });
}

// What a read holds, owned outside the function that libpng's errors jump out of.
struct ReadBuffers {
    std::vector<std::uint32_t> row, whole;
    std::vector<png_bytep> rows;
    std::unique_ptr<RowShrinker> shrinker;
};

// The rows of `png`, read past its header, turned into blue, green, red, alpha bytes (opaque alpha where the
// picture has none) and fed to a shrinker into `picture`'s new surface. Jumps back on libpng's errors, so
// everything it allocates is in `buffers` or `picture`.
bool ReadRows(png_structp png, png_infop info, FILE* in, int wantW, int wantH, const AllocatePicture& allocate,
              ReadBuffers& buffers, DecodedPicture& picture) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, in);
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    // Its header is all that has been read: a picture larger than the game takes is refused before its pixels
    // have anywhere to go.
    const std::string tooLarge =
        engine::Sprite::SizeProblem(png_get_image_width(png, info), png_get_image_height(png, info));
    if (!tooLarge.empty()) {
        static_cast<ReadError*>(png_get_error_ptr(png))->message = tooLarge;
        return false;
    }
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    const int type = png_get_color_type(png, info);
    const bool alpha = (type & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    // As libpng's simple reading gives them: palettes, grey and small depths to 8-bit colour, 16 bits cut to 8.
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    if (!alpha) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) {
        // Rows of an interlaced picture are whole only after its last pass: such a picture is read whole.
        png_set_interlace_handling(png);
    }
    png_read_update_info(png, info);
    const ShrunkSize size = ShrinkToCover(static_cast<int>(width), static_cast<int>(height), wantW, wantH);
    // Every pixel is written, so the surface's are not cleared first.
    const Uint32 format = alpha ? SDL_PIXELFORMAT_BGRA32 : SDL_PIXELFORMAT_RGB888;
    picture.surface =
        allocate ? allocate(size.width, size.height, format) : UnclearedSurface(size.width, size.height, format);
    if (!picture.surface) png_error(png, SDL_GetError());
    picture.full = size.width == static_cast<int>(width) && size.height == static_cast<int>(height);
    picture.opaque = true;
    buffers.shrinker =
        std::make_unique<RowShrinker>(static_cast<int>(width), static_cast<int>(height), picture.surface);
    std::vector<std::uint32_t>& row = buffers.row;
    row.resize(width);
    const bool interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    if (interlaced) {
        buffers.whole.resize(static_cast<std::size_t>(width) * height);
        buffers.rows.resize(height);
        for (png_uint_32 y = 0; y < height; ++y)
            buffers.rows[y] = reinterpret_cast<png_bytep>(&buffers.whole[static_cast<std::size_t>(y) * width]);
        png_read_image(png, buffers.rows.data());
    }
    for (png_uint_32 y = 0; y < height; ++y) {
        if (interlaced)
            std::copy_n(&buffers.whole[static_cast<std::size_t>(y) * width], width, row.begin());
        else
            png_read_row(png, reinterpret_cast<png_bytep>(row.data()), nullptr);
        picture.opaque = picture.opaque && OpaqueRow(row);
        buffers.shrinker->Add(row.data());
    }
    png_read_end(png, nullptr);
    return true;
}

}  // namespace

// Read row by row, each row shrunk as it comes: a large sprite drawn small never has its whole picture decoded
// in memory at once (the 1080 x 1920 background was 8 MB at the game scene's load, the start's highest mark).
DecodedPicture DecodePng(const std::filesystem::path& file, int wantW, int wantH, std::string& error,
                         const AllocatePicture& allocate) {
    DecodedPicture picture;
    std::unique_ptr<FILE, int (*)(FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!in) {
        error = "cannot open the file";
        return picture;
    }
    png_byte signature[8];
    if (std::fread(signature, 1, sizeof signature, in.get()) != sizeof signature || png_sig_cmp(signature, 0, 8)) {
        error = "not a PNG file";
        return picture;
    }
    ReadError failure;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure, &OnPngError, &OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        error = "out of memory";
        return picture;
    }
    ReadBuffers buffers;
    const bool read = ReadRows(png, info, in.get(), wantW, wantH, allocate, buffers, picture);
    png_destroy_read_struct(&png, &info, nullptr);
    if (read) return picture;
    error = failure.message;
    if (picture.surface) SDL_FreeSurface(picture.surface);
    return {};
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
