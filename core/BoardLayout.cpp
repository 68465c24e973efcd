// The layout search of the board, step by step as the board's dealing describes it.
#include "core/BoardLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/Math.h"

BoardLayout BoardLayout::Search(int numberOfCards, float maxRow, float maxCol, float width, float height,
                                float spacing) {
    const float N = static_cast<float>(numberOfCards), s = spacing;
    const float A = width - width * s;
    const float B = height - height * s;
    float S = 0, c = 0, r = 0, w = 0, h = 0;
    float bestC = 0, bestR = 0, bestW = 0, bestH = 0;
    for (std::int64_t k = 1;; ++k) {
        c = std::ceil(N * maxRow / static_cast<float>(k));
        w = A / c - (A / c) * s;
        r = std::ceil(N * maxCol / c);
        h = B / r - (B / r) * s;
        const float m = std::min(w, h);
        // A candidate that is not a number (no columns or no rows) has no room either.
        if (!(m > S)) break;
        S = m;
        bestC = c, bestR = r, bestW = w, bestH = h;
    }
    const auto made = [&](float columns, float rows, float cellW, float cellH) {
        BoardLayout layout;
        layout.cellSize = S;
        layout.spacing = S * s;
        layout.maxCardsInRow = engine::ClampToInt(columns);
        layout.fixedColumns = cellW <= cellH;
        layout.count = layout.fixedColumns ? layout.maxCardsInRow : engine::ClampToInt(rows);
        return layout;
    };
    // The ending candidate's counts, unless its grid of cells of size S sticks out of the rectangle (which
    // a board wider than tall can give): then the counts of the candidate that gave S, which fit by design.
    const BoardLayout ending = made(c, r, w, h);
    if (S > 0 && !ending.Fits(numberOfCards, width, height)) return made(bestC, bestR, bestW, bestH);
    return ending;
}

bool BoardLayout::Fits(int numberOfCards, float width, float height) const {
    if (count <= 0 || numberOfCards <= 0) return true;
    // The lines the cards take: at most one a card along the fixed count.
    const auto cards = static_cast<float>(numberOfCards);
    const float fixed = std::min(static_cast<float>(count), cards), lines = std::ceil(cards / fixed);
    const float columns = fixedColumns ? fixed : lines;
    const float rows = fixedColumns ? lines : fixed;
    return columns * cellSize + (columns - 1) * spacing <= width && rows * cellSize + (rows - 1) * spacing <= height;
}

BoardLayout BoardLayout::Largest(int numberOfCards, float width, float height, float spacing) {
    BoardLayout best;
    const float s = spacing, A = width - width * s, B = height - height * s;
    for (int columns = 1; columns <= numberOfCards; ++columns) {
        const int rows = (numberOfCards + columns - 1) / columns;
        const float w = A / static_cast<float>(columns) * (1 - s), h = B / static_cast<float>(rows) * (1 - s);
        const float m = std::min(w, h);
        if (!(m > best.cellSize)) continue;
        best.cellSize = m;
        best.spacing = m * s;
        best.fixedColumns = true;
        best.count = best.maxCardsInRow = columns;
    }
    return best;
}
