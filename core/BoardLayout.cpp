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
    for (std::int64_t k = 1;; ++k) {
        c = std::ceil(N * maxRow / static_cast<float>(k));
        w = A / c - (A / c) * s;
        r = std::ceil(N * maxCol / c);
        h = B / r - (B / r) * s;
        const float m = std::min(w, h);
        // A candidate that is not a number (no columns or no rows) has no room either.
        if (!(m > S)) break;
        S = m;
    }
    BoardLayout layout;
    layout.cellSize = S;
    layout.spacing = S * s;
    layout.maxCardsInRow = engine::ClampToInt(c);
    layout.fixedColumns = w <= h;
    layout.count = layout.fixedColumns ? layout.maxCardsInRow : engine::ClampToInt(r);
    return layout;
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
