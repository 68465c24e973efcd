// Matches of free play, two players and the computer on the board's rules: pairs of two faces matched by their
// pair, turns and scores, and the computer's strengths over many simulated games.
#include <gtest/gtest.h>

#include <cstdio>
#include <utility>
#include <vector>

#include "core/modes/Match.h"
#include "core/modes/MemoryPlayer.h"

namespace {

// The cards of `pair` on the board, in card order.
std::vector<BoardRules::Card> CardsOf(const Match& match, int pair) {
    std::vector<BoardRules::Card> cards;
    for (BoardRules::Card card : match.Rules().ActiveCards())
        if (match.PairAt(card) == pair) cards.push_back(card);
    return cards;
}

TEST(MatchTest, TwoDifferentFacesOfAPairMatchAndEqualFacesOfTwoPairsDoNot) {
    // 8 cards from a set of 4 pairs, dealt in order: faces 0 1 2 3 4 5 6 7, pairs 0 0 1 1 2 2 3 3.
    Match match(8, 4, 1, nullptr);
    EXPECT_EQ(match.Rules().FaceOf(0), 0);
    EXPECT_EQ(match.Rules().FaceOf(1), 1);
    match.Click(0);
    match.Click(1);
    EXPECT_TRUE(match.Resolve().match);
    match.Click(2);
    match.Click(4);
    EXPECT_FALSE(match.Resolve().match);
    // A set smaller than the board repeats its pairs: any two cards of one pair match.
    Match repeated(8, 2, 1, nullptr);
    EXPECT_EQ(CardsOf(repeated, 0), (std::vector<BoardRules::Card>{0, 1, 4, 5}));
    repeated.Click(0);
    repeated.Click(5);
    EXPECT_TRUE(repeated.Resolve().match);
}

TEST(MatchTest, AFoundPairScoresAndKeepsTheTurnAMissPassesItOn) {
    Match match(6, 3, 2, nullptr);  // pairs at (0,1) (2,3) (4,5)
    struct Step {
        int first, second, player, scores0, scores1;
        bool match;
    } steps[] = {
        {0, 2, 0, 0, 0, false},  // a miss: the turn goes to player 2
        {0, 1, 1, 0, 1, true},   // player 2 finds a pair and plays again
        {2, 4, 1, 0, 1, false},
        {2, 3, 0, 1, 1, true},
    };
    for (const Step& s : steps) {
        ASSERT_EQ(match.CurrentPlayer(), s.player);
        match.Click(s.first);
        match.Click(s.second);
        const Match::Resolved r = match.Resolve();
        EXPECT_EQ(r.match, s.match);
        EXPECT_EQ(r.player, s.player);
        EXPECT_EQ(match.Score(0), s.scores0);
        EXPECT_EQ(match.Score(1), s.scores1);
        EXPECT_FALSE(r.over);
        EXPECT_EQ(match.Winner(), Match::kNoWinner);
    }
    EXPECT_EQ(match.CurrentPlayer(), 0);
    match.Click(4);
    match.Click(5);
    EXPECT_TRUE(match.Resolve().over);
    EXPECT_EQ(match.Winner(), 0);
    EXPECT_EQ(match.Moves(), 5);
    EXPECT_EQ(match.Turns(), 3);
    // Nothing takes a click once it is over.
    EXPECT_FALSE(match.CanClick(0));
}

TEST(MatchTest, EvenScoresAreADraw) {
    Match match(8, 4, 2, nullptr);  // pairs at (0,1) (2,3) (4,5) (6,7)
    for (auto [first, second] : {std::pair{0, 1}, {2, 3}, {4, 6}, {4, 5}, {6, 7}}) {
        match.Click(first);
        match.Click(second);
        match.Resolve();
    }
    ASSERT_TRUE(match.Over());
    EXPECT_EQ(match.Score(0), 2);
    EXPECT_EQ(match.Score(1), 2);
    EXPECT_EQ(match.Winner(), Match::kNoWinner);
}

// A whole game between two memory players on one board; both see every card turned up.
Match PlayOut(MemoryPlayer& a, MemoryPlayer& b, int cards, std::uint64_t seed) {
    FisherYatesShuffleAlgorithm shuffle(seed);
    Match match(cards, cards / 2, 2, &shuffle);
    MemoryPlayer* players[] = {&a, &b};
    for (int guard = 0; !match.Over() && guard < 10000; ++guard) {
        MemoryPlayer& mover = *players[match.CurrentPlayer()];
        mover.BeginTurn();
        const BoardRules::Card first = mover.PickFirst(match);
        match.Click(first);
        for (MemoryPlayer* p : players) p->Saw(first, match.PairAt(first));
        const BoardRules::Card second = mover.PickSecond(match, first);
        match.Click(second);
        for (MemoryPlayer* p : players) p->Saw(second, match.PairAt(second));
        if (match.Resolve().match)
            for (MemoryPlayer* p : players) p->Found(first, second);
    }
    return match;
}

// Games of `stronger` against `weaker` on 24 cards, each starting half of them.
struct Series {
    int strongerWins = 0, weakerPairs = 0, weakerBlank = 0;  // blank: games where the weaker found nothing
};
Series Play(int stronger, int weaker, int games) {
    Series series;
    for (int game = 0; game < games; ++game) {
        MemoryPlayer strong(MemoryPlayer::ComputerStrength(stronger), 1000u + game);
        MemoryPlayer weak(MemoryPlayer::ComputerStrength(weaker), 5000u + game);
        const bool strongFirst = game % 2 == 0;
        const Match match = strongFirst ? PlayOut(strong, weak, 24, game) : PlayOut(weak, strong, 24, game);
        EXPECT_TRUE(match.Over());
        const int strongPlayer = strongFirst ? 0 : 1;
        if (match.Winner() == strongPlayer) ++series.strongerWins;
        const int pairs = match.Score(1 - strongPlayer);
        series.weakerPairs += pairs;
        if (pairs == 0) ++series.weakerBlank;
    }
    return series;
}

TEST(MatchTest, TheHardComputerBeatsTheEasyOneAndTheEasyOneStillFindsPairs) {
    const int games = 1000;
    const Series series = Play(2, 0, games);
    std::printf("hard wins %d of %d; easy found %d pairs, none in %d games\n", series.strongerWins, games,
                series.weakerPairs, series.weakerBlank);
    EXPECT_GT(series.strongerWins, games * 8 / 10);
    EXPECT_GT(series.weakerPairs, games);  // more than a pair a game on average
    EXPECT_LT(series.weakerBlank, games / 2);
    // Each strength beats the one below more often than not.
    EXPECT_GT(Play(1, 0, 400).strongerWins, 200);
    EXPECT_GT(Play(2, 1, 400).strongerWins, 200);
}

TEST(MatchTest, StrengthsRememberMoreAndForgetLessAsTheyRise) {
    const MemoryPlayer::Strength easy = MemoryPlayer::ComputerStrength(0), medium = MemoryPlayer::ComputerStrength(1),
                                 hard = MemoryPlayer::ComputerStrength(2);
    EXPECT_LT(easy.remembered, medium.remembered);
    EXPECT_LT(medium.remembered, hard.remembered);
    EXPECT_GT(easy.forget, medium.forget);
    EXPECT_GT(medium.forget, hard.forget);
    // A player that remembers nothing still plays a legal game to the end.
    MemoryPlayer none({0, 0}, 1), other({0, 0}, 2);
    EXPECT_TRUE(PlayOut(none, other, 12, 3).Over());
}

}  // namespace
