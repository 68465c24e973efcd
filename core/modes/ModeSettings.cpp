// The mode screens' stored choices and free play's best results.
#include "core/modes/ModeSettings.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "core/IgnoredValues.h"
#include "core/Records.h"

namespace mode_settings {

namespace {

// The levels and daily games have no prefix of their own and fall to the default, so a choice
// loaded or saved for them would share free play's keys.
std::string Prefix(GameMode mode) {
    switch (mode) {
        case GameMode::TwoPlayers: return "TwoPlayers";
        case GameMode::Computer: return "Computer";
        default: return "FreePlay";
    }
}

constexpr std::string_view kBest = "FreePlayBest";
constexpr std::string_view kMoves = "Moves";
constexpr std::string_view kSeconds = "Seconds";

// With "Moves", "numbers" and 12 this gives "FreePlayBestMoves.numbers.12". FreePlayBests takes
// such keys apart again, so the two must change together.
std::string BestKey(std::string_view what, const std::string& set, int cards) {
    return std::string(kBest).append(what) + "." + set + "." + std::to_string(cards);
}

// The value of a best's key named by `group` and `what`, 0 when it is missing.
int BestValue(const engine::SettingsValues& values, const std::string& group, std::string_view what) {
    // `group` must begin with kBest, as GroupOf builds it: "FreePlayBest.numbers.12" with "Moves"
    // becomes "FreePlayBestMoves.numbers.12".
    const std::string key = std::string(kBest).append(what) + group.substr(kBest.size());
    const auto it = values.find(key);
    return it == values.end() ? 0 : it->second;
}

// Whether a game of `cards` cards can end with `best`: at least a move a pair, and no count beyond reason.
bool Possible(const Best& best, int cards) {
    // A 12-card game needs at least 6 moves, so the 0 read for a missing key fails here too.
    return best.moves >= cards / 2 && best.moves <= records::kMaxCount && best.seconds >= 0 &&
           best.seconds <= records::kMaxCount;
}

}  // namespace

GameMode Mode(const engine::Settings& settings) {
    const int stored = settings.GetInt("GameMode", 0);
    // The range is checked before the cast, so a stored 7 never becomes a mode.
    return stored >= 0 && stored <= 3 ? static_cast<GameMode>(stored) : GameMode::Levels;
}

void SetMode(engine::Settings& settings, GameMode mode) { settings.SetInt("GameMode", static_cast<int>(mode)); }

int HeldCards(int cards) {
    // The remainder of a negative odd number is -1 in C++; adding 2 makes it 1, so -3 goes down to
    // -4 as 13 goes to 12. The clamp then lifts anything below 6.
    const int even = cards - ((cards % 2 + 2) % 2);
    return std::clamp(even, ModeChoice::kMinCards, ModeChoice::kMaxCards);
}

ModeChoice Load(const engine::Settings& settings, GameMode mode, int sets) {
    ModeChoice choice;
    const std::string prefix = Prefix(mode);
    choice.cards = HeldCards(settings.GetInt(prefix + "Cards", choice.cards));
    const int set = settings.GetInt(prefix + "Set", 0);
    // The list of sets may be shorter than when the place was stored; a place outside it falls
    // back to the first set.
    choice.set = set >= 0 && set < sets ? set : 0;
    choice.strength = std::clamp(settings.GetInt("ComputerStrength", choice.strength), 0, 2);
    return choice;
}

void Save(engine::Settings& settings, GameMode mode, const ModeChoice& choice) {
    const std::string prefix = Prefix(mode);
    settings.SetInt(prefix + "Cards", HeldCards(choice.cards));
    settings.SetInt(prefix + "Set", choice.set);
    // The strength's key has no mode prefix, so only the computer game writes it.
    if (mode == GameMode::Computer) settings.SetInt("ComputerStrength", std::clamp(choice.strength, 0, 2));
}

Best FreePlayBest(const engine::Settings& settings, const std::string& set, int cards) {
    const Best stored{settings.GetInt(BestKey(kMoves, set, cards), 0),
                      settings.GetInt(BestKey(kSeconds, set, cards), 0)};
    return Possible(stored, cards) ? stored : Best{};
}

std::vector<SetBest> FreePlayBests(const engine::Settings& settings, IgnoredValues& ignored) {
    const std::string prefix = std::string(kBest).append(kMoves) + ".";
    std::vector<SetBest> bests;
    for (const auto& [key, moves] : settings.Values()) {
        if (key.compare(0, prefix.size(), prefix) != 0) continue;
        // "<set>.<cards>" after the prefix; a size free play does not offer is no best of it.
        const std::size_t dot = key.rfind('.');
        // The last dot splits set from size, so a set's name may hold dots: "a.b.12" is set "a.b"
        // with 12 cards. If the only dot is the prefix's own, std::min keeps the length at 0 and
        // the set is empty.
        SetBest entry{key.substr(prefix.size(), dot - std::min(dot, prefix.size())), 0, {}};
        const char* last = key.data() + key.size();
        const auto [end, ec] = std::from_chars(key.data() + dot + 1, last, entry.cards);
        // Building the key again refuses other spellings of a size: "012" parses as 12, but
        // FreePlayBest would never look under that key.
        if (dot < prefix.size() || entry.set.empty() || ec != std::errc() || end != last ||
            entry.cards != HeldCards(entry.cards) || BestKey(kMoves, entry.set, entry.cards) != key) {
            ignored.Add(key, moves);
            continue;
        }
        const std::string secondsKey = BestKey(kSeconds, entry.set, entry.cards);
        entry.best = {moves, settings.GetInt(secondsKey, 0)};
        if (!Possible(entry.best, entry.cards)) {
            ignored.Add(key, moves);
            // A missing time reads as 0, so HasKey keeps a key that was never stored off the
            // ignored list.
            if (settings.HasKey(secondsKey)) ignored.Add(secondsKey, entry.best.seconds);
            continue;
        }
        bests.push_back(std::move(entry));
    }
    return bests;
}

bool Beats(const Best& a, const Best& b) {
    if (a.moves <= 0) return false;
    // Equal results do not beat each other: 8 moves in 40 s beats 8 in 45 s, but not another 8 in
    // 40 s.
    return b.moves <= 0 || a.moves < b.moves || (a.moves == b.moves && a.seconds < b.seconds);
}

namespace {

class FreePlayProgress final : public engine::ProgressRules {
public:
    // "FreePlayBest.<set>.<cards>" for either of a best's keys.
    std::string GroupOf(const std::string& key) const override {
        if (key.compare(0, kBest.size(), kBest) != 0) return {};
        const std::string_view rest = std::string_view(key).substr(kBest.size());
        // The dot must follow the word directly, and the size test before it keeps the index
        // within `rest`. Keys that fit neither word get an empty group.
        for (std::string_view what : {kMoves, kSeconds})
            if (rest.substr(0, what.size()) == what && rest.size() > what.size() && rest[what.size()] == '.')
                return std::string(kBest).append(rest.substr(what.size()));
        return {};
    }
    bool Further(const std::string& group, const engine::SettingsValues& a,
                 const engine::SettingsValues& b) const override {
        return Beats(BestOf(a, group), BestOf(b, group));
    }

private:
    static Best BestOf(const engine::SettingsValues& values, const std::string& group) {
        return {BestValue(values, group, kMoves), BestValue(values, group, kSeconds)};
    }
};

}  // namespace

std::shared_ptr<const engine::ProgressRules> FreePlayProgressRules() { return std::make_shared<FreePlayProgress>(); }

bool RecordFreePlay(engine::Settings& settings, const std::string& set, int cards, int moves, int seconds) {
    // An impossible stored best reads as none, so the next result with at least one move replaces
    // it.
    if (!Beats({moves, seconds}, FreePlayBest(settings, set, cards))) return false;
    // Moves and seconds describe one game, so both keys go in a single call.
    settings.SetInts({{BestKey(kMoves, set, cards), moves}, {BestKey(kSeconds, set, cards), seconds}});
    return true;
}

std::string SetKey(const std::string& file) { return std::filesystem::path(file).stem().string(); }

}  // namespace mode_settings
