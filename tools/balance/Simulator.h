// Simulated players on the board's own rules: a level definition dealt as the board deals it, played by a
// player who remembers the last K cards it saw and forgets with a chance per turn.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/BoardRules.h"
#include "core/MemoryGameSettings.h"

namespace balance {

// A level definition with the counts the board reads from it (capped as the board caps them).
struct Level {
    std::string name;  // the file's name without .json
    MemoryGameSettings* settings = nullptr;
    std::vector<BoardRules::Face> faces;  // the faces in dealing order
    int onBoard = 0;
    int budget = 0;

    static Level From(MemoryGameSettings& settings, std::string name);
};

// A kind of player: remembers the faces of the last `memory` cards it saw (all of them when negative), and at
// the start of every turn forgets each remembered card with chance `forget`.
struct Player {
    std::string name;
    int memory = -1;
    double forget = 0;

    // "perfect", "K" or "K:F" (K cards remembered, forgetting chance F).
    static std::optional<Player> Parse(const std::string& text);
};

// One game: the cards tapped, in order, and how it ended.
struct Game {
    std::vector<BoardRules::Card> taps;
    BoardRules::Outcome outcome = BoardRules::Outcome::Playing;  // Playing: nothing could be played
    int turns = 0;
    int moves = 0;  // the count at the end (with a budget)
};

// Plays `level` once. The deal's shuffle comes from the level's definition right after the engine's global
// generator is seeded with `seed`, as in the game started with --seed when the deal is the first draw after
// it; the player's choices draw from a generator of their own seeded with `seed`. Without a budget the game
// goes on until the board is cleared. Found pairs cost their move, as in the game scene.
Game Play(const Level& level, const Player& player, std::uint64_t seed, std::optional<int> budget);

}  // namespace balance
