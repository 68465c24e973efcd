// YUV 4:2:0 to XRGB in SDL's fixed point: AVX2 where the processor has it, else SSE2, for the blocks of 32
// columns, SSE2 for the rest; one pixel at a time without SSE2.
#include "platform/sdl/YuvToRgb.h"

#include <array>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#define MEMORY_GAME_YUV_SSE2 1
#endif

namespace platform {

namespace {

// The matrix in 6-bit fixed point: each factor times 64, rounded half up on its size, as SDL rounds them.
struct Factors {
    int yShift, y, vr, ug, vg, ub;  // R = y(Y - yShift) + vr(V - 128), G = ... + ug(U - 128) + vg(V - 128), B = ...
};
constexpr Factors kJpeg{0, 64, 90, -22, -46, 113};     // 1, 1.402, -0.3441, -0.7141, 1.772
constexpr Factors kBt601{16, 75, 102, -25, -52, 129};  // 1.1644, 1.596, -0.3918, -0.813, 2.0172
constexpr Factors kBt709{16, 75, 115, -14, -34, 135};  // 1.1644, 1.7927, -0.2132, -0.5329, 2.1124
constexpr int kPrecision = 6;

const Factors& FactorsOf(YuvMatrix matrix) {
    return matrix == YuvMatrix::Jpeg ? kJpeg : matrix == YuvMatrix::Bt709 ? kBt709 : kBt601;
}

#ifndef MEMORY_GAME_YUV_SSE2

// A fixed-point value to a byte as SDL's table does it: 0 below 0 and 255 above 255, but the index wraps at 512
// (whole steps of 64 from -128), so a value far below 0 comes out at 255 and one far above 255 at 0.
constexpr std::array<std::uint8_t, 512> kNarrow = [] {
    std::array<std::uint8_t, 512> table{};
    for (int i = 0; i < 512; ++i) table[i] = static_cast<std::uint8_t>(i < 128 ? 0 : i >= 384 ? 255 : i - 128);
    return table;
}();

inline std::uint32_t Narrow(int value) { return kNarrow[((value + (128 << kPrecision)) >> kPrecision) & 511]; }

// One pixel from its luma term and its chroma's three terms, darkened byte by byte when `Darken`.
template <bool Darken>
inline std::uint32_t NarrowPixel(int luma, int r, int g, int b, std::uint32_t keep) {
    if constexpr (Darken)
        return (255 * keep >> 8) << 24 | (Narrow(luma + r) * keep >> 8) << 16 | (Narrow(luma + g) * keep >> 8) << 8 |
               Narrow(luma + b) * keep >> 8;
    else
        return 0xFF000000u | Narrow(luma + r) << 16 | Narrow(luma + g) << 8 | Narrow(luma + b);
}

// Columns [from, to) of one row (`from` even), one pixel at a time.
template <bool Darken>
void NarrowRow(const Factors& f, const std::uint8_t* y, const std::uint8_t* u, const std::uint8_t* v,
               std::uint32_t* out, int from, int to, std::uint8_t keep) {
    for (int x = from; x < to; x += 2) {
        const int cb = u[x / 2] - 128, cr = v[x / 2] - 128;
        const int r = cr * f.vr, g = cb * f.ug + cr * f.vg, b = cb * f.ub;
        out[x] = NarrowPixel<Darken>((y[x] - f.yShift) * f.y, r, g, b, keep);
        if (x + 1 < to) out[x + 1] = NarrowPixel<Darken>((y[x + 1] - f.yShift) * f.y, r, g, b, keep);
    }
}

#endif

#ifdef MEMORY_GAME_YUV_SSE2

#define MEMORY_GAME_INLINE inline __attribute__((always_inline))

constexpr int kWideColumns = 32;  // SDL's SSE2 block

// The factors and fade in 16-bit lanes.
struct Lanes {
    __m128i half, shift, y, vr, ug, vg, ub, keep, alpha;
};

template <bool Darken>
Lanes LanesSse2(const Factors& f, std::uint8_t keep) {
    auto lanes = [](int value) { return _mm_set1_epi16(static_cast<short>(value)); };
    return {lanes(128),  lanes(f.yShift), lanes(f.y),
            lanes(f.vr), lanes(f.ug),     lanes(f.vg),
            lanes(f.ub), lanes(keep),     _mm_set1_epi8(static_cast<char>(Darken ? 255 * keep >> 8 : 255))};
}

// One channel's bytes of 16 pixels from their luma and chroma terms in 16-bit lanes, where every product and sum
// wraps at 16 bits: in the wide way shifted down and saturated, in the narrow way through SDL's table (the index
// is bits 6 to 14 of the sum, which the wrapping keeps); then darkened when `Darken`.
template <bool Wide, bool Darken>
MEMORY_GAME_INLINE __m128i ChannelSse2(__m128i chromaLow, __m128i chromaHigh, __m128i lumaLow, __m128i lumaHigh,
                                       const Lanes& l) {
    __m128i low = _mm_add_epi16(chromaLow, lumaLow), high = _mm_add_epi16(chromaHigh, lumaHigh);
    if constexpr (Wide) {
        low = _mm_srai_epi16(low, kPrecision);
        high = _mm_srai_epi16(high, kPrecision);
    } else {
        const __m128i offset = _mm_set1_epi16(128 << kPrecision), index = _mm_set1_epi16(511);
        low = _mm_sub_epi16(_mm_and_si128(_mm_srli_epi16(_mm_add_epi16(low, offset), kPrecision), index), l.half);
        high = _mm_sub_epi16(_mm_and_si128(_mm_srli_epi16(_mm_add_epi16(high, offset), kPrecision), index), l.half);
    }
    const __m128i bytes = _mm_packus_epi16(low, high);
    if constexpr (!Darken) return bytes;
    // byte * keep / 256 as the high half of (byte * 256) * keep.
    const __m128i zero = _mm_setzero_si128();
    return _mm_packus_epi16(_mm_mulhi_epu16(_mm_unpacklo_epi8(zero, bytes), l.keep),
                            _mm_mulhi_epu16(_mm_unpackhi_epi8(zero, bytes), l.keep));
}

// 16 pixels of `rows` rows (1 or 2) sharing one row of chroma, from x = 0 of each pointer.
template <bool Wide, bool Darken>
MEMORY_GAME_INLINE void Block16Sse2(const Lanes& l, const std::uint8_t* const y[2], int rows, const std::uint8_t* u,
                                    const std::uint8_t* v, std::uint32_t* const out[2]) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i cb =
        _mm_sub_epi16(_mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(u)), zero), l.half);
    const __m128i cr =
        _mm_sub_epi16(_mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(v)), zero), l.half);
    const __m128i r = _mm_mullo_epi16(cr, l.vr), b = _mm_mullo_epi16(cb, l.ub),
                  g = _mm_add_epi16(_mm_mullo_epi16(cb, l.ug), _mm_mullo_epi16(cr, l.vg));
    // Each chroma sample twice, for the two pixels it covers.
    const __m128i rLow = _mm_unpacklo_epi16(r, r), rHigh = _mm_unpackhi_epi16(r, r);
    const __m128i gLow = _mm_unpacklo_epi16(g, g), gHigh = _mm_unpackhi_epi16(g, g);
    const __m128i bLow = _mm_unpacklo_epi16(b, b), bHigh = _mm_unpackhi_epi16(b, b);
    for (int row = 0; row < rows; ++row) {
        const __m128i luma = _mm_loadu_si128(reinterpret_cast<const __m128i*>(y[row]));
        const __m128i lumaLow = _mm_mullo_epi16(_mm_sub_epi16(_mm_unpacklo_epi8(luma, zero), l.shift), l.y);
        const __m128i lumaHigh = _mm_mullo_epi16(_mm_sub_epi16(_mm_unpackhi_epi8(luma, zero), l.shift), l.y);
        const __m128i red = ChannelSse2<Wide, Darken>(rLow, rHigh, lumaLow, lumaHigh, l);
        const __m128i green = ChannelSse2<Wide, Darken>(gLow, gHigh, lumaLow, lumaHigh, l);
        const __m128i blue = ChannelSse2<Wide, Darken>(bLow, bHigh, lumaLow, lumaHigh, l);
        // Little-endian XRGB: B, G, R, X in memory.
        const __m128i bgLow = _mm_unpacklo_epi8(blue, green), bgHigh = _mm_unpackhi_epi8(blue, green);
        const __m128i raLow = _mm_unpacklo_epi8(red, l.alpha), raHigh = _mm_unpackhi_epi8(red, l.alpha);
        auto* to = reinterpret_cast<__m128i*>(out[row]);
        _mm_storeu_si128(to, _mm_unpacklo_epi16(bgLow, raLow));
        _mm_storeu_si128(to + 1, _mm_unpackhi_epi16(bgLow, raLow));
        _mm_storeu_si128(to + 2, _mm_unpacklo_epi16(bgHigh, raHigh));
        _mm_storeu_si128(to + 3, _mm_unpackhi_epi16(bgHigh, raHigh));
    }
}

