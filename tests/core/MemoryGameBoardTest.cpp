// The board on a fixture scene: faces, layout, backs and the last-row shift, dealing and refills, turns and
// their moves, sounds and events, and the definitions it must survive.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/BoardPlayer.h"
#include "core/LevelSettings.h"
#include "core/MemoryGameBoard.h"
#include "core/MemoryGameSettings.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "presentation/AudioController.h"
#include "support/TestEngine.h"

using testing_support::TestEngine;
using Values = MemoryGameSettings::Values;
using Constraint = engine::GridLayout::Constraint;

namespace {

// Neighbouring string literals are joined by the compiler, so the macro has to expand to a
// literal; a variable would not compile here.
const char* const kBoardFixtures = MEMORY_GAME_TEST_FIXTURES "/../core/fixtures";

class BoardTest : public ::testing::Test {
protected:
    BoardTest() : engine(kBoardFixtures, {"scenes/board.json"}) {
        // Switched on before the scene loads, so that Effects can list the sounds from the first
        // one on.
        engine->SetRecordPlayedSounds(true);
        engine->LoadSceneNow(0);
        board = engine->Find("Canvas/Gameplay/Board")->GetComponent<MemoryGameBoard>();
        // The fixture scene has several LevelSettings. This points to the one under Canvas/Level
        // and does not follow when a test gives the board another; such a test reads
        // board->_levelSettings instead.
        moves = Levels("Canvas/Level");
        player = std::make_unique<BoardPlayer>(engine, *board);
    }

    LevelSettings* Levels(const std::string& path) { return engine->Find(path)->GetComponent<LevelSettings>(); }
    // Sprites are compared by pointer throughout these tests, which relies on the asset store
    // returning the same object for the same path.
    engine::Sprite* Face(int i) {
        return engine->Assets().Load<engine::Sprite>("sprites/face_" + std::to_string(i) + ".png");
    }
    engine::Sprite* Back(int i) {
        return engine->Assets().Load<engine::Sprite>("sprites/back_" + std::to_string(i) + ".png");
    }

    // A definition of `faces` faces used once each, all on the board, `backs` backs, layout factors 1.
    Values Faces(int faces, int backs = 1) {
        Values v;
        v.maxRow = v.maxCol = 1;
        for (int i = 0; i < faces; ++i) v.cardSprites.push_back(Face(i));
        for (int i = 0; i < backs; ++i) v.cardBacks.push_back(Back(i));
        return v;
    }
    // `faces` faces, `onBoard` cards on the board at once, refilled at `percent`.
    Values Limited(int faces, int onBoard, int percent) {
        Values v = Faces(faces);
        v.boardMode = BoardModes::LIMIT_CARDS_ON_BOARD;
        v.cardsOnBoardLimit = onBoard;
        v.refillAtFoundPercentage = percent;
        return v;
    }
    // The board receives a bare pointer, so the fixture keeps each definition until the test ends.
    // Holding them by unique_ptr keeps their addresses fixed when the vector grows.
    MemoryGameSettings* Definition(const Values& v) {
        _definitions.push_back(std::make_unique<MemoryGameSettings>(v));
        return _definitions.back().get();
    }
    // Deals `v` with a budget of `budget` moves and lets the cards fade in.
    void Deal(const Values& v, int budget = 100) {
        // The budget and the cleared flag go to whichever settings the board uses now, so a test
        // that switches them must do so before dealing. player->events is not emptied here; a test
        // that deals repeatedly clears it where it matters.
        board->SetMoves(budget);
        board->_levelSettings->SetConcluido(false);
        board->SetupGame(Definition(v));
        player->Settle();
    }
    // Call it before Deal: the cell size is worked out while dealing, from the size the board has
    // then.
    void SetGridSize(float w, float h) { engine->Find("Canvas/Gameplay/Board")->Transform().sizeDelta = {w, h}; }

    // Lists the effects recorded since the scene started, not those of the last turn. A test in
    // the middle of play compares the length before and after a tap.
    std::vector<std::string> Effects() const {
        std::vector<std::string> out;
        for (auto& p : AudioController::GetInstance()->PlayedSounds()) out.push_back(p.effect);
        return out;
    }
    // Counts over the whole board and not just the cards in play, so a found pair that stays face
    // up is included.
    int ShowingCount() const {
        int n = 0;
        for (int i = 0; i < board->CardCount(); ++i) n += board->CardAt(i)->IsShowing();
        return n;
    }
    // The faces of the cards in play, counted.
    std::map<engine::Sprite*, int> FacesInPlay() const {
        // Keyed by sprite pointer and built anew on each call; asking the returned copy for a face
        // that is not in play gives 0.
        std::map<engine::Sprite*, int> count;
        for (auto& card : board->ActiveCards()) ++count[card->FrontSprite()];
        return count;
    }
    bool Active(MemoryGameCard* card) const {
        auto& active = board->ActiveCards();
        return std::find(active.begin(), active.end(), card) != active.end();
    }

