// Counting the games of each way to play, reading the counts back, and keeping the higher of two copies.
#include "core/Records.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/IgnoredValues.h"

namespace records {

namespace {

// Keeps a played and a won count for each mode in the settings. Game lets a begun game reach
// GameEnded at most once; GameEnded reads both counts through the range check in Count, raises
// them and writes them together. CountRules ranks two copies of a stored count by the same upper
// limit. The mode's number indexes these names, so they must stay in the order of RecordedMode,
// and changing one would leave its saved counts under the old key.
constexpr std::array<std::string_view, kRecordedModes> kModeNames{"Levels", "FreePlay", "TwoPlayers", "Computer",
                                                                  "Daily"};
constexpr std::string_view kPlayed = "Played.";
constexpr std::string_view kWon = "Won.";

std::string Key(std::string_view prefix, RecordedMode mode) {
    return std::string(prefix).append(kModeNames[static_cast<std::size_t>(mode)]);
}

// The stored value of `key` if it lies within 0 to `limit`; 0 when none is stored; else 0, added to `ignored`.
int Count(const engine::Settings& settings, const std::string& key, int limit, IgnoredValues& ignored) {
    if (!settings.HasKey(key)) return 0;
    const int value = settings.GetInt(key);
    if (value >= 0 && value <= limit) return value;
    ignored.Add(key, value);
    return 0;
}

bool IsCountKey(const std::string& key) {
    for (std::string_view prefix : {kPlayed, kWon}) {
        if (key.compare(0, prefix.size(), prefix) != 0) continue;
        // What follows the prefix must be a whole mode name: "Played.Daily" matches,
        // "Played.Daily2" does not.
        const std::string_view mode = std::string_view(key).substr(prefix.size());
        return std::find(kModeNames.begin(), kModeNames.end(), mode) != kModeNames.end();
    }
    return false;
}

class CountRules final : public engine::ProgressRules {
public:
    // Played and won are compared apart, yet won cannot overtake played if it did in neither copy:
    // 10 played with 4 won and 8 with 6 merge to 10 and 6.
    std::string GroupOf(const std::string& key) const override { return IsCountKey(key) ? key : std::string(); }
    bool Further(const std::string& group, const engine::SettingsValues& a,
                 const engine::SettingsValues& b) const override {
        return Usable(a, group) > Usable(b, group);
    }

private:
    // -1 for no count stored, or one that cannot be used.
    static int Usable(const engine::SettingsValues& values, const std::string& key) {
        const auto it = values.find(key);
        // A stored 0 still ranks above a missing or unusable count.
        return it == values.end() || it->second < 0 || it->second > kMaxCount ? -1 : it->second;
    }
};

}  // namespace

std::string PlayedKey(RecordedMode mode) { return Key(kPlayed, mode); }
std::string WonKey(RecordedMode mode) { return Key(kWon, mode); }

Counts Read(const engine::Settings& settings, RecordedMode mode, IgnoredValues& ignored) {
    Counts counts;
    counts.played = Count(settings, PlayedKey(mode), kMaxCount, ignored);
    // The limit is the played count just accepted, so a bad one takes the wins with it: -5 played
    // and 3 won read as 0 and 0.
    counts.won = Count(settings, WonKey(mode), counts.played, ignored);
    return counts;
}

void GameEnded(engine::Settings& settings, RecordedMode mode, bool won) {
    IgnoredValues ignored(kIgnoredWhy);
    const Counts counts = Read(settings, mode, ignored);
    ignored.Report();
    // A win raises both counts, so won stays within played, also when played stands still at
    // kMaxCount.
    settings.SetInts({{PlayedKey(mode), std::min(counts.played + 1, kMaxCount)},
                      {WonKey(mode), std::min(counts.won + (won ? 1 : 0), kMaxCount)}});
}

void Game::Ended(engine::Settings& settings, bool won) {
    if (!_open) return;
    // Closed before counting, so a later Left or second Ended does nothing until the next Begin.
    _open = false;
    GameEnded(settings, _mode, won);
}

void Game::Left(engine::Settings& settings, int movesMade) {
    if (!_open) return;
    _open = false;
    if (movesMade > 0) GameEnded(settings, _mode, false);
}

Streak DailyStreak(const engine::Settings& settings, IgnoredValues& ignored) {
    Streak streak;
    streak.current = Count(settings, "DailyStreak", kMaxCount, ignored);
    // A stored best of 3 beside a streak of 5 is returned as 5; the settings are not changed.
    streak.best = std::max(Count(settings, "DailyBestStreak", kMaxCount, ignored), streak.current);
    return streak;
}

std::shared_ptr<const engine::ProgressRules> ProgressRules() { return std::make_shared<CountRules>(); }

}  // namespace records
