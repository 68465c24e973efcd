// A player with a short memory: it remembers the last few faces it saw and forgets some between turns. The
// computer opponent plays with one, and the balance simulations can play whole games with them.
#pragma once

#include <cstdint>
#include <deque>
#include <utility>

#include "core/modes/Match.h"
#include "engine/Random.h"

class MemoryPlayer {
public:
    // How much it remembers: the last `remembered` cards seen, each forgotten with chance `forget` at the
    // start of each of its turns.
    struct Strength {
        int remembered = 0;
        double forget = 0;
    };
    // The computer's three strengths: 0 easy, 1 medium, 2 hard (another value reads as the nearest).
    static Strength ComputerStrength(int level);

    MemoryPlayer(Strength strength, std::uint64_t seed) : _strength(strength), _random(seed) {}

    // A card turned up, by any player, showing `pair`.
    void Saw(BoardRules::Card card, int pair);
    // A found pair's cards leave the board and its memory.
    void Found(BoardRules::Card first, BoardRules::Card second);
    // The start of its turn: some memories fade. Then the cards it turns, the second after the first is seen.
    void BeginTurn();
    BoardRules::Card PickFirst(const Match& match);
    BoardRules::Card PickSecond(const Match& match, BoardRules::Card first);

private:
    BoardRules::Card Remembers(const Match& match, int pair, BoardRules::Card except) const;
    BoardRules::Card Unknown(const Match& match, BoardRules::Card except);
    void Forget(BoardRules::Card card);

    Strength _strength;
    engine::RandomGenerator _random;
    std::deque<std::pair<BoardRules::Card, int>> _memory;  // (card, pair), the latest last
};
