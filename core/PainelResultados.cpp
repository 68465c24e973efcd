// Counting up the victory panel's results and storing the best stars.
#include "core/PainelResultados.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include "core/Spoken.h"

#include "core/BestStars.h"
#include "core/Spoken.h"
#include "core/ports/GameTexts.h"
#include "engine/Engine.h"

namespace {
// Stores the stars a victory earned, then animates its results. Mostrar keeps the final values,
// CountUp advances a share t from frame to frame, and ShowCount draws the labels and stars for
// that share. ShowCount looks up _starSizes by the index of _stars, so Awake has to fill it first.
constexpr float kStarPop = 0.35f;  // a star grows by this share of its size as it lights, and settles back

// "0:45", "12:05", "1:02:03": whole seconds.
std::string Clock(double seconds) {
    // Zero, negative and NaN times read 0:00, and fractions are cut off: 59.9 gives 0:59.
    const long total = seconds > 0 ? static_cast<long>(seconds) : 0;
    char text[32];
    if (total >= 3600)
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
    else
        std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
    return text;
}
}  // namespace

void PainelResultados::Awake() {
    // An empty slot gets an entry too, which keeps both lists on the same indexes.
    for (const auto& star : _stars)
        _starSizes.push_back(star ? star->gameObject()->Transform().sizeDelta : engine::Vec2{});
}

void PainelResultados::Mostrar(int level, int movesUsed, int movesLeft, int budget, TimeSpan time) {
    _earned = best_stars::ForMovesLeft(movesLeft, budget, _twoStarsPercent, _threeStarsPercent);
    _moves = movesUsed;
    _seconds = time.count();
    if (level >= 1) best_stars::Store(GetEngine().GetSettings(), level, _earned);
    Announce(GetEngine(), Say(GetEngine(), Fala::Vitoria, _earned));
    // A count still running would go on writing the same labels, so it ends before the new one
    // starts.
    StopRoutine(_count);
    // CountUp waits a frame before it draws, so the zero state is drawn here.
    ShowCount(0);
    if (gameObject()->ActiveInHierarchy())
        _count = StartRoutine(CountUp());
    else
        ShowCount(1);
}

void PainelResultados::ShowCount(float t) {
    const auto label = [this](ChaveTextos chave) { return GameTexts::Text(GetEngine(), chave); };
    if (_tmpJogadas)
        _tmpJogadas->SetText(label(ChaveTextos::JOGADAS) + ": " +
                             std::to_string(std::lround(static_cast<float>(_moves) * t)));
    if (_tmpTempo) _tmpTempo->SetText(label(ChaveTextos::TEMPO) + ": " + Clock(_seconds * t));
    // Star k lights when the count passes (k + 1) / (stars + 1), with a short pop.
    for (std::size_t k = 0; k < _stars.size(); ++k) {
        engine::Image* star = _stars[k].Get();
        if (!star) continue;
        const bool earned = static_cast<int>(k) < _earned;
        const float lit = static_cast<float>(k + 1) / static_cast<float>(_earned + 1);
        // Runs from 0 to 1 between this star's lighting and the next. With 3 stars earned they
        // light at 0.25, 0.5 and 0.75; at t = 0.375 the first has 0.5, the peak of its pop. The
        // last one is back at rest when t reaches 1.
        const float since = earned ? (t - lit) * static_cast<float>(_earned + 1) : -1;
        star->SetColor(earned && since >= 0 ? _starOn : _starOff);
        const float grow = since >= 0 && since < 1 ? kStarPop * std::sin(std::numbers::pi_v<float> * since) : 0;
        // Growing from the stored size, not the current one, keeps the pops from adding up.
        const engine::Vec2 rest = _starSizes[k];
        star->gameObject()->Transform().sizeDelta = {rest.x * (1 + grow), rest.y * (1 + grow)};
    }
}

engine::Routine PainelResultados::CountUp() {
    for (float t = 0;;) {
        co_await engine::NextFrame();
        // A duration of zero or less ends the count on its first frame.
        t = _countSeconds > 0 ? t + static_cast<float>(GetEngine().DeltaTime()) / _countSeconds : 1;
        if (!(t < 1)) break;
        ShowCount(t);
    }
    ShowCount(1);
}
