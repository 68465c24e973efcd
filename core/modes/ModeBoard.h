// The board of free play, two players and the game against the computer: a card set's cards on the levels
// game's card grid, the turns of a Match shown on them with the levels game's sounds, buzzes, pop and shake,
// whose turn at the top, and the computer's turns with a visible pause.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/CardGrid.h"
#include "core/MemoryGameCard.h"
#include "core/modes/CardSet.h"
#include "core/modes/Match.h"
#include "core/modes/MemoryPlayer.h"
#include "core/modes/ModeSettings.h"
#include "core/ports/SoundEffects.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/ui/Ui.h"

// What a deal may bring besides the mode's choice: the daily game's own shuffle (none: one seeded from the
// game's generator), a budget of moves (0: none) and the title at the top in place of the mode's name.
struct DealOptions {
    std::unique_ptr<IShuffleAlgorithm> shuffle;
    int budget = 0;
    std::string title;
};

class ModeBoard : public engine::Component {
public:
    // Seconds the computer waits before its first card, between its two cards, and the comparison delay.
    static constexpr double kComputerThinks = 0.6, kComputerBetweenCards = 0.9, kCompareDelay = 0.8;
    static constexpr float kFlipSeconds = 0.4f;  // a card turning or fading
    static constexpr float kSpacing = 0.1f;      // margin of the board and gap of a cell, as with the levels
    // A face's words as a share of the card's side: alone on a framed face, or under a picture; a letter or a
    // number of one or two characters alone fills half the card.
    static constexpr float kWordsAlone = 0.26f, kWordsUnderPicture = 0.2f, kCharactersAlone = 0.5f;

    template <class C>
    static void Describe(engine::TypeBuilder<C>& t) {
        t.Field("_grid", &ModeBoard::_grid)
            .Field("_cardTemplate", &ModeBoard::_cardTemplate)
            .Field("_turnLabel", &ModeBoard::_turnLabel)
            .Field("_scoreLabel", &ModeBoard::_scoreLabel)
            .Field("_textFace", &ModeBoard::_textFace);
        t.State("game", [](const ModeBoard& b) { return b.Dump(); });
    }

    // The last pair was found.
    engine::Event<> Finished;

    // Deals a new game of `mode` with `choice` from `set`, the faces' words in the stored language.
    void Begin(GameMode mode, const ModeChoice& choice, const CardSet& set, DealOptions options = {});
    // While paused the clock stops and the computer waits before its next card.
    void SetPaused(bool paused);
    bool Paused() const { return _paused; }
    const Match* GetMatch() const { return _match.get(); }
    GameMode Mode() const { return _mode; }
    // Seconds played from the deal to the last pair (to now while it runs), pauses left out.
    int Seconds() const;
    bool ComputerTurn() const { return _mode == GameMode::Computer && _match && _match->CurrentPlayer() == 1; }
    // The name of `player` in the current language.
    std::string PlayerName(int player) const;
    // The end panel's last line for a game `player` won: "Player 2 wins!", "You win!".
    std::string WinnerLine(int player) const;
    int CardCount() const { return _cards.Count(); }
    MemoryGameCard* CardAt(int index) const { return _cards.At(index); }
    const CardGrid& Cards() const { return _cards; }
    engine::Json Dump() const;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Clear();
    void ShowWord(int index, bool shown);
    // Lays the grid out for `cards` with the largest cards its rectangle allows; the cells' side.
    float Layout(int cards);
    // After the canvas changed size (a phone turned): the cards laid out again in the board's new rectangle.
    void FitToBoard();
    // The font size of card `index`'s words on cells of `side`.
    float WordSize(int index, float side) const;
    void OnCardClicked(MemoryGameCard* card);
    void TurnUp(int index);
    void Compare();
    engine::Routine ComputerPlays();
    engine::Routine ComputerPlaysSecond(int first);
    void ComputerFirstCard();
    void ComputerSecondCard(int first);
    void ShowLabels();

    engine::Ref<engine::GridLayout> _grid;
    engine::Vec2 _laidOutSize{};  // the board's rectangle when the grid was last laid out
    engine::Ref<MemoryGameCard> _cardTemplate;
    engine::Ref<engine::Text> _turnLabel;   // whose turn, in the player's colour
    engine::Ref<engine::Text> _scoreLabel;  // scores, or moves and time
    engine::Sprite* _textFace = nullptr;    // the framed face of a card with words and no picture
    std::string _title;                     // the daily game's title at the top
    GameMode _mode = GameMode::FreePlay;
    std::unique_ptr<Match> _match;
    std::unique_ptr<IShuffleAlgorithm> _shuffle;
    std::unique_ptr<MemoryPlayer> _computer;
    engine::Ref<SoundEffects> _audio;  // taken at every deal; none plays no sound
    std::vector<CardFace> _faces;      // face f of the match is _faces[f]
    CardGrid _cards;
    std::vector<engine::Ref<engine::Text>> _words;  // per card, the text shown on its face
    bool _busy = false;                             // a comparison waits or the computer plays: taps do nothing
    bool _paused = false;
    double _startTime = 0, _endTime = -1;
    double _pausedSince = 0, _pausedSeconds = 0;  // the pause under way, and the earlier ones added up
    engine::RoutineId _routine;
    // The computer's card a pause holds back, played when the pause ends: none, its first, or (the first
    // card's index) its second. No routine waits meanwhile, so a paused game asks for no frames.
    static constexpr int kNoCardHeld = -2, kFirstCardHeld = -1;
    int _heldCard = kNoCardHeld;
};
