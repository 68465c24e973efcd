// Scaling a picture down as it is read, row by row, with SDL's linear stretch's arithmetic.
#include "platform/sdl/RowShrink.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace platform {

ShrunkSize ShrinkToCover(int sourceW, int sourceH, int wantW, int wantH) {
    const double scale =
        std::min(1.0, std::max(static_cast<double>(wantW) / sourceW, static_cast<double>(wantH) / sourceH));
    return {std::max(1, static_cast<int>(std::lround(sourceW * scale))),
            std::max(1, static_cast<int>(std::lround(sourceH * scale)))};
}

namespace {

constexpr int kFracBits = 7;
constexpr int kOne = 1 << kFracBits;

}  // namespace

// SDL's positions: 16.16 fixed point, the first target pixel's centre mapped to the source rounded as pixman
// does, 7-bit weights; a target pixel left of the first source pixel's centre takes that pixel, one right of
// the last but one's takes the last.
std::vector<RowShrinker::Tap> RowShrinker::Taps(int from, int to) {
    const std::int32_t step = static_cast<std::int32_t>((static_cast<std::uint32_t>(from) << 16) / to);
    std::int32_t position = (step + 1) / 2 - (1 << 15);
    std::vector<Tap> taps(static_cast<std::size_t>(to));
    for (Tap& tap : taps) {
        if (position < 0) {
            tap = {0, std::min(1, from - 1), 0};
        } else if (static_cast<int>(static_cast<std::uint32_t>(position) >> 16) > from - 2) {
            tap = {std::max(0, from - 2), from - 1, kOne};
        } else {
            const int index = static_cast<int>(static_cast<std::uint32_t>(position) >> 16);
            tap = {index, index + 1,
                   static_cast<int>((static_cast<std::uint32_t>(position) >> (16 - kFracBits)) & (kOne - 1))};
        }
        position += step;
    }
    return taps;
}

RowShrinker::RowShrinker(int sourceW, int sourceH, SDL_Surface* target)
    : _sourceW(sourceW),
      _sourceH(sourceH),
      _target(target),
      _columns(Taps(sourceW, target->w)),
      _rows(Taps(sourceH, target->h)),
      _previous(static_cast<std::size_t>(sourceW)),
      _current(static_cast<std::size_t>(sourceW)) {}

void RowShrinker::Add(const std::uint32_t* row) {
    if (_added >= _sourceH) return;
    const int index = _added++;
    if (_target->w == _sourceW && _target->h == _sourceH) {
        std::memcpy(static_cast<Uint8*>(_target->pixels) + static_cast<std::size_t>(index) * _target->pitch, row,
                    static_cast<std::size_t>(_sourceW) * 4);
        return;
    }
    _previous.swap(_current);
    std::memcpy(_current.data(), row, static_cast<std::size_t>(_sourceW) * 4);
    // Every target row whose two source rows have now come.
    while (_nextRow < _target->h) {
        const Tap& tap = _rows[static_cast<std::size_t>(_nextRow)];
        if (tap.second > index) break;
        const std::uint32_t* top = tap.first == index ? _current.data() : _previous.data();
        const std::uint32_t* bottom = tap.second == index ? _current.data() : _previous.data();
        Emit(_nextRow++, top, bottom, tap.weight);
    }
}

// A target row: each channel the rows' weighted sum (7 bits each), then the columns', shifted down by 14, as
// SDL's SSE2 code computes it in 16-bit and 32-bit lanes.
void RowShrinker::Emit(int targetRow, const std::uint32_t* top, const std::uint32_t* bottom, int weight) {
    auto* out = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(_target->pixels) +
                                                 static_cast<std::size_t>(targetRow) * _target->pitch);
    const int topWeight = kOne - weight;
    for (int x = 0; x < _target->w; ++x) {
        const Tap& column = _columns[static_cast<std::size_t>(x)];
        const std::uint32_t a0 = top[column.first], a1 = top[column.second];
        const std::uint32_t b0 = bottom[column.first], b1 = bottom[column.second];
        const int leftWeight = kOne - column.weight;
        std::uint32_t pixel = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const int left =
                static_cast<int>((a0 >> shift) & 0xff) * topWeight + static_cast<int>((b0 >> shift) & 0xff) * weight;
            const int right =
                static_cast<int>((a1 >> shift) & 0xff) * topWeight + static_cast<int>((b1 >> shift) & 0xff) * weight;
            pixel |= static_cast<std::uint32_t>((left * leftWeight + right * column.weight) >> (2 * kFracBits))
                     << shift;
        }
        out[x] = pixel;
    }
}

}  // namespace platform
