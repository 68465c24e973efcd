// A simulated player's turns on the board's rules: take a remembered pair, else turn an unknown card and then
// its remembered partner, or else a second unknown card.
#include "tools/balance/Simulator.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/Random.h"

namespace balance {

namespace {

// The player's own choices: a small, fast generator, since a simulated game draws for every remembered card on
// every turn. The deal still comes from the engine's generator, as in the game.
class PlayerRandom {
public:
    explicit PlayerRandom(std::uint64_t seed) : _random(seed) {}
    int Below(int count) { return static_cast<int>(_random.Below(static_cast<std::uint64_t>(count))); }
    double NextDouble() { return _random.NextDouble(); }

private:
    engine::SplitMix64 _random;
};

}  // namespace

// The level keeps a plain pointer to `settings`, which must outlive it, since Play reads the
// shuffle, the refill percentage and the sprites through it later.
Level Level::From(MemoryGameSettings& settings, std::string name) {
    Level level;
    level.name = std::move(name);
    level.settings = &settings;
    const int inGame = std::min(settings.AmountOfCardsInGame(), BoardRules::kMaxCards);
    level.faces = BoardRules::FacesInGame(inGame, BoardRules::Kinds(settings.CardSprites()));
    level.onBoard = std::min(settings.AmountOfCardsOnBoard(), BoardRules::kMaxCards);
    level.budget = settings.NumberOfMoves();
    return level;
}

std::optional<Player> Player::Parse(const std::string& text) {
    // The -1 means no limit on memory; a negative number in the text is refused below, so this
    // word is the one way to ask for it.
    if (text == "perfect") return Player{"perfect", -1, 0};
    try {
        std::size_t used = 0;
        const int memory = std::stoi(text, &used);
        double forget = 0;
        // Both parts must use up the whole text: in "6:0.05" stoi stops after 1 character, the
        // colon takes one and stod 4, which makes 6, the full length; "6:0.05x" is left with one
        // over and is refused.
        if (used < text.size()) {
            if (text[used] != ':') return std::nullopt;
            std::size_t more = 0;
            forget = std::stod(text.substr(used + 1), &more);
            if (used + 1 + more != text.size()) return std::nullopt;
        }
        // Written as a negated range so that a NaN, for which both comparisons are false, is
        // refused too.
        if (memory < 0 || !(forget >= 0 && forget <= 1)) return std::nullopt;
        return Player{text, memory, forget};
    } catch (const std::exception&) {
        // stoi and stod throw when they find no number or one out of range, so "", "abc" and "6:"
        // end here.
        return std::nullopt;
    }
}

namespace {

using Card = BoardRules::Card;
using Face = BoardRules::Face;
constexpr Card kNone = BoardRules::kNone;

// What the player remembers of the cards in play (a card is remembered only while it is in play: a found pair
// is forgotten), kept so that every choice of a turn takes a few steps whatever the board's size: the cards it
// does not remember in a pool to draw from, the remembered cards of each face in a short chain, and the faces
// remembered twice on a stack.
class Memory {
public:
    Memory(const Player& player, int cards, std::size_t faces, PlayerRandom& random)
        : _player(player), _random(random), _card(static_cast<std::size_t>(cards)), _ofFace(faces) {
        _pool.reserve(static_cast<std::size_t>(cards));
    }

    bool Knows(Card card) const { return _card[Index(card)].face != kNone; }

    // A card has come into play with a face the player has not seen.
    void Dealt(Card card) { AddToPool(card); }
    void See(Card card, Face face) {
        if (Knows(card)) return;
        RemoveFromPool(card);
        _card[Index(card)].face = face;
        _card[Index(card)].nextOfFace = _ofFace[Index(face)].first;
        _ofFace[Index(face)].first = card;
        if (++_ofFace[Index(face)].count == 2) _twice.push_back(face);
        if (Limited()) {
            _recent.push_back(card);
            if (_player.memory >= 0 && static_cast<int>(_recent.size()) > _player.memory) Forget(_recent.front());
        }
    }
    // A slip of memory: the card stays in play, unknown again.
    void Forget(Card card) {
        const Face face = _card[Index(card)].face;
        if (face == kNone) return;
        if (Limited()) _recent.erase(std::find(_recent.begin(), _recent.end(), card));
        Card* link = &_ofFace[Index(face)].first;
        while (*link != card) link = &_card[Index(*link)].nextOfFace;
        *link = _card[Index(card)].nextOfFace;
        --_ofFace[Index(face)].count;
        _card[Index(card)].face = kNone;
        AddToPool(card);
    }
    // The card's pair was found: it leaves play.
    void Found(Card card) {
        Forget(card);
        RemoveFromPool(card);
    }
    // The start of a turn: each remembered card may slip.
    void Fade() {
        if (_player.forget <= 0) return;
        for (std::size_t i = _recent.size(); i-- > 0;)
            if (_random.NextDouble() < _player.forget) Forget(_recent[i]);
    }

