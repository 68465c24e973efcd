// The test player of the board.
#include "core/BoardPlayer.h"

#include <algorithm>

BoardPlayer::BoardPlayer(testing_support::TestEngine& engine, MemoryGameBoard& board) : _engine(engine), _board(board) {
    board.CardsTurned.Add(this, "turned", [this] { events.push_back("CardsTurned"); });
    board.AllCardsMatched.Add(this, "matched", [this] { events.push_back("AllCardsMatched"); });
    board.AllMovesUsed.Add(this, "used", [this] { events.push_back("AllMovesUsed"); });
}

bool BoardPlayer::Finished() const {
    return std::any_of(events.begin(), events.end(),
                       [](const std::string& e) { return e == "AllCardsMatched" || e == "AllMovesUsed"; });
}

void BoardPlayer::Tap(int index) {
    MemoryGameCard* card = _board.CardAt(index);
    if (!card) {
        _engine.Frame();
        return;
    }
    _engine.Tap(card->ButtonObject()->Path());
}

void BoardPlayer::Settle() {
    const int maxFrames = static_cast<int>(30 / _engine.FrameTime());
    for (int i = 0; i < maxFrames && (_board.Comparing() || _engine->Routines().Count() > 0); ++i) _engine.Frame();
}

bool BoardPlayer::TakesClicks(int index) const {
    MemoryGameCard* card = _board.CardAt(index);
    if (!card || !card->canClick || !card->CardButton()->Interactable()) return false;
    const auto& active = _board.ActiveCards();
    return std::find(active.begin(), active.end(), card) != active.end();
}

bool BoardPlayer::FindPair(bool match, int& first, int& second) const {
    for (int a = 0; a < _board.CardCount(); ++a) {
        if (!TakesClicks(a)) continue;
        for (int b = a + 1; b < _board.CardCount(); ++b) {
            if (!TakesClicks(b)) continue;
            if ((_board.CardAt(a)->FrontSprite() == _board.CardAt(b)->FrontSprite()) == match) {
                first = a;
                second = b;
                return true;
            }
        }
    }
    return false;
}

bool BoardPlayer::PlayTurn(bool match) {
    int a = 0, b = 0;
    if (!FindPair(match, a, b)) return false;
    Tap(a);
    Tap(b);
    Settle();
    return true;
}

int BoardPlayer::PlayPerfectly() {
    int turns = 0;
    while (!Finished() && PlayTurn(true)) ++turns;
    return turns;
}
