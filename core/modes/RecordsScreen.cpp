// Writing the records screen's labels from the stored counts, stars and bests.
#include "core/modes/RecordsScreen.h"

#include <algorithm>
#include <utility>

#include "core/BestStars.h"
#include "core/IgnoredValues.h"
#include "core/Records.h"
#include "core/modes/ModeSettings.h"
#include "core/ports/GameTexts.h"
#include "engine/Engine.h"
#include "engine/ui/Ui.h"

namespace {

// Also the colour of the level reached last, whether or not it has stars yet: ShowStars compares
// with <=.
constexpr engine::Color kPlayedLevel{0.12f, 0.12f, 0.2f, 1};
constexpr engine::Color kLevelAhead{0.6f, 0.6f, 0.65f, 1};  // a level not reached yet

// The row has kMaxStars signs whatever the count, filled ones first: 0 gives outlines only, and a
// count above the maximum gives a full row without growing it.
std::string StarsDrawn(int stars) {
    std::string drawn;
    for (int i = 0; i < best_stars::kMaxStars; ++i) drawn += i < stars ? "\u2605" : "\u2606";
    return drawn;
}

}  // namespace

std::string RecordsScreen::Text(ChaveTextos chave) const { return GameTexts::Text(GetEngine(), chave); }

// The path starts at this screen's object, as in "Levels/Counts". A missing object, or one without
// a Text, is passed over, so a scene may leave a label out.
void RecordsScreen::SetLabel(const std::string& path, const std::string& text) const {
    if (engine::GameObject* object = gameObject()->Find(path))
        if (auto* label = object->GetComponent<engine::Text>()) label->SetText(text);
}

// Reads the settings afresh on each call, so calling it again brings the labels up to date. The
// exchange yields true on the first call only: ignored values are reported once per screen object,
// not each time it is shown.
void RecordsScreen::Show() {
    const bool report = !std::exchange(_reported, true);
    ShowCounts(report);
    ShowStars();
    ShowBests(report);
}

void RecordsScreen::ShowCounts(bool report) {
    const engine::Settings& settings = GetEngine().GetSettings();
    // One collector for the five modes and the daily streak, so that whatever they ignore goes
    // into a single report at the end.
    IgnoredValues ignored(records::kIgnoredWhy);
    using records::RecordedMode;
    // The names are those of the row objects in the scene, each with a "Counts" child; renaming
    // one here or there leaves its label unwritten.
    const std::pair<const char*, RecordedMode> rows[] = {{"Levels", RecordedMode::Levels},
                                                         {"FreePlay", RecordedMode::FreePlay},
                                                         {"TwoPlayers", RecordedMode::TwoPlayers},
                                                         {"Computer", RecordedMode::Computer},
                                                         {"Daily", RecordedMode::Daily}};
    for (const auto& [row, mode] : rows) {
        const records::Counts counts = records::Read(settings, mode, ignored);
        // Two players on one screen: the wins are the first player's, the one who holds the phone.
        const ChaveTextos won =
            mode == RecordedMode::TwoPlayers ? ChaveTextos::VITORIAS_JOGADOR_1 : ChaveTextos::VITORIAS;
        SetLabel(std::string(row) + "/Counts", Text(ChaveTextos::JOGOS) + " " + std::to_string(counts.played) +
                                                   " \u00b7 " + Text(won) + " " + std::to_string(counts.won));
    }
    const records::Streak streak = records::DailyStreak(settings, ignored);
    SetLabel("Streak/Counts", std::to_string(streak.current) + " \u00b7 " + Text(ChaveTextos::RECORDE) + " " +
                                  std::to_string(streak.best));
    if (report) ignored.Report();
}

void RecordsScreen::ShowStars() {
    // Without level settings only level 1 counts as reached.
    const int reached = _levelSettings ? _levelSettings->GetCurrentLevel() : 1;
    const std::map<int, int> best = best_stars::Read(GetEngine().GetSettings(), reached, false);
    // The totals run over every level that has a best, including those past the grid's
    // kGridLevels, so they can exceed what the cells add up to.
    int total = 0, threeStars = 0;
    for (const auto& [level, stars] : best) {
        total += stars;
        if (stars == best_stars::kMaxStars) ++threeStars;
    }
    SetLabel("StarsTitle", Text(ChaveTextos::ESTRELAS) + " " + std::to_string(total) + " \u00b7 " +
                               Text(ChaveTextos::NIVEIS_TRES_ESTRELAS) + " " + std::to_string(threeStars));
    engine::GameObject* grid = gameObject()->Find("Stars");
    if (!grid) return;
    const std::vector<engine::GameObject*> cells = grid->Children();
    for (int i = 0; i < kGridLevels; ++i) {
        const int level = i + 1;
        const auto it = best.find(level);
        // Stored before the check for a cell, because Speak reads the stars from here and not from
        // the drawn text. A level without a best is stored as 0.
        _stars[static_cast<std::size_t>(i)] = it == best.end() ? 0 : it->second;
        if (i >= static_cast<int>(cells.size())) continue;
        engine::GameObject* number = cells[static_cast<std::size_t>(i)]->Find("Number");
        if (auto* label = number ? number->GetComponent<engine::Text>() : nullptr) {
            label->SetText(std::to_string(level));
            label->SetColor(level <= reached ? kPlayedLevel : kLevelAhead);
        }
        if (engine::GameObject* drawn = cells[static_cast<std::size_t>(i)]->Find("Stars"))
            if (auto* label = drawn->GetComponent<engine::Text>())
                label->SetText(StarsDrawn(_stars[static_cast<std::size_t>(i)]));
    }
}

