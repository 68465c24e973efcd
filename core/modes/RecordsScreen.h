// The records screen: games played and won in each way to play, the daily streak, the best stars of the first
// levels, and free play's bests, as stored.
#pragma once

#include <array>

#include "core/LevelSettings.h"
#include "core/modes/ModesController.h"
#include "engine/Component.h"
#include "engine/Reflection.h"
#include "engine/ui/Accessible.h"

// On the screen's object (Canvas/Records, beside the HowToPlay that opens it from the menu and closes it with
// Back or the cancel key): every time it shows it writes its labels from the stored settings. Stored values it
// cannot use read as none, named in one information line a kind the first time it shows. A screen reader hears
// each level of the stars grid as "Level 3: 2 stars".
class RecordsScreen : public engine::Component, public engine::Speaks {
public:
    template <class C>
    static void Describe(engine::TypeBuilder<C>& t) {
        t.Field("_levelSettings", &RecordsScreen::_levelSettings).Field("_modes", &RecordsScreen::_modes);
        t.State("stars", [](const RecordsScreen& s) { return engine::Json(s._stars); });
    }

    static constexpr int kGridLevels = 18;  // the fixed levels, before the pool
    static constexpr int kBestLines = 6;    // free-play bests shown; the last says how many more there are

    void Speak(engine::AccessibleNode& node) const override;

protected:
    void OnEnable() override { Show(); }

private:
    void Show();
    void ShowCounts(bool report);
    void ShowStars();
    void ShowBests(bool report);
    std::string Text(ChaveTextos chave) const;
    void SetLabel(const std::string& path, const std::string& text) const;

    engine::Ref<LevelSettings> _levelSettings;  // the level reached: the grid's levels beyond it are not played
    engine::Ref<ModesController> _modes;        // the card sets' names
    std::array<int, kGridLevels> _stars{};      // the grid's best stars, for the screen reader
    bool _reported = false;                     // unusable stored values named already
};