    TestEngine engine;
    MemoryGameBoard* board = nullptr;
    LevelSettings* moves = nullptr;
    std::unique_ptr<BoardPlayer> player;

private:
    std::vector<std::unique_ptr<MemoryGameSettings>> _definitions;
};

// ---------------------------------------------------------------- layout

TEST_F(BoardTest, LayoutExamplesComeOutExactly) {
    struct Case {
        int faces;
        float w, h;
        float cell, spacing;
        Constraint constraint;
        int count, maxInRow;
    };
    // All boards have room for their grids. In the first, 3 columns take 3 * 270 + 2 * 27 = 864 of
    // 1000 and 4 rows take 1161 of 1500. In the second, 5 rows take 1458 of 1500. In the third, 4
    // rows take 4 * 202.5 + 3 * 20.25 = 870.75 of 1000. In the last, 3 rows would need 1036.8 of
    // 1000, while 2 rows need 680.4.
    for (Case c : {Case{6, 1000, 1500, 270, 27, Constraint::FixedColumnCount, 3, 3},
                   Case{5, 1000, 1500, 270, 27, Constraint::FixedRowCount, 5, 2},
                   Case{5, 1000, 1000, 202.5f, 20.25f, Constraint::FixedRowCount, 4, 3},
                   // A wide board: the ending candidate's 3 rows of 324 would stick out of the 1000 units, so
                   // the 3 columns of the candidate that gave the cell are kept.
                   Case{3, 1200, 1000, 324, 32.4f, Constraint::FixedColumnCount, 3, 3}}) {
        SetGridSize(c.w, c.h);
        Deal(Faces(c.faces));
        engine::GridLayout* grid = board->Grid();
        EXPECT_EQ(grid->CellSize(), (engine::Vec2{c.cell, c.cell})) << 2 * c.faces << " cards in " << c.w << "x" << c.h;
        EXPECT_EQ(grid->Spacing(), (engine::Vec2{c.spacing, c.spacing})) << 2 * c.faces << " cards";
        EXPECT_EQ(grid->GetConstraint(), c.constraint) << 2 * c.faces << " cards";
        EXPECT_EQ(grid->ConstraintCount(), c.count) << 2 * c.faces << " cards";
        // With a fixed row count the longest row is the card count divided by the rows, rounded
        // up: 10 cards in 5 rows give 2, and 10 in 4 rows give 3.
        EXPECT_EQ(board->MaxCardsInRow(), c.maxInRow) << 2 * c.faces << " cards";
    }
}

TEST_F(BoardTest, BacksCycleAlongRowsAndEachRowStartsOneBackFurther) {
    Deal(Faces(6, 2));  // 12 cards in rows of 3
    ASSERT_EQ(board->MaxCardsInRow(), 3);
    // The back is the column plus the row, modulo the number of backs. Card 4 is in row 1, column
    // 1, so (1 + 1) % 2 = 0; card 5, one column on, gets (2 + 1) % 2 = 1.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(board->CardAt(i)->BackSprite(), Back((i % 3 + i / 3 % 2) % 2)) << "card " << i;
    EXPECT_EQ(board->CardAt(4)->BackSprite(), Back(0));
    EXPECT_EQ(board->CardAt(5)->BackSprite(), Back(1));
    // The grid fills rows from the left and from the top: card 4 sits in row 1, column 1.
    engine->UpdateLayout();
    const engine::Rect first = board->CardAt(0)->gameObject()->WorldRect();
    const engine::Rect fifth = board->CardAt(4)->gameObject()->WorldRect();
    // One step to the right or down is a cell plus a gap, 270 + 27 = 297.
    EXPECT_FLOAT_EQ(fifth.x - first.x, 270 + 27);
    EXPECT_FLOAT_EQ(fifth.y - first.y, 270 + 27);
}

TEST_F(BoardTest, APartialLastRowIsShiftedByHalfTheMissingCellsAndTakesTheNextBacks) {
    SetGridSize(1000, 1000);
    Deal(Faces(5, 3));  // 10 cards in rows of 3: the tenth alone in the last row
    for (int i = 0; i < 9; ++i) EXPECT_EQ(board->CardAt(i)->CardContent()->LocalPosition(), (engine::Vec3{})) << i;
    // One step is 202.5 + 20.25 = 222.75. Two of three cells are missing in the last row, and half
    // of two steps is 222.75, which puts the lone card in the middle column.
    EXPECT_EQ(board->CardAt(9)->CardContent()->LocalPosition(), (engine::Vec3{222.75f, 0, 0}));
    // The tenth card would take back (0 + 3 % 3) % 3 = 0 by the ordinary rule; in the shifted row
    // it takes back 1.
    EXPECT_EQ(board->CardAt(9)->BackSprite(), Back((3 + 0 + 1) % 3));
    EXPECT_EQ(board->CardAt(9)->ButtonImage()->ShownSprite(), Back(1));

    // With alignment off, the same ten cards follow the ordinary rule to the end: no shift, and
    // back 0 for the tenth.
    Values unaligned = Faces(5, 3);
    unaligned.alignLastRow = false;
    Deal(unaligned);
    EXPECT_EQ(board->CardAt(9)->CardContent()->LocalPosition(), (engine::Vec3{}));
    EXPECT_EQ(board->CardAt(9)->BackSprite(), Back((9 % 3 + 9 / 3 % 3) % 3));
}

TEST_F(BoardTest, AFullLastRowIsNotShifted) {
    Deal(Faces(6, 2));  // 12 cards in rows of 3
    // 12 cards in rows of 3 leave no cell empty, so alignment must change neither the position nor
    // the back of the last row.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(board->CardAt(i)->CardContent()->LocalPosition(), (engine::Vec3{})) << i;
        EXPECT_EQ(board->CardAt(i)->BackSprite(), Back((i % 3 + i / 3 % 2) % 2)) << i;
    }
}

