// The start menu's level and stars labels.
#include "core/MenuInicial.h"

#include "core/BestStars.h"
#include "core/ports/GameTexts.h"
#include "engine/Engine.h"

// Start and MostrarTextos rewrite the same two labels from the current level, mode and stored
// stars, so a repeated call replaces what is shown.
void MenuInicial::Start() { Mostrar(true); }

void MenuInicial::MostrarTextos() { Mostrar(false); }

void MenuInicial::Mostrar(bool reportBadStars) {
    const int level = _levelSettings ? _levelSettings->GetCurrentLevel() : 0;
    const bool levels = !_modes || _modes->PlaysLevels();
    if (_tmpNivel)
        _tmpNivel->SetText(levels && level >= 1 ? GameTexts::Text(GetEngine(), ChaveTextos::NIVEL, level)
                                                : GameTexts::Text(GetEngine(), ChaveTextos::JOGAR));
    // The sum starts again at each refresh, and is filled even in a mode without levels, where the
    // label stays blank.
    _totalStars = 0;
    for (const auto& [played, stars] : best_stars::Read(GetEngine().GetSettings(), level, reportBadStars))
        _totalStars += stars;
    if (_tmpEstrelas) _tmpEstrelas->SetText(levels && _totalStars > 0 ? "\u2605 " + std::to_string(_totalStars) : "");
}
