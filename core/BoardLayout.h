// The board's layout search: square cells for a number of cards inside a rectangle, with the grid's fixed row
// or column count, in single precision so that a layout comes out the same on every device.
#pragma once

struct BoardLayout {
    float cellSize = 0;        // the largest smaller side found; 0 when no candidate has room
    float spacing = 0;         // cellSize times the spacing fraction
    bool fixedColumns = true;  // the ending candidate's cells were no wider than high: fixed column count
    int count = 0;             // the fixed column or row count
    int maxCardsInRow = 0;     // the ending candidate's column count

    // Candidates k = 1, 2, ...: c = ceil(N·maxRow / k) columns, r = ceil(N·maxCol / c) rows, until a candidate's
    // smaller side is not above the best so far. Counts past int's range are held at its end.
    // The ending candidate's counts are kept where its grid fits the rectangle (always on a portrait board);
    // where it would stick out, the counts of the candidate that gave the cell size are taken.
    static BoardLayout Search(int numberOfCards, float maxRow, float maxCol, float width, float height, float spacing);
    // The largest cards the rectangle allows: every column count from 1 to the number of cards, the one whose
    // cells come out largest (fewer columns on a tie), with the same margins and gaps as Search.
    static BoardLayout Largest(int numberOfCards, float width, float height, float spacing);
    // The grid of `numberOfCards` cells under this layout's constraint fits a width x height rectangle.
    bool Fits(int numberOfCards, float width, float height) const;
};
