// The stars a won level earns from the moves it left, and the best of each level on the device.
#pragma once

#include <map>
#include <string>

#include "engine/Settings.h"

namespace best_stars {

constexpr int kMaxStars = 3;

// One star for every win; two when the moves left are at least `twoStarsPercent` of the level's budget, three
// from `threeStarsPercent` (thresholds of the scene). A budget below 1 counts as 1.
int ForMovesLeft(int movesLeft, int budget, int twoStarsPercent, int threeStarsPercent);

// The stored key of a level's best: "BestStars.7".
std::string Key(int level);
// The level a key names ("BestStars.7": 7), or 0 for a key that names none.
int LevelOfKey(const std::string& key);

// The best stars by level. A value outside 0 to 3, or one of a level beyond `reachedLevel` (never played),
// is left out; with `report` one information line names every such key.
std::map<int, int> Read(const engine::Settings& settings, int reachedLevel, bool report);

// Stores `stars` for `level` when it beats the stored best (a bad stored value counts as none).
void Store(engine::Settings& settings, int level, int stars);

}  // namespace best_stars
