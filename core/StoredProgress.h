// Which stored settings are the player's progress, for the store's merge of two games' writes.
#pragma once

#include <memory>

#include "engine/Settings.h"

namespace core {

// The levels game's progress: "CurrentLevel" with its "SettingsLevel" (the further level) and each
// "BestStars.N" (the more stars, a value outside 0 to 3 counting as none). Every other key of the levels game
// is a choice, which follows the latest change; the modes give their own rules (mode_settings).
std::shared_ptr<const engine::ProgressRules> StoredProgressRules();

}  // namespace core
