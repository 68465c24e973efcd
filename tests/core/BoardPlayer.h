// Plays a board in tests the way a player would, through the input path: taps card buttons, lets turns and
// fades run out, and, knowing every face, takes a pair or a mismatch on purpose.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/MemoryGameBoard.h"
#include "support/TestEngine.h"

class BoardPlayer {
public:
    BoardPlayer(testing_support::TestEngine& engine, MemoryGameBoard& board);

    // The board's events in order: "CardsTurned", "AllCardsMatched", "AllMovesUsed".
    std::vector<std::string> events;
    bool Finished() const;

    // A tap at the centre of card `index`'s button, delivered with one frame.
    void Tap(int index);
    // Frames until no comparison waits and no routine runs (at most 30 s of frame time).
    void Settle();
    // Two cards in play that take clicks and carry the same face (`match`) or different faces.
    bool FindPair(bool match, int& first, int& second) const;
    // Taps such a pair and settles; false if there is none.
    bool PlayTurn(bool match);
    // Matches pairs until the board reports its end or no pair can be taken; returns the turns played.
    int PlayPerfectly();
    // Plays like a careful player who remembers every face turned so far and nothing else: a known pair if
    // there is one; else a random unseen card, then its known partner, or else a second unseen card. Until the
    // board reports its end; returns the turns played.
    int PlayFromMemory(std::uint64_t seed);

private:
    bool TakesClicks(int index) const;
    std::vector<int> Clickable() const;

    testing_support::TestEngine& _engine;
    MemoryGameBoard& _board;
};
