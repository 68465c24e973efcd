// A simulated player's turns on the board's rules: take a remembered pair, else turn an unknown card and then
// its remembered partner, or else a second unknown card.
#include "tools/balance/Simulator.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/Random.h"

namespace balance {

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

// What the player remembers: the face of each card it saw, the most recent last.
class Memory {
public:
    Memory(const Player& player, int cards, engine::RandomGenerator& random)
        : _player(player), _face(static_cast<std::size_t>(cards), BoardRules::kNone), _random(random) {}

    BoardRules::Face Face(BoardRules::Card card) const { return _face[static_cast<std::size_t>(card)]; }
    bool Knows(BoardRules::Card card) const { return Face(card) != BoardRules::kNone; }

    void See(BoardRules::Card card, BoardRules::Face face) {
        // Dropping the old entry first keeps each card in `_recent` once and moves a card seen
        // again to the end.
        Forget(card);
        _face[static_cast<std::size_t>(card)] = face;
        _recent.push_back(card);
        // With memory 2, seeing cards 3, 5 and 7 drops 3; with memory 0 the card just added goes
        // at once.
        if (_player.memory >= 0 && static_cast<int>(_recent.size()) > _player.memory) Forget(_recent.front());
    }
    void Forget(BoardRules::Card card) {
        auto it = std::find(_recent.begin(), _recent.end(), card);
        if (it != _recent.end()) _recent.erase(it);
        _face[static_cast<std::size_t>(card)] = BoardRules::kNone;
    }
    // The start of a turn: each remembered card may slip.
    void Fade() {
        if (_player.forget <= 0) return;
        // Runs backwards because Forget erases entry i, which shifts only later entries, already
        // tested.
        for (std::size_t i = _recent.size(); i-- > 0;)
            if (_random.NextDouble() < _player.forget) Forget(_recent[i]);
    }

private:
    const Player& _player;
    std::vector<BoardRules::Face> _face;
    std::vector<BoardRules::Card> _recent;
    engine::RandomGenerator& _random;
};

// A card in play other than `other` that the player does not remember, or any other card in play.
BoardRules::Card Unknown(const BoardRules& rules, const Memory& memory, BoardRules::Card other,
                         engine::RandomGenerator& random) {
    // Counts both groups first, so that a single draw picks evenly within the group used.
    int unknown = 0, rest = 0;
    for (BoardRules::Card card : rules.ActiveCards())
        if (card != other) ++(memory.Knows(card) ? rest : unknown);
    const bool fromUnknown = unknown > 0;
    int pick = random.Next(0, fromUnknown ? unknown : rest);
    // `pick` counts down only on cards of the chosen group, as the tests before it short-circuit:
    // a pick of 2 returns the group's third card.
    for (BoardRules::Card card : rules.ActiveCards())
        if (card != other && memory.Knows(card) != fromUnknown && pick-- == 0) return card;
    return BoardRules::kNone;
}

// A remembered card in play with `face`, other than `other`.
BoardRules::Card Partner(const BoardRules& rules, const Memory& memory, BoardRules::Face face, BoardRules::Card other) {
    for (BoardRules::Card card : rules.ActiveCards())
        if (card != other && memory.Face(card) == face) return card;
    return BoardRules::kNone;
}

}  // namespace

Game Play(const Level& level, const Player& player, std::uint64_t seed, std::optional<int> budget) {
    engine::Random::Seed(seed);
    const std::unique_ptr<IShuffleAlgorithm> shuffle = level.settings->ShuffleAlgorithm();
    engine::RandomGenerator random(seed);
    BoardRules rules(level.faces, level.settings->RefillAtFoundPercentage(), false, shuffle.get());
    if (budget) rules.SetMoves(*budget);
    rules.CreateBoardCards(level.onBoard);
    rules.ActivateCards();
    Memory memory(player, level.onBoard, random);
    // Indexed by face and reused every turn, so all entries must be back at kNone before the next
    // search.
    std::vector<BoardRules::Card> seenWith(level.settings->CardSprites().size(), BoardRules::kNone);
    Game game;
    const auto tap = [&](BoardRules::Card card) {
        rules.ClickCard(card);
        memory.See(card, rules.FaceOf(card));
        game.taps.push_back(card);
    };
    while (!rules.ActiveCards().empty() && rules.GetOutcome() == BoardRules::Outcome::Playing) {
        memory.Fade();
        // A remembered pair: the first face in play remembered twice.
        BoardRules::Card first = BoardRules::kNone, second = BoardRules::kNone;
        for (BoardRules::Card card : rules.ActiveCards()) {
            if (!memory.Knows(card)) continue;
            BoardRules::Card& seen = seenWith[static_cast<std::size_t>(memory.Face(card))];
            if (seen != BoardRules::kNone) {
                first = seen;
                second = card;
                break;
            }
            seen = card;
        }
        // Clears the marks while memory is still as the search saw it; a tap can push a card out,
        // and its face's mark would then stay for the next turn.
        for (BoardRules::Card card : rules.ActiveCards())
            if (memory.Knows(card)) seenWith[static_cast<std::size_t>(memory.Face(card))] = BoardRules::kNone;
        if (first == BoardRules::kNone) {
            first = Unknown(rules, memory, BoardRules::kNone, random);
            tap(first);
            // The face comes from the rules, not from memory, which with memory 0 has already lost
            // the first card.
            second = Partner(rules, memory, rules.FaceOf(first), first);
            if (second == BoardRules::kNone) second = Unknown(rules, memory, first, random);
        } else {
            tap(first);
        }
        tap(second);
        const bool match = rules.Matches();
        rules.ResolveTurn(match);
        ++game.turns;
        // A found pair gives up its places in memory, so no old face stays under those cards; an
        // unmatched pair stays remembered as far as the limit allows.
        if (match) {
            memory.Forget(first);
            memory.Forget(second);
        }
    }
    game.outcome = rules.GetOutcome();
    game.moves = rules.Moves();
    return game;
}

}  // namespace balance
