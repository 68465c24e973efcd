// A 32-bit picture scaled down row by row as it is decoded, to the pixels SDL's linear stretch gives.
#pragma once

#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace platform {

// The size a picture of sourceW x sourceH is shrunk to so that it covers wantW x wantH: its proportions kept,
// the larger of the two scales winning, never larger than the picture itself.
struct ShrunkSize {
    int width = 0, height = 0;
};
ShrunkSize ShrinkToCover(int sourceW, int sourceH, int wantW, int wantH);

// Takes a picture's rows from the top, one at a time, and writes each row of `target` as soon as the rows it
// is made from have come, so only two source rows are ever held: a large sprite drawn small never has its
// whole picture in memory. The pixels are those SDL_SoftStretchLinear writes on an SSE2 processor (the
// desktop's), SDL's 7-bit weights, the rows' sum kept whole before the columns' (tests/sdl/RowShrinkTest.cpp
// checks it against SDL); at the same size each row is copied as it is.
class RowShrinker {
public:
    RowShrinker(int sourceW, int sourceH, SDL_Surface* target);
    // The next row of the picture, sourceW pixels of four bytes.
    void Add(const std::uint32_t* row);

private:
    struct Tap {
        int first = 0, second = 0;  // source pixels (or rows)
        int weight = 0;             // of the second, out of 128
    };
    static std::vector<Tap> Taps(int from, int to);
    void Emit(int targetRow, const std::uint32_t* top, const std::uint32_t* bottom, int weight);

    int _sourceW, _sourceH;
    SDL_Surface* _target;
    std::vector<Tap> _columns, _rows;
    std::vector<std::uint32_t> _previous, _current;
    int _added = 0;    // source rows so far
    int _nextRow = 0;  // the next target row to write
};

}  // namespace platform
