// The game's progress keys and which of two copies of each is further.
#include "core/StoredProgress.h"

#include "core/BestStars.h"

namespace core {

namespace {

constexpr const char* kLevelGroup = "CurrentLevel";

class StoredProgress final : public engine::ProgressRules {
public:
    std::string GroupOf(const std::string& key) const override {
        if (key == "CurrentLevel" || key == "SettingsLevel") return kLevelGroup;  // the level and its pool entry
        return best_stars::LevelOfKey(key) > 0 ? key : std::string();
    }

    bool Further(const std::string& group, const engine::SettingsValues& a,
                 const engine::SettingsValues& b) const override {
        if (group == kLevelGroup) return Level(a) > Level(b);
        return Stars(a, group) > Stars(b, group);
    }

private:
    static int Level(const engine::SettingsValues& values) {
        const auto it = values.find("CurrentLevel");
        return it == values.end() ? 1 : it->second;  // the game starts a player without one at level 1
    }
    // -1 for no stars stored, or a value that is none.
    static int Stars(const engine::SettingsValues& values, const std::string& key) {
        const auto it = values.find(key);
        if (it == values.end() || it->second < 0 || it->second > best_stars::kMaxStars) return -1;
        return it->second;
    }
};

}  // namespace

std::shared_ptr<const engine::ProgressRules> StoredProgressRules() { return std::make_shared<StoredProgress>(); }

}  // namespace core