// Turns the stored free play bests into lines, one per set and size, and fits them into the list's
// rows.
void RecordsScreen::ShowBests(bool report) {
    IgnoredValues ignored("Free play bests ignored (no game of that size can make them)");
    std::vector<mode_settings::SetBest> bests = mode_settings::FreePlayBests(GetEngine().GetSettings(), ignored);
    if (report) ignored.Report();
    // In the order of the sets offered, then by size; a set no longer offered is left out.
    const std::vector<CardSet> none;
    // A reference to the controller's own list, not a copy. Without a controller no set is
    // offered, so every best is dropped and the "none yet" line shows.
    const std::vector<CardSet>& sets = _modes ? _modes->Sets() : none;
    const auto place = [&](const mode_settings::SetBest& b) {
        for (std::size_t i = 0; i < sets.size(); ++i)
            if (mode_settings::SetKey(sets[i].file) == b.set) return static_cast<int>(i);
        return -1;
    };
    // Has to come before the lines are built: there the place is used as an index, and -1 would
    // fall outside the sets.
    std::erase_if(bests, [&](const mode_settings::SetBest& b) { return place(b) < 0; });
    // The set decides first, the size second: 36 cards of the first set (0, 36) come before 12
    // cards of the second (1, 12).
    std::stable_sort(bests.begin(), bests.end(), [&](const auto& a, const auto& b) {
        return std::pair(place(a), a.cards) < std::pair(place(b), b.cards);
    });
    const Idiomas language = IdiomaGuardado(GetEngine().GetSettings());
    std::vector<std::string> lines;
    lines.reserve(bests.size() + 1);
    for (const mode_settings::SetBest& b : bests) {
        lines.push_back(sets[static_cast<std::size_t>(place(b))].Name(language) + " \u00b7 " + std::to_string(b.cards) +
                        " " + Text(ChaveTextos::CARTAS) + " \u00b7 " + Text(ChaveTextos::JOGADAS) + " " +
                        std::to_string(b.best.moves) + " \u00b7 " + std::to_string(b.best.seconds) + " s");
    }
    if (lines.empty()) lines.push_back(Text(ChaveTextos::NENHUM_AINDA));
    // The last line gives way to the number left out, so one more best goes than the surplus. Were
    // kBestLines 8, 11 lines would keep 7 and the eighth would say 4 more; exactly 8 would all
    // stay.
    if (lines.size() > kBestLines) {
        const long more = static_cast<long>(lines.size()) - (kBestLines - 1);
        lines.resize(kBestLines - 1);
        lines.push_back(GameTexts::Text(GetEngine(), ChaveTextos::E_MAIS, more));
    }
    engine::GameObject* list = gameObject()->Find("Bests");
    if (!list) return;
    const std::vector<engine::GameObject*> rows = list->Children();
    // Rows past the last line are emptied, or they would keep the text of an earlier Show.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (auto* label = rows[i]->GetComponent<engine::Text>()) label->SetText(i < lines.size() ? lines[i] : "");
}

// Gives a grid cell a spoken name from the stars that the last ShowStars stored, so it follows the
// screen and not later changes in the settings.
void RecordsScreen::Speak(engine::AccessibleNode& node) const {
    engine::GameObject* grid = gameObject()->Find("Stars");
    if (!grid || !node.object || node.object->Parent() != grid) return;  // only the grid's levels
    const std::vector<engine::GameObject*> cells = grid->Children();
    const auto at = std::find(cells.begin(), cells.end(), node.object);
    const auto index = static_cast<std::size_t>(at - cells.begin());
    // A cell beyond the stored levels keeps the name it came with.
    if (index >= _stars.size()) return;
    const int stars = _stars[index];
    engine::Engine& engine = GetEngine();
    const std::string count = stars == 0   ? GameTexts::Text(engine, ChaveTextos::SEM_ESTRELAS)
                              : stars == 1 ? GameTexts::Text(engine, ChaveTextos::UMA_ESTRELA)
                                           : GameTexts::Text(engine, ChaveTextos::ESTRELAS_N, stars);
    // The index counts from 0 and levels from 1: the cell at index 4 is spoken as level 5.
    node.name = GameTexts::Text(engine, ChaveTextos::NIVEL_NUMERO, static_cast<long>(index) + 1) + ": " + count;
}