// Columns [from, to) of `rows` rows (`from` even), 16 at a time in the narrow way; the last few through a small
// block of their own, so nothing past the planes' rows is read or past the pixels' rows written.
template <bool Darken>
void NarrowSse2(const Lanes& l, const std::uint8_t* const y[2], int rows, const std::uint8_t* u, const std::uint8_t* v,
                std::uint32_t* const out[2], int from, int to) {
    int x = from;
    for (; x + 16 <= to; x += 16) {
        const std::uint8_t* const yAt[2] = {y[0] + x, y[1] + x};
        std::uint32_t* const outAt[2] = {out[0] + x, out[1] + x};
        Block16Sse2<false, Darken>(l, yAt, rows, u + x / 2, v + x / 2, outAt);
    }
    if (x == to) return;
    const int left = to - x, chroma = (left + 1) / 2;
    alignas(16) std::uint8_t yBlock[2][16] = {}, uBlock[16] = {}, vBlock[16] = {};
    alignas(16) std::uint32_t outBlock[2][16];
    for (int row = 0; row < rows; ++row) std::memcpy(yBlock[row], y[row] + x, static_cast<std::size_t>(left));
    std::memcpy(uBlock, u + x / 2, static_cast<std::size_t>(chroma));
    std::memcpy(vBlock, v + x / 2, static_cast<std::size_t>(chroma));
    const std::uint8_t* const yAt[2] = {yBlock[0], yBlock[1]};
    std::uint32_t* const outAt[2] = {outBlock[0], outBlock[1]};
    Block16Sse2<false, Darken>(l, yAt, rows, uBlock, vBlock, outAt);
    for (int row = 0; row < rows; ++row)
        std::memcpy(out[row] + x, outBlock[row], static_cast<std::size_t>(left) * sizeof(std::uint32_t));
}