// ---------------------------------------------------------------- dealing

TEST_F(BoardTest, ANewDealLeavesNoneOfTheOldCardsAndTheirClicksNoLongerReachTheBoard) {
    Deal(Faces(3));
    // These pointers outlive the cards' place on the board on purpose. They may be read only until
    // a frame runs, which is why the new deal below does not go through Deal, whose Settle runs
    // frames.
    std::vector<MemoryGameCard*> old;
    old.reserve(static_cast<std::size_t>(board->CardCount()));
    for (int i = 0; i < board->CardCount(); ++i) old.push_back(board->CardAt(i));
    board->SetupGame(Definition(Faces(2)));  // no frame: the old cards' memory is still there to look at
    EXPECT_EQ(board->CardCount(), 4);
    // The old cards must leave the grid at once and not at the next frame; otherwise the layout
    // would count 6 old and 4 new children.
    EXPECT_EQ(board->Grid()->gameObject()->ChildCount(), 4);
    for (MemoryGameCard* card : old) {
        EXPECT_FALSE(card->IsAlive());
        EXPECT_FALSE(card->Clicked.HasHandlers());
        EXPECT_FALSE(card->GoodMatch.HasHandlers());
        EXPECT_FALSE(card->BadMatch.HasHandlers());
    }
    // A count of 1 rules out both a card without a handler and one attached twice, whose tap would
    // reach the board two times.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(board->CardAt(i)->Clicked.Count(), 1) << "each handler once";
}

TEST_F(BoardTest, TheFirstDealFadesEveryCardInFaceDownWithShuffledFaces) {
    Deal(Faces(6));
    EXPECT_EQ(board->ActiveCards().size(), 12u);
    EXPECT_TRUE(board->InactiveCards().empty());
    // CardsInGame holds the faces still waiting to be dealt. With 6 faces and 12 places everything
    // is on the board, so it starts empty.
    EXPECT_TRUE(board->CardsInGame().empty());
    for (int i = 0; i < 6; ++i) EXPECT_EQ(FacesInPlay()[Face(i)], 2) << i;
    for (int i = 0; i < 12; ++i) {
        MemoryGameCard* card = board->CardAt(i);
        EXPECT_FALSE(card->IsShowing());
        EXPECT_EQ(card->ButtonImage()->GetColor().a, 1);
        EXPECT_TRUE(card->canClick);
    }
}

TEST_F(BoardTest, ALimitedBoardFirstShowsTheFirstFacesOfTheListEachTwice) {
    // 8 faces make 16 cards for 6 places: faces 0 to 2 go out as pairs, and the other 10 cards
    // wait in list order, the two of a face next to each other.
    Deal(Limited(8, 6, 100));
    EXPECT_EQ(board->CardCount(), 6);
    EXPECT_EQ(FacesInPlay(), (std::map<engine::Sprite*, int>{{Face(0), 2}, {Face(1), 2}, {Face(2), 2}}));
    std::vector<engine::Sprite*> rest;
    for (int i = 3; i < 8; ++i) rest.insert(rest.end(), {Face(i), Face(i)});
    EXPECT_EQ(board->CardsInGame(), rest);
}

TEST_F(BoardTest, ReusedFacesCycleThroughTheListAndAllCardsOfAFaceMatch) {
    Values v = Faces(2);
    // The card count is taken from amountOfCards in this mode and the faces are repeated to fill
    // it: 8 cards from 2 faces make 4 of each.
    v.cardMode = CardModes::REUSE_CARDS;
    v.amountOfCards = 8;
    Deal(v);
    EXPECT_EQ(FacesInPlay(), (std::map<engine::Sprite*, int>{{Face(0), 4}, {Face(1), 4}}));
    // Any two of the four cards with the same face match, so 8 cards still need just 4 turns.
    EXPECT_EQ(player->PlayPerfectly(), 4);
    EXPECT_EQ(player->events.back(), "AllCardsMatched");
}

