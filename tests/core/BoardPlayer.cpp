// The test player of the board.
#include "core/BoardPlayer.h"

#include <algorithm>
#include <map>

#include "engine/Random.h"

// Plays a board by choosing cards and sending taps through the engine, and logs the board's three
// events in the order they fire. The pair search and the memory player both rest on one test,
// whether a card takes clicks now. A turn is two taps and a settle, so the comparison is over
// before the next choice. Events fired before construction are missing from the log that the
// finished check reads, so create the player before the turns it should judge.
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
    // The cap turns 30 seconds into whole frames: a frame time of 0.125 s gives 240. Reaching it
    // just ends the wait, with nothing reported.
    const int maxFrames = static_cast<int>(30 / _engine.FrameTime());
    for (int i = 0; i < maxFrames && (_board.Comparing() || _engine->Routines().Count() > 0); ++i) _engine.Frame();
}

bool BoardPlayer::TakesClicks(int index) const {
    MemoryGameCard* card = _board.CardAt(index);
    if (!card || !card->canClick || !card->CardButton()->Interactable()) return false;
    // canClick and an interactable button are not enough: the card must also be in the board's
    // active list.
    const auto& active = _board.ActiveCards();
    return std::find(active.begin(), active.end(), card) != active.end();
}

bool BoardPlayer::FindPair(bool match, int& first, int& second) const {
    for (int a = 0; a < _board.CardCount(); ++a) {
        if (!TakesClicks(a)) continue;
        for (int b = a + 1; b < _board.CardCount(); ++b) {
            if (!TakesClicks(b)) continue;
            // Comparing the equality with match serves both searches: equal faces pass for true,
            // different ones for false.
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

std::vector<int> BoardPlayer::Clickable() const {
    std::vector<int> cards;
    for (int i = 0; i < _board.CardCount(); ++i)
        if (TakesClicks(i)) cards.push_back(i);
    return cards;
}

int BoardPlayer::PlayFromMemory(std::uint64_t seed) {
    engine::RandomGenerator random(seed);
    std::map<int, engine::Sprite*> seen;  // card index -> face, for cards turned and not yet found
    // Next leaves out its upper bound, so size() is a valid limit; from must not be empty.
    auto pick = [&](const std::vector<int>& from) { return from[random.Next(0, static_cast<int>(from.size()))]; };
    int turns = 0;
    while (!Finished()) {
        const std::vector<int> cards = Clickable();
        if (cards.size() < 2) break;
        int first = -1, second = -1;
        for (std::size_t i = 0; i < cards.size() && first < 0; ++i)
            for (std::size_t j = i + 1; j < cards.size() && first < 0; ++j)
                if (seen.count(cards[i]) && seen.count(cards[j]) && seen[cards[i]] == seen[cards[j]])
                    first = cards[i], second = cards[j];
        if (first < 0) {
            std::vector<int> unseen;
            for (int c : cards)
                if (!seen.count(c)) unseen.push_back(c);
            // Every clickable card is known but no two match, so a known one has to be turned
            // again.
            if (unseen.empty()) unseen = cards;
            first = pick(unseen);
            seen[first] = _board.CardAt(first)->FrontSprite();  // turned up: now known
            for (int c : cards)
                if (c != first && seen.count(c) && seen[c] == seen[first]) second = c;
            if (second < 0) {
                // Without this, the second pick could be the first card again.
                unseen.erase(std::find(unseen.begin(), unseen.end(), first));
                if (unseen.empty()) break;
                second = pick(unseen);
                seen[second] = _board.CardAt(second)->FrontSprite();
            }
        }
        const bool match = _board.CardAt(first)->FrontSprite() == _board.CardAt(second)->FrontSprite();
        Tap(first);
        Tap(second);
        Settle();
        ++turns;
        // A refill can put a new face at the same index, so the remembered face of a found card
        // would be stale.
        if (match) seen.erase(first), seen.erase(second);
    }
    return turns;
}