// The row pairs' first `wide` columns (a multiple of 32) in the wide way.
template <bool Darken>
void WideSse2(const Factors& f, const std::uint8_t* const y[2], const std::uint8_t* u, const std::uint8_t* v,
              std::uint32_t* const out[2], int wide, std::uint8_t keep) {
    const Lanes l = LanesSse2<Darken>(f, keep);
    for (int x = 0; x < wide; x += 16) {
        const std::uint8_t* const yAt[2] = {y[0] + x, y[1] + x};
        std::uint32_t* const outAt[2] = {out[0] + x, out[1] + x};
        Block16Sse2<true, Darken>(l, yAt, 2, u + x / 2, v + x / 2, outAt);
    }
}

#if defined(__x86_64__) || defined(__i386__)
#define MEMORY_GAME_YUV_AVX2 1
#define MEMORY_GAME_AVX2 __attribute__((target("avx2")))

// One channel's bytes of 32 pixels the wide way, darkened when `Darken` (as ChannelSse2, 16 lanes at a time).
template <bool Darken>
MEMORY_GAME_AVX2 MEMORY_GAME_INLINE __m256i ChannelAvx2(__m256i chromaLow, __m256i chromaHigh, __m256i lumaLow,
                                                        __m256i lumaHigh, __m256i keep) {
    const __m256i bytes = _mm256_packus_epi16(_mm256_srai_epi16(_mm256_add_epi16(chromaLow, lumaLow), kPrecision),
                                              _mm256_srai_epi16(_mm256_add_epi16(chromaHigh, lumaHigh), kPrecision));
    if constexpr (!Darken) return bytes;
    const __m256i zero = _mm256_setzero_si256();
    return _mm256_packus_epi16(_mm256_mulhi_epu16(_mm256_unpacklo_epi8(zero, bytes), keep),
                               _mm256_mulhi_epu16(_mm256_unpackhi_epi8(zero, bytes), keep));
}