// Definitions the board must survive: it deals what it can and writes one line about what is missing.
TEST_F(BoardTest, FaultyDefinitionsDealWhatTheyCanWithOneInformationLine) {
    struct Case {
        const char* what;
        Values values;
        const char* line;  // "" when nothing is wrong
        int cards, inPlay;
    };
    // Reusing cards lets the count be set without faces: 6 cards are laid out, but with nothing to
    // show on their fronts none of them comes into play.
    Values noFaces = Faces(0);
    noFaces.cardMode = CardModes::REUSE_CARDS;
    noFaces.amountOfCards = 6;
    Values noBacks = Faces(3, 0);
    Values noColumns = Faces(3);
    noColumns.maxRow = 0;
    Values noRows = Faces(3);
    noRows.maxCol = 0;
    Values none = Faces(0);
    // A single card can never be paired, so the board deals none at all, and does so without a
    // line in the log.
    Values one = Faces(1);
    one.cardMode = CardModes::REUSE_CARDS;
    one.amountOfCards = 1;
    const Case cases[] = {
        {"no faces for 6 cards", noFaces, "no face sprites for 6 cards", 6, 0},
        {"no backs", noBacks, "no back sprites", 6, 6},
        {"MaxRow 0", noColumns, "has no rows or columns", 6, 6},
        {"MaxCol 0", noRows, "has no rows or columns", 6, 6},
        {"no faces, no cards", none, "", 0, 0},
        {"one card", one, "", 0, 0},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        Deal(c.values);
        EXPECT_EQ(board->CardCount(), c.cards) << c.what;
        EXPECT_EQ(static_cast<int>(board->ActiveCards().size()), c.inPlay) << c.what;
        const auto lines = log.Messages(engine::LogLevel::Info);
        // Tests the first character, so an empty expected text means that no line may appear.
        if (*c.line) {
            ASSERT_EQ(lines.size(), 1u) << c.what;
            EXPECT_NE(lines[0].find(c.line), std::string::npos) << c.what << ": " << lines[0];
        } else {
            EXPECT_TRUE(lines.empty()) << c.what;
        }
        for (int i = 0; i < board->CardCount(); ++i) {
            MemoryGameCard* card = board->CardAt(i);
            EXPECT_NE(card->ButtonImage()->ShownSprite(), nullptr) << c.what << ": every card shows a back";
            // A card that is laid out without a face must not react to a tap, or it would start a
            // turn that cannot be matched.
            EXPECT_EQ(card->canClick, Active(card)) << c.what << ": only cards in play take clicks";
        }
    }
}

TEST_F(BoardTest, AHugeDefinitionDealsAtMostTheCapNamingItsFile) {
    engine::LogCapture log;
    // The definition comes from a file here because the log line has to name it. 2147483646 is the
    // largest even int, so any further arithmetic on the count would be close to overflowing.
    board->SetMoves(10);
    board->SetupGame(engine->Assets().Load<MemoryGameSettings>("levels/huge.json"));  // 2147483646 cards
    EXPECT_EQ(board->CardCount(), MemoryGameBoard::kMaxCards);
    EXPECT_EQ(static_cast<int>(board->ActiveCards().size()), MemoryGameBoard::kMaxCards);
    // The cards above the cap are dropped, not kept for refills, so clearing the dealt cards is
    // enough to win.
    EXPECT_TRUE(board->CardsInGame().empty());
    EXPECT_GT(board->Grid()->CellSize().x, 20) << "still a board one can read";
    const auto lines = log.Messages(engine::LogLevel::Info);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("levels/huge.json deals 2147483646 cards"), std::string::npos) << lines[0];
}

// Factors with no rows or columns fall back to MaxRow 1 and MaxCol 1 instead of keeping the last board's grid;
// a huge factor keeps the count its search gives.
TEST_F(BoardTest, LayoutFactorsWithoutRoomFallBackToAGridThatFits) {
    struct Case {
        const char* what;
        float maxRow, maxCol;
        Constraint constraint;
        int count, maxInRow;
        bool line;
    };
    SetGridSize(1000, 1500);
    // The first two fall back to factors of 1 and so give the grid of the 10-card layout example,
    // 5 rows of 2. The third keeps its factor: the row count of 2000000 is far above the 10 cards,
    // and the longest row is 5.
    for (Case c : {Case{"MaxRow 0", 0, 1, Constraint::FixedRowCount, 5, 2, true},
                   Case{"MaxCol -1", 1, -1, Constraint::FixedRowCount, 5, 2, true},
                   Case{"MaxCol 1e6", 1, 1e6f, Constraint::FixedRowCount, 2000000, 5, false}}) {
        // Leaves a grid of 3 fixed columns behind. If the next deal failed to set its own, the
        // checks below would find this one.
        Deal(Faces(6));  // 12 cards: a fixed column count of 3
        Values v = Faces(5);
        v.maxRow = c.maxRow;
        v.maxCol = c.maxCol;
        // Starts after the first deal, so only the line about the layout factors is counted.
        engine::LogCapture log;
        Deal(v);
        EXPECT_EQ(board->Grid()->GetConstraint(), c.constraint) << c.what;
        EXPECT_EQ(board->Grid()->ConstraintCount(), c.count) << c.what;
        EXPECT_EQ(board->MaxCardsInRow(), c.maxInRow) << c.what;
        EXPECT_GT(board->Grid()->CellSize().x, 0) << c.what;
        EXPECT_EQ(log.Messages(engine::LogLevel::Info).size(), c.line ? 1u : 0u) << c.what;
    }
}

