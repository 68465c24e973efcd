// The memory-game command line read into the game's options, its usage text, and the options that replay a run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"

namespace app {

// Parses argv; on a bad argument returns none and sets `error` to one clear line.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

std::string Usage();

// The options that replay a run of `options` started with `seed`: the seed first, then the frame rate, window
// size and stand-in modes that differ from the defaults.
std::string ReplayOptions(const Options& options, std::uint64_t seed);

}  // namespace app
