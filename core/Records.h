// Games played and won in each way to play, counted as each game ends and kept under keys of their own, and
// the daily streak the records screen shows beside them.
#pragma once

#include <memory>
#include <string>

#include "engine/Settings.h"

class IgnoredValues;

namespace records {

// The ways to play the records count, each under its own keys.
enum class RecordedMode { Levels, FreePlay, TwoPlayers, Computer, Daily };
constexpr int kRecordedModes = 5;

// More than a game a minute, day and night, for two years: a stored count beyond it is no count of this game.
constexpr int kMaxCount = 1000000;

// How the records' stored values that cannot be used are named in the log.
constexpr const char* kIgnoredWhy = "Records ignored (below 0, above 1000000, or more games won than played)";

std::string PlayedKey(RecordedMode mode);  // "Played.Levels", "Played.FreePlay", ... "Played.Daily"
std::string WonKey(RecordedMode mode);     // "Won.Levels", ...

struct Counts {
    int played = 0;
    int won = 0;
};
// The stored counts of `mode`: a count outside 0 to kMaxCount, or more games won than played, reads as 0 and
// is added to `ignored`.
Counts Read(const engine::Settings& settings, RecordedMode mode, IgnoredValues& ignored);

// One game of `mode` played, and won when `won`: both counts in one write. A stored count that cannot be
// used is named in one information line and counted from 0. The levels game and the modes call it through
// Game; the daily game calls it as it ends: records::GameEnded(settings, RecordedMode::Daily, won).
void GameEnded(engine::Settings& settings, RecordedMode mode, bool won);

// One game from its deal to its end, counted once: won or lost as it ends, or as played, not won, when it is
// left (restarted, or for the menu) after at least one move. A game left before its first move counts nothing.
class Game {
public:
    void Begin(RecordedMode mode) {
        _mode = mode;
        _open = true;
    }
    void Ended(engine::Settings& settings, bool won);
    void Left(engine::Settings& settings, int movesMade);

private:
    RecordedMode _mode = RecordedMode::Levels;
    bool _open = false;  // begun and not counted yet
};

// The daily game's streak of days, "DailyStreak", and its best, "DailyBestStreak" (0 when not stored): a value
// outside 0 to kMaxCount reads as 0 and is added to `ignored`. The best is at least the streak.
struct Streak {
    int current = 0;
    int best = 0;
};
Streak DailyStreak(const engine::Settings& settings, IgnoredValues& ignored);

// The counts for the store's merge of two games' writes: each key is a group of its own and the higher count
// is kept (counts only grow; one that cannot be used counts as none).
std::shared_ptr<const engine::ProgressRules> ProgressRules();

}  // namespace records