TEST_F(BoardTest, WithoutASoundControllerTheBoardPlaysSilentlyAndSaysSoOnce) {
    // The controller goes before the deal, so both the deal and the turns have to cope without it;
    // the missing sounds must not hold up the game.
    engine->Destroy(engine->Find("Canvas/Audio"));
    engine::LogCapture log;
    Deal(Faces(2));
    EXPECT_EQ(log.Messages(engine::LogLevel::Info).size(), 1u);
    EXPECT_TRUE(log.Messages(engine::LogLevel::Info)[0].find("no sound controller") != std::string::npos);
    EXPECT_EQ(player->PlayPerfectly(), 2);
    EXPECT_EQ(player->events.back(), "AllCardsMatched");
}

// ---------------------------------------------------------------- turns

TEST_F(BoardTest, AMatchPlaysItsSoundsSpendsAMoveAndFadesThePairOut) {
    Deal(Faces(3), 5);
    int a = 0, b = 0;
    // Looks for two cards with the same face and puts their indices into a and b; the result says
    // whether there was such a pair, so it is checked before the indices are used.
    ASSERT_TRUE(player->FindPair(true, a, b));
    player->Tap(a);
    player->Tap(b);
    // The second tap does not decide the turn: the comparison waits until the card has turned, and
    // meanwhile the board reports that it is comparing.
    EXPECT_TRUE(board->Comparing());
    player->Settle();
    EXPECT_EQ(Effects(),
              (std::vector<std::string>{"PlayFlipCardAudioClip", "PlayFlipCardAudioClip", "PlayGoodMatchAudioClip"}));
    EXPECT_EQ(player->events, std::vector<std::string>{"CardsTurned"});
    // A found pair costs a move with these settings: 5 becomes 4, and the label follows.
    EXPECT_EQ(moves->GetNumberOfMoves(), 4);
    EXPECT_EQ(engine->Find("Canvas/Moves")->GetComponent<engine::RichText>()->GetText(), "4");
    for (int i : {a, b}) {
        MemoryGameCard* card = board->CardAt(i);
        EXPECT_FALSE(Active(card));
        EXPECT_EQ(card->ButtonImage()->GetColor().a, 0);
        EXPECT_FALSE(card->CardButton()->Interactable());
        EXPECT_TRUE(card->IsShowing()) << "found cards stay face up while they fade";
    }
    // Found cards are moved to the inactive list, where they would wait for a refill; they keep
    // their places on the board.
    EXPECT_EQ(board->InactiveCards().size(), 2u);
    EXPECT_EQ(board->FirstSelectedCard(), nullptr);
}

TEST_F(BoardTest, AMismatchPlaysItsSoundSpendsAMoveAndTurnsBothBack) {
    Deal(Faces(3), 5);
    ASSERT_TRUE(player->PlayTurn(false));
    EXPECT_EQ(Effects(),
              (std::vector<std::string>{"PlayFlipCardAudioClip", "PlayFlipCardAudioClip", "PlayBadMatchAudioClip"}));
    EXPECT_EQ(moves->GetNumberOfMoves(), 4);
    // After a mismatch nothing is left from the turn except the spent move: both cards are face
    // down, in play and open to taps again.
    EXPECT_EQ(ShowingCount(), 0);
    EXPECT_EQ(board->ActiveCards().size(), 6u);
    for (auto& card : board->ActiveCards()) EXPECT_TRUE(card->canClick);
}

TEST_F(BoardTest, ClickingTheFirstCardAgainDoesNothing) {
    Deal(Faces(3));
    player->Tap(0);
    player->Settle();
    player->Tap(0);
    player->Settle();
    EXPECT_TRUE(board->CardAt(0)->IsShowing());
    EXPECT_EQ(Effects(), std::vector<std::string>{"PlayFlipCardAudioClip"});
    // The card stays the chosen first card, so the next tap on another one completes the turn. The
    // repeated tap plays no second flip sound.
    EXPECT_EQ(board->FirstSelectedCard(), board->CardAt(0));
    EXPECT_TRUE(player->events.empty());
}

TEST_F(BoardTest, AThirdTapWhileAPairIsComparedDoesNothing) {
    Deal(Faces(3));
    int a = 0, b = 0;
    ASSERT_TRUE(player->FindPair(false, a, b));
    // Picks a card outside the pair. The pair can take at most two of the cards 2, 3 and 4, so one
    // is left: for 0 and 2 it is 3, and for 2 and 3 it is 4.
    const int third = a != 2 && b != 2 ? 2 : (a != 3 && b != 3 ? 3 : 4);
    player->Tap(a);
    player->Tap(b);
    player->Tap(third);
    EXPECT_FALSE(board->CardAt(third)->IsShowing());
    // Two flips and nothing more: the third tap is dropped at once and not kept for later, as the
    // single turn after settling confirms.
    EXPECT_EQ(Effects().size(), 2u);
    player->Settle();
    EXPECT_EQ(player->events, std::vector<std::string>{"CardsTurned"});
    EXPECT_EQ(ShowingCount(), 0);
}

