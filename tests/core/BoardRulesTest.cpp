// The board's rules without a scene: thousands of seeded games of random definitions played by random clicks,
// checked for the properties every game must keep.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/BoardRules.h"
#include "core/Shuffle.h"
#include "engine/Random.h"

namespace {

using Outcome = BoardRules::Outcome;

// A random definition as the board would deal it: faces in pairs, a board of all or some cards, a refill
// percentage (sometimes past 100), a budget that may be 0 or below, found pairs sometimes free.
struct RandomGame {
    // The face of every card in the game, as FacesInGame returns it from the card count and the
    // kind list. The test counts it to know how often each face may be dealt.
    std::vector<BoardRules::Face> faces;
    int onBoard = 0, percentage = 100, budget = 0;
    bool freePairs = false;
    // Owned here and lent to the rules as a raw pointer, so the RandomGame has to outlive the
    // BoardRules built from it.
    std::unique_ptr<IShuffleAlgorithm> shuffle;
    std::string what;

    // Next leaves out its upper bound, so kinds runs from 1 to 12. Everything, the shuffle seed
    // included, is drawn from the one generator, so adding or reordering a draw changes every
    // later game.
    explicit RandomGame(engine::RandomGenerator& random) {
        const int kinds = random.Next(1, 13);
        std::vector<BoardRules::Face> list;
        list.reserve(static_cast<std::size_t>(kinds));
        // Half of the entries are their own index, the others any kind, so a list can name a kind
        // twice or miss one: three kinds may come out as 0, 0, 2.
        for (int i = 0; i < kinds; ++i) list.push_back(random.Next(0, 2) ? i : random.Next(0, kinds));
        const int cards = random.Next(0, 2) ? 2 * kinds : random.Next(0, 61);
        faces = BoardRules::FacesInGame(cards, list);
        // An odd card has no partner and is left out: 7 cards make a game of 6.
        const int inGame = cards - cards % 2;
        // Either the whole game lies on the board, or an even number from 4 to 26 capped by the
        // cards in the game. Both are even, so the board is made up of whole pairs.
        onBoard = random.Next(0, 2) ? inGame : std::min(inGame, 4 + 2 * random.Next(0, 12));
        // About one game in five gets a percentage from 101 to 399, the others 0 to 100.
        percentage = random.Next(0, 5) == 0 ? random.Next(101, 400) : random.Next(0, 101);
        budget = random.Next(-3, 60);
        freePairs = random.Next(0, 4) == 0;
        const std::uint64_t seed = random.NextSeed();
        switch (random.Next(0, 3)) {
            case 0: shuffle = std::make_unique<FisherYatesShuffleAlgorithm>(seed); break;
            case 1: shuffle = std::make_unique<KnuthShuffleAlgorithm>(seed); break;
            default: shuffle = std::make_unique<AssignedValueShuffleAlgorithm>(seed); break;
        }
        what = std::to_string(faces.size()) + " faces, " + std::to_string(onBoard) + " on board, refill at " +
               std::to_string(percentage) + " %, budget " + std::to_string(budget) + (freePairs ? ", free pairs" : "");
    }
};

std::map<BoardRules::Face, int> Count(const std::vector<BoardRules::Face>& faces) {
    std::map<BoardRules::Face, int> count;
    for (BoardRules::Face f : faces) ++count[f];
    return count;
}

TEST(BoardRules, RandomGamesEndWithinTheirBudgetDealEveryFaceOnceForeseeTheirEndAndTakeNoTurnWhileLocked) {
    // The fixed seed makes each run play the same 3000 games, so a game number in a failure trace
    // can be found again.
    engine::RandomGenerator random(20261224);
    int won = 0, lost = 0;
    for (int game = 0; game < 3000; ++game) {
        RandomGame g(random);
        SCOPED_TRACE("game " + std::to_string(game) + ": " + g.what);
        BoardRules rules(g.faces, g.percentage, g.freePairs, g.shuffle.get());
        rules.SetMoves(g.budget);
        rules.CreateBoardCards(g.onBoard);
        const std::map<BoardRules::Face, int> inGame = Count(g.faces);
        std::map<BoardRules::Face, int> dealt;
        // Indexed by card position. A position is marked when its pair is found and cleared when a
        // deal puts a face there again, so a marked position must not be clickable.
        std::vector<bool> found(static_cast<std::size_t>(g.onBoard), false);
        std::vector<BoardRules::Card> inPlay;  // dealing order, found cards taken out
        // Books both the first deal and every refill, so the face counts, the found marks and the
        // dealing order all come from the same list the rules report.
        const auto deal = [&](const BoardRules::Deal& d) {
            for (BoardRules::Card card : d.dealt) {
                ++dealt[rules.FaceOf(card)];
                found[static_cast<std::size_t>(card)] = false;
                inPlay.push_back(card);
            }
        };
        deal(rules.ActivateCards());
        // Such a game is counted neither as won nor as lost.
        if (rules.ActiveCards().empty()) continue;  // nothing to play: no faces or no cards

        int rewards = 0, turns = 0, spent = 0;
        while (rules.GetOutcome() == Outcome::Playing) {
            ASSERT_LT(turns, 10000) << "the game does not end";
            if (random.Next(0, 20) == 0) {  // a rewarded ad
                rules.AddMoves(3);
                ++rewards;
            }
            std::vector<BoardRules::Card> clickable;
            for (BoardRules::Card c = 0; c < rules.CardsOnBoard(); ++c)
                if (rules.CanClick(c)) clickable.push_back(c);
            // A turn picks two different cards, so fewer than two would leave a running game
            // stuck.
            ASSERT_GE(clickable.size(), 2u) << "a running game with no turn to take";
            for (BoardRules::Card c : clickable)
                ASSERT_FALSE(found[static_cast<std::size_t>(c)]) << "a found card in play again without a new face";
            const BoardRules::Card a =
                clickable[static_cast<std::size_t>(random.Next(0, static_cast<int>(clickable.size())))];
            ASSERT_EQ(rules.ClickCard(a), BoardRules::Click::First);
            ASSERT_EQ(rules.ClickCard(a), BoardRules::Click::Refused) << "the first card twice";
            // Taking the first card out makes the second pick a different one, which the rules
            // must accept.
            clickable.erase(std::find(clickable.begin(), clickable.end(), a));
            const BoardRules::Card b =
                clickable[static_cast<std::size_t>(random.Next(0, static_cast<int>(clickable.size())))];
            ASSERT_EQ(rules.ClickCard(b), BoardRules::Click::Second);
            for (BoardRules::Card c = 0; c < rules.CardsOnBoard(); ++c)
                ASSERT_EQ(rules.ClickCard(c), BoardRules::Click::Refused) << "a click while the comparison waits";
            // The match and the forecast are both read before ResolveTurn, while the two cards are
            // still up and the move is not yet booked.
            const bool match = rules.Matches();
            const bool canEnd = rules.ComparisonCanEnd(rules.Moves());
            const BoardRules::Turn turn = rules.ResolveTurn(match);
            if (turn.outcome != Outcome::Playing) ASSERT_TRUE(canEnd) << "an end that was not foreseen";
            // Only a used-up budget with no card left in play is foreseen as an end that does not come.
            if (canEnd && turn.outcome == Outcome::Playing)
                ASSERT_TRUE(turn.movesUsedUp && rules.ActiveCards().empty());
            ++turns;
            // Adds 1 for each turn that costs a move. Only a match in a game with free pairs adds
            // 0.
            spent += !(match && g.freePairs);
            if (match) {
                // The found pair is booked before the refill. A refill may use the same positions
                // again, and std::erase removes every equal entry, so the other order would drop
                // freshly dealt cards from the list.
                found[static_cast<std::size_t>(a)] = found[static_cast<std::size_t>(b)] = true;
                std::erase(inPlay, a);
                std::erase(inPlay, b);
            }
            if (turn.refilled) deal(turn.refill);
            ASSERT_EQ(rules.CardsInPlay(), static_cast<int>(inPlay.size()));
            // Looked at every third turn, so that some refills deal while found cards have left gaps.
            if (turns % 3 == 0) ASSERT_EQ(rules.ActiveCards(), inPlay) << "the cards in play in dealing order";
        }
        // The budget plus the rewards, less the moves spent, is the count; no game goes on past its end.
        const int allowance = g.budget + 3 * rewards;
        // With a budget of 10, one reward and 5 moves spent, the count must read 10 + 3 - 5 = 8.
        EXPECT_EQ(rules.Moves(), allowance - spent);
        // The floor of 1 is for budgets of 0 or below, where the first turn may still be played
        // before the game counts as lost.
        EXPECT_LE(spent, std::max(allowance, 1)) << "played on after the moves ran out";
        if (rules.GetOutcome() == Outcome::Won) {
            ++won;
            EXPECT_TRUE(rules.CardsInGame().empty() && rules.ActiveCards().empty());
        } else {
            ++lost;
            EXPECT_LE(rules.Moves(), 0) << "lost with moves left";
            EXPECT_FALSE(rules.ActiveCards().empty());
        }
        // At most, not exactly: a lost game can end with faces still undealt. A face that was
        // never in the game makes at() throw, which fails the test too.
        for (auto [face, count] : dealt) EXPECT_LE(count, inGame.at(face)) << "face " << face << " dealt too often";
        // Runs from -1 to CardsOnBoard(), one position past either end of the board.
        for (BoardRules::Card c = -1; c <= rules.CardsOnBoard(); ++c)
            EXPECT_EQ(rules.ClickCard(c), BoardRules::Click::Refused) << "a click after the end, or off the board";
    }
    // Guards the test itself: if the random definitions drifted to one kind of ending, the checks
    // for the other would hardly run.
    EXPECT_GT(won, 300);
    EXPECT_GT(lost, 300);
}

TEST(BoardRules, MoveCountsHoldAtTheEndsOfTheirRange) {
    struct Case {
        int budget, added;
        bool match;
        int after;
        Outcome outcome;
    };
    // INT_MIN has no lower value, so the spent move leaves it as it is. INT_MAX - 1 plus 3 stops
    // at INT_MAX and the mismatch takes one, giving INT_MAX - 1. From INT_MAX a match takes one as
    // well, since pairs are not free here.
    for (Case c :
         {Case{INT_MIN, 0, false, INT_MIN, Outcome::Lost}, Case{INT_MAX - 1, 3, false, INT_MAX - 1, Outcome::Playing},
          Case{INT_MAX, 0, true, INT_MAX - 1, Outcome::Playing}}) {
        BoardRules rules(BoardRules::FacesInGame(4, {0, 1}), 100, false, nullptr);
        rules.SetMoves(c.budget);
        rules.AddMoves(c.added);
        rules.CreateBoardCards(4);
        rules.ActivateCards();  // in order: faces 0 0 1 1
        rules.ClickCard(0);
        // With the faces lying 0 0 1 1, card 1 matches card 0 and card 2 does not.
        rules.ClickCard(c.match ? 1 : 2);
        EXPECT_EQ(rules.ResolveTurn(rules.Matches()).outcome, c.outcome) << c.budget << " + " << c.added;
        EXPECT_EQ(rules.Moves(), c.after) << c.budget << " + " << c.added;
    }
}

}  // namespace
