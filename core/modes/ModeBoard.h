// The board of free play, two players and the game against the computer: a card set's cards on the grid,
// the turns of a Match shown on them, whose turn at the top, and the computer's turns with a visible pause.
#pragma once

#include <memory>
#include <vector>

#include "core/MemoryGameCard.h"
#include "core/modes/CardSet.h"
#include "core/modes/Match.h"
#include "core/modes/MemoryPlayer.h"
#include "core/modes/ModeSettings.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/ui/Ui.h"

class ModeBoard : public engine::Component {
public:
    // Seconds the computer waits before its first card, between its two cards, and the comparison delay.
    static constexpr double kComputerThinks = 0.6, kComputerBetweenCards = 0.9, kCompareDelay = 0.8;

    template <class C>
    static void Describe(engine::TypeBuilder<C>& t) {
        t.Field("_grid", &ModeBoard::_grid)
            .Field("_cardTemplate", &ModeBoard::_cardTemplate)
            .Field("_turnLabel", &ModeBoard::_turnLabel)
            .Field("_scoreLabel", &ModeBoard::_scoreLabel);
        t.State("game", [](const ModeBoard& b) { return b.Dump(); });
    }

    // The last pair was found.
    engine::Event<> Finished;

    // Deals a new game of `mode` with `choice` from `set`, the faces' words in the stored language.
    void Begin(GameMode mode, const ModeChoice& choice, const CardSet& set);
    const Match* GetMatch() const { return _match.get(); }
    GameMode Mode() const { return _mode; }
    // Seconds from the deal to the last pair (to now while it runs).
    int Seconds() const;
    bool ComputerTurn() const { return _mode == GameMode::Computer && _match && _match->CurrentPlayer() == 1; }
    // The name of `player` in the current language.
    std::string PlayerName(int player) const;
    int CardCount() const { return static_cast<int>(_cards.size()); }
    MemoryGameCard* CardAt(int index) const;
    engine::Json Dump() const;

protected:
    void OnDisable() override;

private:
    void Clear();
    void Layout(int cards);
    void ShowFace(int index, bool up);
    void OnCardClicked(MemoryGameCard* card);
    void TurnUp(int index);
    engine::Routine Compare();
    engine::Routine ComputerPlays();
    void ShowLabels();

    engine::Ref<engine::GridLayout> _grid;
    engine::Ref<MemoryGameCard> _cardTemplate;
    engine::Ref<engine::Text> _turnLabel;   // whose turn, in the player's colour
    engine::Ref<engine::Text> _scoreLabel;  // scores, or moves and time
    GameMode _mode = GameMode::FreePlay;
    std::unique_ptr<Match> _match;
    std::unique_ptr<IShuffleAlgorithm> _shuffle;
    std::unique_ptr<MemoryPlayer> _computer;
    std::vector<CardFace> _faces;  // face f of the match is _faces[f]
    std::vector<engine::Ref<MemoryGameCard>> _cards;
    std::vector<engine::Ref<engine::Text>> _words;  // per card, the text shown on its face
    bool _busy = false;                             // a comparison waits or the computer plays: taps do nothing
    double _startTime = 0, _endTime = -1;
    engine::RoutineId _routine;
};