TEST_F(BoardTest, TheComparisonComesWhenTheSecondTurnEnds) {
    struct Case {
        const char* levels;
        int frames;  // at 60 frames a second
    };
    for (Case c : {Case{"Canvas/Level", 24}, Case{"Canvas/Instant", 30}}) {  // 0.4 s; 0 s waits 0.5 s
        // Set before Deal, which puts the budget into the settings the board uses at that moment.
        board->_levelSettings = Levels(c.levels);
        Deal(Faces(3));
        player->events.clear();
        // Whether cards 0 and 1 match is left open. Either way one turn out of 100 moves and three
        // pairs raises CardsTurned and does not end the board.
        player->Tap(0);
        player->Tap(1);
        // Stops one frame short: at 0.4 s that is 23 of 24 frames without an event, and the next
        // frame must bring it. With a turn time of 0 the wait is 0.5 s, so 29 of 30.
        for (int i = 0; i < c.frames - 1; ++i) engine.Frame();
        EXPECT_TRUE(player->events.empty()) << c.levels;
        engine.Frame();
        EXPECT_EQ(player->events, std::vector<std::string>{"CardsTurned"}) << c.levels;
        player->Settle();
    }
}

TEST_F(BoardTest, FoundCardsFadingOutTakeNoTaps) {
    Deal(Faces(3));
    int a = 0, b = 0;
    ASSERT_TRUE(player->FindPair(true, a, b));
    player->Tap(a);
    player->Tap(b);
    // The comparison comes with frame 24, so frame 25 is the first of the fade-out.
    for (int i = 0; i < 25; ++i) engine.Frame();  // compared; the fade-out runs 0.4 s
    ASSERT_FALSE(board->CardAt(a)->CardButton()->Interactable());
    // The card must still be visible here, so that the taps below hit a card in the middle of its
    // fade and not one that is already gone.
    ASSERT_GT(board->CardAt(a)->ButtonImage()->GetColor().a, 0);
    const std::size_t sounds = Effects().size();
    player->Tap(a);
    player->Tap(b);
    EXPECT_EQ(Effects().size(), sounds);
    EXPECT_EQ(board->FirstSelectedCard(), nullptr);
}

TEST_F(BoardTest, ATapAfterANewDealStartsANewTurnWhileAnOldFirstCardWasUp) {
    Deal(Faces(3));
    // One tap leaves a turn half open: this card is remembered as the first of a pair when the
    // next deal destroys it.
    player->Tap(0);
    Deal(Faces(3));
    EXPECT_EQ(board->FirstSelectedCard(), nullptr) << "the old first card was destroyed";
    player->Tap(0);
    EXPECT_EQ(board->FirstSelectedCard(), board->CardAt(0));
    // Had the old card been remembered, this tap would count as the second of a turn, and the
    // board would now compare with a destroyed card.
    EXPECT_FALSE(board->Comparing());
}

TEST_F(BoardTest, AComparisonWaitingWhenANewBoardIsDealtIsDropped) {
    Deal(Faces(3), 5);
    player->Tap(0);
    player->Tap(1);
    ASSERT_TRUE(board->Comparing());
    Deal(Faces(3), 5);
    // One second is longer than the 0.4 s a comparison waits, so a leftover from the old board
    // would have fired by now and spent one of the 5 moves.
    engine.Advance(1);
    EXPECT_TRUE(player->events.empty()) << "no turn is counted in the new game";
    EXPECT_EQ(moves->GetNumberOfMoves(), 5);
    for (auto& card : board->ActiveCards()) EXPECT_TRUE(card->canClick);
    EXPECT_EQ(player->PlayPerfectly(), 3);
    EXPECT_EQ(player->events.back(), "AllCardsMatched");
}

// ---------------------------------------------------------------- moves and the end of a board

TEST_F(BoardTest, ABudgetOfOneEndsTheBoardAfterAMismatchWhileBothCardsTurnBack) {
    Deal(Faces(3), 1);
    engine::LogCapture log;
    int a = 0, b = 0;
    ASSERT_TRUE(player->FindPair(false, a, b));
    player->Tap(a);
    player->Tap(b);
    // Exactly the time of one turn: the comparison has just been made and the end of the board
    // raised in the same step, while the cards are only starting to turn back.
    engine.Advance(0.4);
    EXPECT_EQ(player->events, (std::vector<std::string>{"CardsTurned", "AllMovesUsed"}));
    EXPECT_FALSE(moves->GetConcluido());
    EXPECT_EQ(moves->GetNumberOfMoves(), 0);
    // The card counts as face down from the moment it begins to turn back, not when the turn is
    // finished.
    EXPECT_FALSE(board->CardAt(a)->IsShowing());
    EXPECT_FALSE(board->CardAt(b)->IsShowing());
    for (auto& card : board->ActiveCards()) EXPECT_FALSE(card->canClick);
    EXPECT_EQ(log.Messages(engine::LogLevel::Info),
              std::vector<std::string>{"Active cards 6\nCards in game 0\nCards on board 6\nInactive cards 0"});
    player->Settle();
    EXPECT_EQ(ShowingCount(), 0);
    player->Tap(0);
    EXPECT_EQ(ShowingCount(), 0) << "the board takes no more turns";
}