// The row pairs' first `wide` columns (a multiple of 32) in the wide way, 32 at a time. The 256-bit operations
// work in two 128-bit halves: with the chroma of 16 pixels widened across both, each half's low and high
// unpacks pair up pixels 0-7 with 16-23 and 8-15 with 24-31, the same for luma and chroma, and the halves come
// back in order as they are stored.
template <bool Darken>
MEMORY_GAME_AVX2 void WideAvx2(const Factors& f, const std::uint8_t* const y[2], const std::uint8_t* u,
                               const std::uint8_t* v, std::uint32_t* const out[2], int wide, std::uint8_t keep) {
    const __m256i zero = _mm256_setzero_si256(), half = _mm256_set1_epi16(128);
    const __m256i shift = _mm256_set1_epi16(static_cast<short>(f.yShift)),
                  yf = _mm256_set1_epi16(static_cast<short>(f.y));
    const __m256i vr = _mm256_set1_epi16(static_cast<short>(f.vr)), ug = _mm256_set1_epi16(static_cast<short>(f.ug)),
                  vg = _mm256_set1_epi16(static_cast<short>(f.vg)), ub = _mm256_set1_epi16(static_cast<short>(f.ub));
    const __m256i factor = _mm256_set1_epi16(keep);
    const __m256i alpha = _mm256_set1_epi8(static_cast<char>(Darken ? 255 * keep >> 8 : 255));
    for (int x = 0; x < wide; x += 32) {
        const __m256i cb =
            _mm256_sub_epi16(_mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(u + x / 2))), half);
        const __m256i cr =
            _mm256_sub_epi16(_mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(v + x / 2))), half);
        const __m256i r = _mm256_mullo_epi16(cr, vr), b = _mm256_mullo_epi16(cb, ub),
                      g = _mm256_add_epi16(_mm256_mullo_epi16(cb, ug), _mm256_mullo_epi16(cr, vg));
        const __m256i rLow = _mm256_unpacklo_epi16(r, r), rHigh = _mm256_unpackhi_epi16(r, r);
        const __m256i gLow = _mm256_unpacklo_epi16(g, g), gHigh = _mm256_unpackhi_epi16(g, g);
        const __m256i bLow = _mm256_unpacklo_epi16(b, b), bHigh = _mm256_unpackhi_epi16(b, b);
        for (int row = 0; row < 2; ++row) {
            const __m256i luma = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(y[row] + x));
            const __m256i lumaLow = _mm256_mullo_epi16(_mm256_sub_epi16(_mm256_unpacklo_epi8(luma, zero), shift), yf);
            const __m256i lumaHigh = _mm256_mullo_epi16(_mm256_sub_epi16(_mm256_unpackhi_epi8(luma, zero), shift), yf);
            const __m256i red = ChannelAvx2<Darken>(rLow, rHigh, lumaLow, lumaHigh, factor);
            const __m256i green = ChannelAvx2<Darken>(gLow, gHigh, lumaLow, lumaHigh, factor);
            const __m256i blue = ChannelAvx2<Darken>(bLow, bHigh, lumaLow, lumaHigh, factor);
            const __m256i bgLow = _mm256_unpacklo_epi8(blue, green), bgHigh = _mm256_unpackhi_epi8(blue, green);
            const __m256i raLow = _mm256_unpacklo_epi8(red, alpha), raHigh = _mm256_unpackhi_epi8(red, alpha);
            const __m256i p0 = _mm256_unpacklo_epi16(bgLow, raLow), p1 = _mm256_unpackhi_epi16(bgLow, raLow);
            const __m256i p2 = _mm256_unpacklo_epi16(bgHigh, raHigh), p3 = _mm256_unpackhi_epi16(bgHigh, raHigh);
            auto* to = reinterpret_cast<__m256i*>(out[row] + x);
            _mm256_storeu_si256(to, _mm256_permute2x128_si256(p0, p1, 0x20));
            _mm256_storeu_si256(to + 1, _mm256_permute2x128_si256(p2, p3, 0x20));
            _mm256_storeu_si256(to + 2, _mm256_permute2x128_si256(p0, p1, 0x31));
            _mm256_storeu_si256(to + 3, _mm256_permute2x128_si256(p2, p3, 0x31));
        }
    }
}

