// The mode screens' stored choices and free play's best results.
#include "core/modes/ModeSettings.h"

#include <algorithm>
#include <filesystem>

namespace mode_settings {

namespace {

// Turns mode choices and free play results into integer settings and back. Card count and set are
// stored per mode under a prefix, while the computer's strength has a single key. Load repairs
// whatever it reads, so its result can be used directly, given at least one set. Results are keyed
// by set and board size, so each combination has its own best.
std::string Prefix(GameMode mode) {
    switch (mode) {
        case GameMode::TwoPlayers: return "TwoPlayers";
        case GameMode::Computer: return "Computer";
        default: return "FreePlay";
    }
}

std::string BestKey(const char* what, const std::string& set, int cards) {
    return std::string("FreePlayBest") + what + "." + set + "." + std::to_string(cards);
}

}  // namespace

GameMode Mode(const engine::Settings& settings) {
    const int stored = settings.GetInt("GameMode", 0);
    // Checked before the cast, so a stored 7 reads as Levels instead of becoming a value outside
    // the enum.
    return stored >= 0 && stored <= 3 ? static_cast<GameMode>(stored) : GameMode::Levels;
}

void SetMode(engine::Settings& settings, GameMode mode) { settings.SetInt("GameMode", static_cast<int>(mode)); }

int HeldCards(int cards) {
    // The added 2 makes the remainder 0 or 1 for negative counts too: 13 gives 12, and -3 gives
    // -4, which the clamp lifts to 6.
    const int even = cards - ((cards % 2 + 2) % 2);
    return std::clamp(even, ModeChoice::kMinCards, ModeChoice::kMaxCards);
}

ModeChoice Load(const engine::Settings& settings, GameMode mode, int sets) {
    ModeChoice choice;
    const std::string prefix = Prefix(mode);
    choice.cards = HeldCards(settings.GetInt(prefix + "Cards", choice.cards));
    const int set = settings.GetInt(prefix + "Set", 0);
    // The list of sets may have shrunk since the choice was stored: place 7 of 5 sets falls back
    // to the first.
    choice.set = set >= 0 && set < sets ? set : 0;
    choice.strength = std::clamp(settings.GetInt("ComputerStrength", choice.strength), 0, 2);
    return choice;
}

void Save(engine::Settings& settings, GameMode mode, const ModeChoice& choice) {
    const std::string prefix = Prefix(mode);
    settings.SetInt(prefix + "Cards", HeldCards(choice.cards));
    settings.SetInt(prefix + "Set", choice.set);
    if (mode == GameMode::Computer) settings.SetInt("ComputerStrength", std::clamp(choice.strength, 0, 2));
}

Best FreePlayBest(const engine::Settings& settings, const std::string& set, int cards) {
    return {settings.GetInt(BestKey("Moves", set, cards), 0), settings.GetInt(BestKey("Seconds", set, cards), 0)};
}

bool RecordFreePlay(engine::Settings& settings, const std::string& set, int cards, int moves, int seconds) {
    const Best best = FreePlayBest(settings, set, cards);
    // Against a best of 10 moves in 40 seconds, 10 in 35 wins, 11 in 20 does not, and an equal
    // result is not stored.
    const bool better = best.moves <= 0 || moves < best.moves || (moves == best.moves && seconds < best.seconds);
    if (!better) return false;
    settings.SetInt(BestKey("Moves", set, cards), moves);
    settings.SetInt(BestKey("Seconds", set, cards), seconds);
    return true;
}

std::string SetKey(const std::string& file) { return std::filesystem::path(file).stem().string(); }

}  // namespace mode_settings
