// Stars from moves left and the stored best of each level.
#include "core/BestStars.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "core/IgnoredValues.h"

namespace best_stars {

namespace {
// Key, LevelOfKey and Read all rely on this one spelling; changing it leaves bests already on a
// device unread.
constexpr std::string_view kPrefix = "BestStars.";
}  // namespace

int LevelOfKey(const std::string& key) {
    if (key.compare(0, kPrefix.size(), kPrefix) != 0) return 0;
    const char* first = key.data() + kPrefix.size();
    const char* last = key.data() + key.size();
    int level = 0;
    auto [end, ec] = std::from_chars(first, last, level);
    // Comparing with Key(level) turns away spellings that parse but are never written:
    // "BestStars.07" gives 7, yet Key(7) is "BestStars.7", so two keys cannot claim one level.
    if (first == last || ec != std::errc() || end != last || level < 1 || Key(level) != key) return 0;
    return level;
}

int ForMovesLeft(int movesLeft, int budget, int twoStarsPercent, int threeStarsPercent) {
    // Cross-multiplied in 64 bits, so nothing is rounded and large counts do not overflow: 5 left
    // of 12 at 40 percent is 500 >= 480, two stars.
    const std::int64_t left = std::int64_t{movesLeft} * 100;
    const std::int64_t whole = std::max(budget, 1);
    if (left >= whole * threeStarsPercent) return 3;
    if (left >= whole * twoStarsPercent) return 2;
    return 1;
}

std::string Key(int level) { return std::string(kPrefix) + std::to_string(level); }

std::map<int, int> Read(const engine::Settings& settings, int reachedLevel, bool report) {
    std::map<int, int> best;
    IgnoredValues ignored("Best stars ignored (not 0 to 3, or a level not played yet)");
    for (const auto& [key, value] : settings.Values()) {
        if (key.compare(0, kPrefix.size(), kPrefix) != 0) continue;
        const int level = LevelOfKey(key);
        // A malformed key arrives as level 0 and is reported with the others.
        if (level >= 1 && level <= reachedLevel && value >= 0 && value <= kMaxStars) {
            best[level] = value;
            continue;
        }
        ignored.Add(key, value);
    }
    if (report) ignored.Report();
    return best;
}

void Store(engine::Settings& settings, int level, int stars) {
    const std::string key = Key(level);
    const int stored = settings.GetInt(key, 0);
    // Without the range check a stored 9 would outrank every real result and never be replaced.
    const bool valid = settings.HasKey(key) && stored >= 0 && stored <= kMaxStars;
    if (!valid || stars > stored) settings.SetInt(key, stars);
}

}  // namespace best_stars
