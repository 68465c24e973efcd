// Writing a simulated game as a recording, with the game's own script writer.
#include "tools/balance/Recording.h"

#include <cstdlib>

#include "app/Script.h"

namespace balance {

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr std::uint64_t kSplash = 510;  // frames until the menu takes a tap (the splash and its fade)
constexpr std::uint64_t kDeal = 60;     // frames for the dealt cards to fade in
constexpr std::uint64_t kTurn = 120;    // frames for a turn to resolve: comparison, turn back or fade, refill
constexpr std::uint64_t kEnd = 120;     // frames for the end panel to open

}  // namespace

std::string StartSettings(const Level& level) {
    if (level.name.rfind("pool_", 0) == 0)
        return "{\"CurrentLevel\":19,\"SettingsLevel\":" + std::to_string(std::atoi(level.name.c_str() + 5)) + "}";
    return "{\"CurrentLevel\":" + std::to_string(std::atoi(level.name.c_str() + 6)) + "}";
}

void WriteRecording(std::ostream& out, const Level& level, const Game& game, std::uint64_t seed) {
    app::WriteRecordingHeader(out, "--seed " + std::to_string(seed), StartSettings(level));
    app::WriteWait(out, kSplash, kFrame);
    out << "tap Canvas/Menu/Play\n";
    for (std::size_t i = 0; i < game.taps.size(); ++i) {
        app::WriteWait(out, i == 0 ? kDeal : i % 2 == 1 ? 0 : kTurn, kFrame);
        out << "tap-card " << game.taps[i] << "\n";
    }
    app::WriteWait(out, kEnd, kFrame);
}

}  // namespace balance