TEST_F(BoardTest, AMatchThatClearsTheBoardWinsEvenWithTheLastMove) {
    // Clearing the board is decided before the moves are looked at. With a budget of 1 the count
    // ends at 0, and with 0 it ends at -1; both are wins.
    for (int budget : {1, 0}) {
        player->events.clear();
        Deal(Faces(1), budget);
        EXPECT_EQ(player->PlayPerfectly(), 1);
        EXPECT_EQ(player->events, (std::vector<std::string>{"CardsTurned", "AllCardsMatched"})) << budget;
        EXPECT_TRUE(moves->GetConcluido()) << budget;
        EXPECT_EQ(moves->GetNumberOfMoves(), budget - 1);
    }
}

TEST_F(BoardTest, WhenFoundPairsAreFreeOnlyMismatchesSpendMoves) {
    board->_levelSettings = Levels("Canvas/FreePairs");
    Deal(Faces(3), 2);
    ASSERT_TRUE(player->PlayTurn(true));
    // The found pair leaves the 2 moves alone and the mismatch takes one. The two pairs found
    // afterwards are free again, so 1 is still left at the end.
    EXPECT_EQ(board->_levelSettings->GetNumberOfMoves(), 2);
    ASSERT_TRUE(player->PlayTurn(false));
    EXPECT_EQ(board->_levelSettings->GetNumberOfMoves(), 1);
    EXPECT_EQ(player->PlayPerfectly(), 2);
    EXPECT_EQ(player->events.back(), "AllCardsMatched");
    EXPECT_EQ(board->_levelSettings->GetNumberOfMoves(), 1);
}

TEST_F(BoardTest, RunningOutOfMovesWritesTheBoardsCountsInFourLines) {
    Deal(Limited(8, 10, 100), 1);  // 10 cards of 16; the first pair found leaves 8 in play and 6 to deal
    engine::LogCapture log;
    ASSERT_TRUE(player->PlayTurn(true));
    EXPECT_EQ(player->events, (std::vector<std::string>{"CardsTurned", "AllMovesUsed"}));
    // Cards on board counts the places, so it includes the found pair: 8 active and 2 inactive
    // make 10. The 6 not dealt yet are counted separately.
    EXPECT_EQ(log.Messages(engine::LogLevel::Info),
              std::vector<std::string>{"Active cards 8\nCards in game 6\nCards on board 10\nInactive cards 2"});
}

TEST_F(BoardTest, OutOfMovesIsCheckedAfterTheRefillAndCountsTheNewCards) {
    Deal(Limited(3, 4, 100), 2);  // the second pair empties the board, the refill deals the last pair
    engine::LogCapture log;
    ASSERT_TRUE(player->PlayTurn(true));
    ASSERT_TRUE(player->PlayTurn(true));
    EXPECT_EQ(player->events, (std::vector<std::string>{"CardsTurned", "CardsTurned", "AllMovesUsed"}));
    // Counted before the refill, this would read 0 active and 2 still in the game. The refill has
    // already dealt the last pair and emptied the waiting list, so it reads 2, 0, 4 and 0.
    EXPECT_EQ(log.Messages(engine::LogLevel::Info),
              std::vector<std::string>{"Active cards 2\nCards in game 0\nCards on board 4\nInactive cards 0"});
    // The new cards were fading in when the game ended, and the end of their fade must not open
    // them to taps again.
    for (auto& card : board->ActiveCards()) EXPECT_FALSE(card->canClick);
}

// No definition has been dealt at this point, so the check has to cope with a board that has no
// cards at all.
TEST_F(BoardTest, CheckBoardOnAnEmptyBoardIsFalse) { EXPECT_FALSE(board->CheckBoard()); }

// ---------------------------------------------------------------- refills

TEST_F(BoardTest, RefillThresholds) {
    struct Case {
        int faces, onBoard, percent;
        int refillAtPair;  // the pair whose finding first refills the board
    };
    // The refill comes once the found cards reach the percentage of the board. 50% of 12 is 6
    // cards, or 3 pairs; 100% is 6 pairs; 0% is met by the first pair. 30% of 10 is 3 cards: one
    // pair is 2 and not enough, two pairs are 4.
    for (Case c : {Case{12, 12, 50, 3}, Case{12, 12, 100, 6}, Case{12, 12, 0, 1}, Case{10, 10, 30, 2}}) {
        player->events.clear();
        Deal(Limited(c.faces, c.onBoard, c.percent));
        const std::size_t waiting = board->CardsInGame().size();
        for (int pair = 1; pair <= c.refillAtPair; ++pair) {
            ASSERT_TRUE(player->PlayTurn(true)) << c.percent << "% pair " << pair;
            // Dealing takes cards from the waiting ones, so a shorter list is the sign of a
            // refill. The check runs after each pair and thus also catches one that comes too
            // early.
            const bool refilled = board->CardsInGame().size() < waiting;
            EXPECT_EQ(refilled, pair == c.refillAtPair) << c.percent << "% of " << c.onBoard << ", pair " << pair;
        }
        EXPECT_TRUE(board->InactiveCards().empty()) << c.percent << "%";
        // A refill fills the places of all the cards found so far, so the board is back at its
        // full number.
        EXPECT_EQ(static_cast<int>(board->ActiveCards().size()), c.onBoard) << c.percent << "%";
        for (auto& card : board->ActiveCards()) {
            EXPECT_TRUE(card->canClick) << c.percent << "%";
            EXPECT_TRUE(card->CardButton()->Interactable()) << c.percent << "%";
            EXPECT_EQ(card->ButtonImage()->GetColor().a, 1) << c.percent << "%";
            EXPECT_FALSE(card->IsShowing()) << c.percent << "%";
        }
    }
}