#endif

#endif

// Converts the whole picture: the wide way through `Wide` where SDL takes it, the rest narrow.
template <bool Darken, typename WideRows>
void ConvertWith(const VideoPicture& picture, void* pixels, int pitch, std::uint8_t keep, int wide, WideRows wideRows) {
    const Factors& f = FactorsOf(picture.matrix);
#ifdef MEMORY_GAME_YUV_SSE2
    const Lanes lanes = LanesSse2<Darken>(f, keep);
#endif
    auto plane = [&](int index, int row) {
        return picture.planes[index] + static_cast<std::ptrdiff_t>(row) * picture.pitches[index];
    };
    auto rgb = [&](int row) {
        return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) +
                                                static_cast<std::ptrdiff_t>(row) * pitch);
    };
    auto narrow = [&](const std::uint8_t* const y[2], int rows, const std::uint8_t* u, const std::uint8_t* v,
                      std::uint32_t* const out[2], int from) {
#ifdef MEMORY_GAME_YUV_SSE2
        NarrowSse2<Darken>(lanes, y, rows, u, v, out, from, picture.width);
#else
        for (int row = 0; row < rows; ++row) NarrowRow<Darken>(f, y[row], u, v, out[row], from, picture.width, keep);
#endif
    };
    for (int top = 0; top + 1 < picture.height; top += 2) {
        const std::uint8_t *u = plane(1, top / 2), *v = plane(2, top / 2);
        const std::uint8_t* const y[2] = {plane(0, top), plane(0, top + 1)};
        std::uint32_t* const out[2] = {rgb(top), rgb(top + 1)};
        if (wide > 0) wideRows(f, y, u, v, out, wide, keep);
        narrow(y, 2, u, v, out, wide);
    }
    // The last row of an odd height, all of it the narrow way.
    if (picture.height % 2 != 0) {
        const int last = picture.height - 1;
        const std::uint8_t* const y[2] = {plane(0, last), plane(0, last)};
        std::uint32_t* const out[2] = {rgb(last), rgb(last)};
        narrow(y, 1, plane(1, last / 2), plane(2, last / 2), out, 0);
    }
}

template <bool Darken>
void Convert(const VideoPicture& picture, void* pixels, int pitch, std::uint8_t keep, bool sse2Only) {
#ifdef MEMORY_GAME_YUV_SSE2
    const int wide = picture.width / kWideColumns * kWideColumns;
#ifdef MEMORY_GAME_YUV_AVX2
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2 && !sse2Only) return ConvertWith<Darken>(picture, pixels, pitch, keep, wide, &WideAvx2<Darken>);
#endif
    ConvertWith<Darken>(picture, pixels, pitch, keep, wide, &WideSse2<Darken>);
#else
    (void)sse2Only;
    ConvertWith<Darken>(picture, pixels, pitch, keep, 0, [](auto&&...) {});
#endif
}

}  // namespace

void ConvertYuvToXrgb(const VideoPicture& picture, void* pixels, int pitch, std::uint8_t keep, bool sse2Only) {
    if (keep == 255)
        Convert<false>(picture, pixels, pitch, keep, sse2Only);
    else
        Convert<true>(picture, pixels, pitch, keep, sse2Only);
}

}  // namespace platform