    // Two remembered cards of one face, or false.
    bool Pair(Card& first, Card& second) {
        while (!_twice.empty()) {
            const Face face = _twice.back();
            if (_ofFace[Index(face)].count >= 2) {
                second = _ofFace[Index(face)].first;
                first = _card[Index(second)].nextOfFace;
                return true;
            }
            _twice.pop_back();  // slipped or found since
        }
        return false;
    }
    // A remembered card of `face` other than `other`, or kNone.
    Card Partner(Face face, Card other) const {
        for (Card card = _ofFace[Index(face)].first; card != kNone; card = _card[Index(card)].nextOfFace)
            if (card != other) return card;
        return kNone;
    }
    // A card in play the player does not remember, else one it does other than `other`, drawn evenly.
    Card Unknown(const BoardRules& rules, Card other) {
        // A player that remembers nothing has `other` in the pool again: draw around its slot.
        const std::size_t skip = other == kNone ? kNotInPool : _card[Index(other)].slot;
        const std::size_t candidates = _pool.size() - (skip != kNotInPool);
        if (candidates > 0) {
            auto pick = static_cast<std::size_t>(_random.Below(static_cast<int>(candidates)));
            return _pool[pick + (pick >= skip)];
        }
        const std::size_t known = static_cast<std::size_t>(rules.CardsInPlay()) - (other != kNone);
        if (known == 0) return kNone;
        int pick = _random.Below(static_cast<int>(known));
        for (Card card : rules.ActiveCards())
            if (card != other && pick-- == 0) return card;
        return kNone;
    }

private:
    static constexpr std::size_t kNotInPool = ~std::size_t{0};
    static std::size_t Index(int value) { return static_cast<std::size_t>(value); }
    // Whether memory is short or slips: only then are the remembered cards kept in the order they were seen.
    bool Limited() const { return _player.memory >= 0 || _player.forget > 0; }

    void AddToPool(Card card) {
        _card[Index(card)].slot = _pool.size();
        _pool.push_back(card);
    }
    void RemoveFromPool(Card card) {
        const std::size_t slot = _card[Index(card)].slot;
        if (slot == kNotInPool) return;
        _pool[slot] = _pool.back();
        _card[Index(_pool[slot])].slot = slot;
        _pool.pop_back();
        _card[Index(card)].slot = kNotInPool;
    }

    const Player& _player;
    PlayerRandom& _random;
    struct CardState {
        Face face = kNone;              // the face remembered, kNone
        Card nextOfFace = kNone;        // the next remembered card of its face
        std::size_t slot = kNotInPool;  // its place in the pool
    };
    struct FaceState {
        Card first = kNone;  // the last remembered card of it
        int count = 0;       // its remembered cards
    };

    std::vector<CardState> _card;
    std::vector<FaceState> _ofFace;
    std::vector<Face> _twice;   // faces that were remembered twice, the latest last (checked when used)
    std::vector<Card> _pool;    // cards in play not remembered
    std::vector<Card> _recent;  // remembered cards, the most recent last (short or slipping memory only)
};

}  // namespace

Game Play(const Level& level, const Player& player, std::uint64_t seed, std::optional<int> budget) {
    engine::Random::Seed(seed);
    const std::unique_ptr<IShuffleAlgorithm> shuffle = level.settings->ShuffleAlgorithm();
    PlayerRandom random(seed);
    BoardRules rules(level.faces, level.settings->RefillAtFoundPercentage(), false, shuffle.get());
    if (budget) rules.SetMoves(*budget);
    rules.CreateBoardCards(level.onBoard);
    const std::size_t faces =
        level.faces.empty() ? 0
                            : static_cast<std::size_t>(*std::max_element(level.faces.begin(), level.faces.end())) + 1;
    Memory memory(player, level.onBoard, faces, random);
    for (Card card : rules.ActivateCards().dealt) memory.Dealt(card);
    Game game;
    game.taps.reserve(static_cast<std::size_t>(level.onBoard) * 4);
    const auto tap = [&](Card card) {
        rules.ClickCard(card);
        memory.See(card, rules.FaceOf(card));
        game.taps.push_back(card);
    };
    while (rules.CardsInPlay() > 0 && rules.GetOutcome() == BoardRules::Outcome::Playing) {
        memory.Fade();
        Card first = kNone, second = kNone;
        if (memory.Pair(first, second)) {
            tap(first);
        } else {
            first = memory.Unknown(rules, kNone);
            tap(first);
            second = memory.Partner(rules.FaceOf(first), first);
            if (second == kNone) second = memory.Unknown(rules, first);
        }
        tap(second);
        const bool match = rules.Matches();
        const BoardRules::Turn turn = rules.ResolveTurn(match);
        ++game.turns;
        if (match) {
            memory.Found(first);
            memory.Found(second);
        }
        for (Card card : turn.refill.dealt) memory.Dealt(card);
    }
    game.outcome = rules.GetOutcome();
    game.moves = rules.Moves();
    return game;
}

}  // namespace balance
