// The victory panel's results: moves used, the game's time and one to three stars, counted up as the panel
// opens; the level's best stars are stored.
#pragma once

#include <vector>

#include "core/Timer.h"
#include "engine/Component.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/ui/Ui.h"

// On the victory panel's object. The flow controller calls Mostrar when it opens the panel, after showing its
// object. The count only animates the labels: the panel and its button work from the first frame.
class PainelResultados : public engine::Component {
public:
    template <class C>
    static void Describe(engine::TypeBuilder<C>& t) {
        t.Field("_stars", &PainelResultados::_stars)
            .Field("_tmpJogadas", &PainelResultados::_tmpJogadas)
            .Field("_tmpTempo", &PainelResultados::_tmpTempo)
            .Field("_twoStarsPercent", &PainelResultados::_twoStarsPercent)
            .Field("_threeStarsPercent", &PainelResultados::_threeStarsPercent)
            .Field("_countSeconds", &PainelResultados::_countSeconds)
            .Field("_starOn", &PainelResultados::_starOn)
            .Field("_starOff", &PainelResultados::_starOff);
        t.State("stars", &PainelResultados::_earned)
            .State("moves", &PainelResultados::_moves)
            .State("seconds", &PainelResultados::_seconds);
    }

    // The results of a won level: `movesLeft` of its `budget`, `movesUsed` turns in `time` (paused time left
    // out by the timer). Stores the level's best stars.
    void Mostrar(int level, int movesUsed, int movesLeft, int budget, TimeSpan time);

protected:
    void Awake() override;

private:
    engine::Routine CountUp();
    void ShowCount(float t);  // t from 0 to 1: the share of the count shown

    std::vector<engine::Ref<engine::Image>> _stars;  // three, left to right
    engine::Ref<engine::Text> _tmpJogadas;
    engine::Ref<engine::Text> _tmpTempo;
    int _twoStarsPercent = 20;    // moves left, as a share of the budget, for two stars
    int _threeStarsPercent = 40;  // and for three
    float _countSeconds = 0.8f;   // the count from 0 to the results
    engine::Color _starOn{1, 0.78f, 0.15f, 1};
    engine::Color _starOff{0.55f, 0.55f, 0.6f, 0.35f};
    std::vector<engine::Vec2> _starSizes;  // the stars' own sizes, which a star grows from as it lights
    int _earned = 0, _moves = 0;
    double _seconds = 0;
    engine::RoutineId _count{};
};