TEST_F(BoardTest, ARefilledCardTakesClicksOnlyWhenItsFadeInEnds) {
    Deal(Limited(4, 4, 0));
    int a = 0, b = 0;
    ASSERT_TRUE(player->FindPair(true, a, b));
    player->Tap(a);
    player->Tap(b);
    // 24 frames are the 0.4 s until the comparison. At 0% the first pair found refills the board
    // in the same step, so both places are in play again already.
    for (int i = 0; i < 24; ++i) engine.Frame();  // compared and dealt again
    ASSERT_TRUE(Active(board->CardAt(a)));
    // Faces 0 and 1 were dealt first, so the waiting list starts with the two cards of face 2, and
    // they go to the two free places.
    EXPECT_EQ(board->CardAt(a)->FrontSprite(), Face(2));
    EXPECT_EQ(board->CardAt(b)->FrontSprite(), Face(2));
    // One frame into the fade-in the card is in play but must not take the tap; being in the
    // active list alone does not open it.
    engine.Frame();
    player->Tap(a);
    EXPECT_FALSE(board->CardAt(a)->IsShowing()) << "still fading in";
    player->Settle();
    EXPECT_EQ(board->CardAt(a)->ButtonImage()->GetColor().a, 1);
    player->Tap(a);
    EXPECT_TRUE(board->CardAt(a)->IsShowing());
}

TEST_F(BoardTest, ARefillWithFewerFacesThanWaitingCardsLeavesTheRestOutOfPlayAndCanBeCleared) {
    Deal(Limited(4, 6, 100));  // 6 cards of 8: once all 6 wait, 2 faces are left for them
    for (int pair = 0; pair < 3; ++pair) ASSERT_TRUE(player->PlayTurn(true));
    EXPECT_TRUE(board->CardsInGame().empty());
    // The refill empties the waiting list even though 2 cards cannot fill 6 places. The four cards
    // left over belong to no list of cards in play, so they do not keep the board from being
    // cleared.
    EXPECT_TRUE(board->InactiveCards().empty());
    ASSERT_EQ(board->ActiveCards().size(), 2u);
    EXPECT_EQ(FacesInPlay(), (std::map<engine::Sprite*, int>{{Face(3), 2}}));
    for (int i = 0; i < 6; ++i) {
        MemoryGameCard* card = board->CardAt(i);
        if (Active(card)) continue;
        EXPECT_EQ(card->ButtonImage()->GetColor().a, 0) << "out of play: stays hidden";
        EXPECT_FALSE(card->CardButton()->Interactable());
    }
    EXPECT_EQ(player->PlayPerfectly(), 1);
    EXPECT_EQ(player->events.back(), "AllCardsMatched");
}

TEST_F(BoardTest, ARefillOnABoardOfAllCardsFindsNoFacesAndOnlyEmptiesTheWaitingList) {
    Values v = Faces(3);
    // At 0% the first pair asks for a refill, but with all 6 cards dealt from the start there is
    // none to give. The found pair just leaves the waiting list, and 4 cards stay in play.
    v.refillAtFoundPercentage = 0;
    Deal(v);
    ASSERT_TRUE(player->PlayTurn(true));
    EXPECT_TRUE(board->InactiveCards().empty());
    EXPECT_EQ(board->ActiveCards().size(), 4u);
    EXPECT_EQ(player->PlayPerfectly(), 2);
    EXPECT_EQ(player->events.back(), "AllCardsMatched");
}

TEST_F(BoardTest, DisablingTheBoardDetachesItsHandlersAndEnablingAttachesThemOnce) {
    Deal(Faces(2));
    // Disabling takes the board's handlers off the cards without removing the cards, so the tap
    // below reaches nothing and no flip sound is recorded.
    board->SetEnabled(false);
    EXPECT_FALSE(board->CardAt(0)->Clicked.HasHandlers());
    player->Tap(0);
    EXPECT_TRUE(Effects().empty());
    board->SetEnabled(true);
    // Enabling attaches to the cards of the current deal. A count of 2 would mean a handler had
    // been added on top of an old one, and each tap would be handled twice.
    EXPECT_EQ(board->CardAt(0)->Clicked.Count(), 1);
    EXPECT_EQ(player->PlayPerfectly(), 2);
}

}  // namespace
