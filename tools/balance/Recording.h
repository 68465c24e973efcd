// A simulated game written as a recording for the game itself: the same script a player's recorded game is.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "tools/balance/Simulator.h"

namespace balance {

// The stored settings that make the game start on `level` ("level_K" is level K, "pool_I" the pool's I-th
// entry at level 19), as JSON.
std::string StartSettings(const Level& level);

// Writes `game` of `level`, played with `seed`, as a recording: the seed and the start settings on its comment
// lines, the splash and Play, each turn's two taps a frame apart and time for the turn to resolve, and time for
// the end panel. Run with `memory-game --script FILE --seed SEED` on those settings, it plays the same game to
// the same end.
void WriteRecording(std::ostream& out, const Level& level, const Game& game, std::uint64_t seed);

}  // namespace balance
