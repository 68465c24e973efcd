// What the player last chose on the mode screens, and free play's best results, under stored keys of their
// own; the levels game's keys are never read or written here.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/modes/Match.h"
#include "engine/Settings.h"

class IgnoredValues;

// One mode's last settings: the board size (6 to 36 cards, even), the card set (its place in the offered
// list) and, against the computer, its strength (0 easy, 1 medium, 2 hard).
struct ModeChoice {
    static constexpr int kMinCards = 6, kMaxCards = 36;
    int cards = 12;
    int set = 0;
    int strength = 1;
};

namespace mode_settings {

// "GameMode": the mode Play starts; Levels when none or an unknown value is stored.
GameMode Mode(const engine::Settings& settings);
void SetMode(engine::Settings& settings, GameMode mode);

// "<Mode>Cards", "<Mode>Set", "ComputerStrength": stored values held to their ranges; `sets` offered.
ModeChoice Load(const engine::Settings& settings, GameMode mode, int sets);
void Save(engine::Settings& settings, GameMode mode, const ModeChoice& choice);
// An even count within 6 .. 36 (odd counts round down).
int HeldCards(int cards);

// Free play's best for a set (its file's name without folder or ".json") and size: fewest moves, then least
// time. "FreePlayBestMoves.<set>.<cards>" and "FreePlayBestSeconds.<set>.<cards>"; 0 moves is none yet, and so
// is a stored best no game of that size can make (fewer moves than pairs, or beyond records::kMaxCount).
struct Best {
    int moves = 0;
    int seconds = 0;
};
Best FreePlayBest(const engine::Settings& settings, const std::string& set, int cards);
// Every stored best of a board size free play offers, in key order; one no game can make is added to
// `ignored` instead.
struct SetBest {
    std::string set;
    int cards = 0;
    Best best;
};
std::vector<SetBest> FreePlayBests(const engine::Settings& settings, IgnoredValues& ignored);
// Whether result `a` beats `b`: fewer moves, then less time; a result of 0 moves is none, beaten by any.
bool Beats(const Best& a, const Best& b);
// Free play's progress for the store's merge of two games' writes: each best's two keys are one group, and
// the better best (Beats) is kept whole.
std::shared_ptr<const engine::ProgressRules> FreePlayProgressRules();
// Stores the result if it beats the best; true when it did (the first result always does).
bool RecordFreePlay(engine::Settings& settings, const std::string& set, int cards, int moves, int seconds);
// The key part of a set's file: "cardsets/numbers.json" is "numbers".
std::string SetKey(const std::string& file);

}  // namespace mode_settings
