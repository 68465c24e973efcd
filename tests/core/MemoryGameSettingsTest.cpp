// Level definitions: the card counts with their corrections, the shuffle choice, and reading definition files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/MemoryGameSettings.h"
#include "core/TempAssets.h"
#include "engine/Log.h"

namespace {

using testing::HasSubstr;

// Distinct stand-ins for sprites: the counts look only at how many there are.
std::vector<engine::Sprite*> Faces(int n) {
    // The array is static, so the pointers stay valid after the call and every call hands out the
    // same leading elements. n may not go past 24; the largest count asked for here is 6.
    static engine::Sprite sprites[24];
    std::vector<engine::Sprite*> faces;
    // A negative n would turn into a huge size here and make reserve throw, so callers pass zero
    // or more.
    faces.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) faces.push_back(&sprites[i]);
    return faces;
}

// Each row builds a record, asks for both counts, then looks at the stored amount and limit,
// because a correction lands in the record itself and not just in the returned number.
TEST(MemoryGameSettings, CardCountsAndTheirCorrectionsInTheRecord) {
    struct Case {
        const char* what;
        CardModes cardMode;
        BoardModes boardMode;
        // The first three are what the record is given; the next line holds the two counts it must
        // answer and the stored values it must end up with. Rows are filled by position and these
        // are all ints, so a swapped pair would still compile.
        int faces, amount, limit;
        int inGame, onBoard, amountAfter, limitAfter;
    };
    constexpr auto ONCE = CardModes::USE_CARDS_ONCE, REUSE = CardModes::REUSE_CARDS;
    constexpr auto ALL = BoardModes::ALL_CARDS_ON_BOARD, LIMIT = BoardModes::LIMIT_CARDS_ON_BOARD;
    // With 6 faces used once, the game has 2 * 6 = 12 cards and the amount of 10 is left alone; a
    // limit of 7 becomes 6, and 2 or 3 becomes 4. With reuse, the amount counts instead, so 11 is
    // stored as 10. The limit is corrected only where the board mode uses it: under ALL an odd 3
    // stays. For -3 the remainder by 2 is -1 in C++, so a test for remainder 1 would miss it.
    const Case cases[] = {
        {"6 faces, all on board", ONCE, ALL, 6, 10, 4, 12, 12, 10, 4},
        {"6 faces, odd limit lowered", ONCE, LIMIT, 6, 10, 7, 12, 6, 10, 6},
        {"6 faces, small limit raised", ONCE, LIMIT, 6, 10, 2, 12, 4, 10, 4},
        {"limit 3 raised to 4", ONCE, LIMIT, 6, 10, 3, 12, 4, 10, 4},
        {"limit 5 lowered to 4", ONCE, LIMIT, 6, 10, 5, 12, 4, 10, 4},
        {"limit 6 kept", ONCE, LIMIT, 6, 10, 6, 12, 6, 10, 6},
        {"1 face under a limit of 8", ONCE, LIMIT, 1, 10, 8, 2, 2, 10, 8},
        {"reuse: odd amount lowered, limit untouched", REUSE, ALL, 3, 11, 3, 10, 10, 10, 3},
        {"reuse under a limit", REUSE, LIMIT, 3, 20, 9, 20, 8, 20, 8},
        {"reuse: a negative odd amount counts as odd", REUSE, ALL, 3, -3, 4, -4, -4, -4, 4},
        {"no faces", ONCE, ALL, 0, 10, 4, 0, 0, 10, 4},
        {"card mode outside the enumeration counts as once", static_cast<CardModes>(5), ALL, 4, 11, 4, 8, 8, 11, 4},
        {"board mode outside the enumeration: twice the faces", REUSE, static_cast<BoardModes>(9), 3, 20, 4, 20, 6, 20,
         4},
    };
    for (const Case& c : cases) {
        // A fresh record per row, since the reads below may change the stored amount and limit,
        // and a shared record would carry one row's corrections into the next.
        MemoryGameSettings s({.cardMode = c.cardMode,
                              .amountOfCards = c.amount,
                              .boardMode = c.boardMode,
                              .cardsOnBoardLimit = c.limit,
                              .cardSprites = Faces(c.faces)});
        // The board count is asked first on purpose of order: in the row with amount 11 it must
        // already answer 10, though the game count has not been asked yet.
        EXPECT_EQ(s.AmountOfCardsOnBoard(), c.onBoard) << c.what;
        EXPECT_EQ(s.AmountOfCardsInGame(), c.inGame) << c.what;
        EXPECT_EQ(s.StoredAmountOfCards(), c.amountAfter) << c.what;
        EXPECT_EQ(s.StoredCardsOnBoardLimit(), c.limitAfter) << c.what;
        // Later reads find nothing left to correct.
        EXPECT_EQ(s.AmountOfCardsInGame(), c.inGame) << c.what;
        // The second round asks in the opposite order from the first, so a correction that is
        // applied twice or depends on which count comes first shows up here.
        EXPECT_EQ(s.AmountOfCardsOnBoard(), c.onBoard) << c.what;
        EXPECT_EQ(s.StoredCardsOnBoardLimit(), c.limitAfter) << c.what;
    }
}

TEST(MemoryGameSettings, ShuffleChoiceGivesANewObjectAtEveryRead) {
    // Capturing starts before the records are built, so a line written by construction or by any
    // of the six reads would be seen at the end.
    engine::LogCapture log;
    for (auto [choice, isFisherYates, isKnuth, isAssigned] :
         {std::tuple{ShuffleAlgorithms::FISHER_YATES, true, false, false},
          std::tuple{ShuffleAlgorithms::KNUTHS_SHUFFLE, false, true, false},
          std::tuple{ShuffleAlgorithms::ASSIGNED_VALUE, false, false, true}}) {
        MemoryGameSettings s({.shuffleAlgorithm = choice});
        auto first = s.ShuffleAlgorithm();
        auto second = s.ShuffleAlgorithm();
        // Both objects are still held at this point. Were the first released before the second
        // read, the allocator could reuse its address and the comparison would fail for no real
        // reason.
        EXPECT_NE(first.get(), second.get());
        // dynamic_cast gives null for another type, so the three comparisons together demand that
        // exactly the expected class matches and the other two do not.
        EXPECT_EQ(dynamic_cast<FisherYatesShuffleAlgorithm*>(first.get()) != nullptr, isFisherYates);
        EXPECT_EQ(dynamic_cast<KnuthShuffleAlgorithm*>(first.get()) != nullptr, isKnuth);
        EXPECT_EQ(dynamic_cast<AssignedValueShuffleAlgorithm*>(first.get()) != nullptr, isAssigned);
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST(MemoryGameSettings, UnknownShuffleLogsOnceAtEveryReadAndFallsBackToFisherYates) {
    const std::string line =
        "[Tamsk] - [Pairplay] - [GameSettings] - ShuffleAlgorithm not recognised, using Fisher-Yates shuffle instead.";
    engine::LogCapture log;
    MemoryGameSettings s({.shuffleAlgorithm = static_cast<ShuffleAlgorithms>(3)});
    auto shuffle = s.ShuffleAlgorithm();
    EXPECT_NE(dynamic_cast<FisherYatesShuffleAlgorithm*>(shuffle.get()), nullptr);
    // Comparing the whole list checks the text and the count together: one error after one read.
    EXPECT_EQ(log.Messages(engine::LogLevel::Error), std::vector<std::string>{line});
    // The returned object is dropped; the call is made only for its second log line, which a
    // warn-once flag would suppress.
    s.ShuffleAlgorithm();
    EXPECT_EQ(log.Count(line), 2);
}

TEST(MemoryGameSettings, ResetKeepsTheBudgetTimerAndLayoutFactors) {
    // The fields that Reset restores start away from a new record's values, such as 30 cards
    // against 10 and no row alignment against alignment, so a field left untouched cannot pass by
    // chance.
    MemoryGameSettings s({.shuffleAlgorithm = ShuffleAlgorithms::ASSIGNED_VALUE,
                          .alignLastRow = false,
                          .cardMode = CardModes::REUSE_CARDS,
                          .amountOfCards = 30,
                          .numberOfMoves = 25,
                          .maxTimer = 60,
                          .maxRow = 2,
                          .maxCol = 3,
                          .cardBacks = Faces(1),
                          .cardSprites = Faces(5)});
    s.Reset();
    EXPECT_EQ(s.ShuffleChoice(), ShuffleAlgorithms::FISHER_YATES);
    EXPECT_TRUE(s.AlignLastRow());
    EXPECT_EQ(s.CardMode(), CardModes::USE_CARDS_ONCE);
    EXPECT_EQ(s.StoredAmountOfCards(), 10);
    EXPECT_TRUE(s.CardSprites().empty());
    EXPECT_TRUE(s.CardBacks().empty());
    // A new record has 0 moves, so 25 shows that this field survives Reset. Code that reuses a
    // record must set the moves, the timer and the factors itself if it wants others.
    EXPECT_EQ(s.NumberOfMoves(), 25);
    EXPECT_EQ(s.MaxTimer(), 60);
    EXPECT_EQ(s.MaxRow(), 2);
    EXPECT_EQ(s.MaxCol(), 3);
}

// Gives each test its own assets folder holding three real sprites, plus a store reading from it.
// Tests write their definitions there first and load them afterwards; any other sprite path counts
// as not found.
class DefinitionFiles : public ::testing::Test {
protected:
    DefinitionFiles() : store(assets.Root()) {
        for (const char* sprite :
             {"sprites/faces/face_00.png", "sprites/faces/face_01.png", "sprites/backs/back_0.png"})
            assets.CopyGameSprite(sprite);
    }
    // Must stay declared before the store: members are built in declaration order and the store's
    // constructor needs this folder's root. Destruction runs in reverse, so the store goes first.
    testing_support::TempAssets assets;
    engine::AssetStore store;
};

TEST_F(DefinitionFiles, FieldsAreReadByNameAndMissingOnesKeepTheNewRecordsValues) {
    // Enumerations are written both ways here, the shuffle and board mode by name and the card
    // mode by number, to cover both forms in one file.
    assets.Write("levels/full.json", R"({
        "_shuffleAlgorithm": "KNUTHS_SHUFFLE", "_alignLastRow": false, "_cardMode": 1, "_amountOfCards": 12,
        "_boardMode": "LIMIT_CARDS_ON_BOARD", "_cardsOnBoardLimit": 8, "_refillAtFoundPercentage": 50,
        "_cardAnimationSpeed": 0.5, "_numberOfMoves": 20, "_maxTimer": 90, "_maxRow": 1, "_maxCol": 1.5,
        "_cardBacks": ["sprites/backs/back_0.png"],
        "_cardSprites": ["sprites/faces/face_00.png", "sprites/faces/face_01.png"]})");
    assets.Write("levels/sparse.json", R"({"_cardSprites": ["sprites/faces/face_01.png"]})");

    MemoryGameSettings* full = store.Load<MemoryGameSettings>("levels/full.json");
    EXPECT_EQ(full->Path(), "levels/full.json");
    EXPECT_EQ(full->ShuffleChoice(), ShuffleAlgorithms::KNUTHS_SHUFFLE);
    EXPECT_FALSE(full->AlignLastRow());
    EXPECT_EQ(full->CardMode(), CardModes::REUSE_CARDS);
    EXPECT_EQ(full->BoardMode(), BoardModes::LIMIT_CARDS_ON_BOARD);
    // The 12 comes from the amount field because card mode 1 reuses cards; used once, the two
    // faces would give 4.
    EXPECT_EQ(full->AmountOfCardsInGame(), 12);
    EXPECT_EQ(full->AmountOfCardsOnBoard(), 8);
    EXPECT_EQ(full->RefillAtFoundPercentage(), 50);
    EXPECT_FLOAT_EQ(full->CardAnimationSpeed(), 0.5f);
    EXPECT_EQ(full->NumberOfMoves(), 20);
    EXPECT_FLOAT_EQ(full->MaxTimer(), 90);
    EXPECT_FLOAT_EQ(full->MaxCol(), 1.5f);
    // Stops the test on a wrong size, since entries of this list are used further down.
    ASSERT_EQ(full->CardSprites().size(), 2u);
    EXPECT_EQ(full->CardBacks().at(0)->Path(), "sprites/backs/back_0.png");

    MemoryGameSettings* sparse = store.Load<MemoryGameSettings>("levels/sparse.json");
    // Both loads give the same object, so a correction that a count writes into the record is seen
    // by everyone holding that path.
    EXPECT_EQ(store.Load<MemoryGameSettings>("levels/sparse.json"), sparse) << "one record per path";
    EXPECT_EQ(sparse->CardSprites().at(0), full->CardSprites().at(1)) << "one sprite object per path";
    EXPECT_EQ(sparse->ShuffleChoice(), ShuffleAlgorithms::FISHER_YATES);
    EXPECT_TRUE(sparse->AlignLastRow());
    EXPECT_EQ(sparse->CardMode(), CardModes::USE_CARDS_ONCE);
    EXPECT_EQ(sparse->StoredAmountOfCards(), 10);
    EXPECT_EQ(sparse->BoardMode(), BoardModes::ALL_CARDS_ON_BOARD);
    EXPECT_EQ(sparse->StoredCardsOnBoardLimit(), 4);
    EXPECT_EQ(sparse->RefillAtFoundPercentage(), 100);
    EXPECT_FLOAT_EQ(sparse->CardAnimationSpeed(), 1);
    EXPECT_EQ(sparse->NumberOfMoves(), 0);
    EXPECT_EQ(sparse->MaxRow(), 0);
    EXPECT_TRUE(sparse->CardBacks().empty());
}

TEST_F(DefinitionFiles, AShuffleNumberOutsideTheEnumerationLoadsAndIsReportedWhenRead) {
    assets.Write("levels/odd.json", R"({"_shuffleAlgorithm": 7})");
    MemoryGameSettings* odd = store.Load<MemoryGameSettings>("levels/odd.json");
    // Capturing starts after the load, so the single error counted below comes from reading the
    // algorithm, not from loading the number 7.
    engine::LogCapture log;
    EXPECT_NE(dynamic_cast<FisherYatesShuffleAlgorithm*>(odd->ShuffleAlgorithm().get()), nullptr);
    EXPECT_EQ(log.Messages(engine::LogLevel::Error).size(), 1u);
}

TEST_F(DefinitionFiles, AFileThatCannotBeReadIsAnErrorNamingTheFile) {
    // The three rows fail at successive stages: no file, text cut off before the closing brace,
    // and valid JSON whose top level is a list.
    const std::pair<const char*, const char*> cases[] = {
        {nullptr, "not found"},  // no file
        {"{\"_numberOfMoves\": 3", "not valid JSON"},
        {"[1, 2]", "expected a JSON object"},
    };
    int n = 0;
    for (auto [text, problem] : cases) {
        const std::string path = "levels/bad_" + std::to_string(n++) + ".json";
        if (text) assets.Write(path, text);
        try {
            store.Load<MemoryGameSettings>(path);
            // Reached only if the load did not throw. It records a failure without ending the
            // test, so the remaining rows still run.
            ADD_FAILURE() << problem << ": loaded";
        } catch (const engine::AssetError& e) {
            EXPECT_THAT(e.what(), testing::StartsWith(path + ": "));
            EXPECT_THAT(e.what(), HasSubstr(problem));
        }
        // Where the load throws, the check returns the problem as its only entry.
        EXPECT_THAT(MemoryGameSettings::Check(store, path), testing::ElementsAre(HasSubstr(problem)));
    }
}

// The game reads a definition leniently: each value it cannot use writes one information line naming the file
// and the field, and the rest of the file is read. The designer's check lists the same problems.
TEST_F(DefinitionFiles, AValueThatCannotBeUsedIsReadLenientlyWithOneLineNamingTheFileAndTheField) {
    // A line reads as path, field, problem, then what is used instead. The field must match in
    // full up to its colon; the problem and the last part are only fragments to be found in the
    // line.
    struct Case {
        const char* text;
        const char* field;
        const char* problem;
        const char* instead;
    };
    // What happens depends on whether the record can hold the value. A wrong type, an unknown
    // member name or a number too big for the field (3000000000 for an int, 1e300 for a float)
    // leaves the new record's value. An unlisted enumeration number gets a stated fallback, and a
    // percentage of 101 is used as written. A bad list entry drops out alone. In the last row the
    // escape character in the field name must come out escaped in the log.
    const Case cases[] = {
        {R"({"_numberOfMoves": "ten"})", "_numberOfMoves", "expected a whole number", "value is kept"},
        {R"({"_numberOfMoves": 2.5})", "_numberOfMoves", "expected a whole number", "value is kept"},
        {R"({"_amountOfCards": 3000000000})", "_amountOfCards", "from -2147483648 to 2147483647", "value is kept"},
        {R"({"_amountOfCards": 18446744073709551615})", "_amountOfCards", "from -2147483648", "value is kept"},
        {R"({"_alignLastRow": 1})", "_alignLastRow", "expected true or false", "value is kept"},
        {R"({"_maxRow": "1"})", "_maxRow", "expected a number", "value is kept"},
        {R"({"_maxCol": 1e300})", "_maxCol", "within single precision", "value is kept"},
        {R"({"_cardMode": 2})", "_cardMode", "2 is not a member (0 USE_CARDS_ONCE, 1 REUSE_CARDS)",
         "counts as USE_CARDS_ONCE"},
        {R"({"_boardMode": -1})", "_boardMode", "-1 is not a member", "twice the number of faces"},
        {R"({"_boardMode": "ALL"})", "_boardMode", "\"ALL\" is not a member", "value is kept"},
        {R"({"_shuffleAlgorithm": "BOGO"})", "_shuffleAlgorithm", "is not a member", "value is kept"},
        {R"({"_shuffleAlgorithm": 3})", "_shuffleAlgorithm", "3 is not a member", "Fisher-Yates deals"},
        {R"({"_refillAtFoundPercentage": 101})", "_refillAtFoundPercentage", "from 0 to 100", "used as written"},
        {R"({"_cardAnimationSpeed": -1})", "_cardAnimationSpeed", "at least 0", "used as written"},
        {R"({"_cardSprites": "sprites/faces/face_00.png"})", "_cardSprites", "expected a list", "value is kept"},
        {R"({"_cardSprites": ["sprites/faces/face_00.png", null]})", "_cardSprites entry 1", "sprite asset path",
         "left out"},
        {R"({"_cardBacks": ["sprites/backs/back_9.png"]})", "_cardBacks entry 0", "back_9.png: sprite file not found",
         "left out"},
        {R"({"_cardSprites": ["../outside.png"]})", "_cardSprites entry 0", "leaves the assets folder", "left out"},
        {R"({"_cardSprite": []})", "_cardSprite", "no such field", "ignored"},
        {"{\"\\u001b[2J\": 1}", "\"\\u001b[2J\"", "no such field", "ignored"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A new path per row, because the store keeps one record per path and would otherwise
        // answer with the earlier row's record.
        const std::string path = "levels/odd_" + std::to_string(n++) + ".json";
        assets.Write(path, c.text);
        engine::LogCapture log;
        EXPECT_NO_THROW(store.Load<MemoryGameSettings>(path)) << c.text;
        const std::vector<std::string> lines = log.Messages(engine::LogLevel::Info);
        // The lines below index the first entry, so a wrong count has to end the test here.
        ASSERT_EQ(lines.size(), 1u) << c.text;
        EXPECT_THAT(lines[0], testing::StartsWith("[GameSettings] " + path + ": " + c.field + ": ")) << c.text;
        EXPECT_THAT(lines[0], HasSubstr(c.problem)) << c.text;
        EXPECT_THAT(lines[0], HasSubstr(c.instead)) << c.text;
        // Dropping the log prefix leaves the text the check shares with the game. The check's
        // entry ends before the last semicolon, as what the game uses instead follows it;
        // searching from the end keeps any earlier semicolon in the problem.
        const std::string checked = lines[0].substr(std::string("[GameSettings] ").size());
        EXPECT_THAT(MemoryGameSettings::Check(store, path),
                    testing::ElementsAre(checked.substr(0, checked.rfind("; "))))
            << c.text;
    }
}

TEST_F(DefinitionFiles, LenientReadingPlaysWhatTheRecordCanStillSay) {
    assets.Write("levels/odd.json", R"({
        "_cardMode": 2, "_amountOfCards": 40, "_boardMode": 9, "_numberOfMoves": "many", "_maxRow": 2,
        "_cardSprites": ["sprites/faces/face_00.png", "sprites/faces/missing.png", "sprites/faces/face_01.png"],
        "_refillAtFoundPercentage": 150, "_unknown": true})");
    engine::LogCapture log;
    MemoryGameSettings* odd = store.Load<MemoryGameSettings>("levels/odd.json");
    // One line each for the card mode, the board mode, the moves, the missing face, the percentage
    // and the unknown field; the amount of 40 and the row factor are fine.
    EXPECT_EQ(log.Messages(engine::LogLevel::Info).size(), 6u);
    EXPECT_EQ(odd->CardMode(), CardModes::USE_CARDS_ONCE);
    EXPECT_EQ(odd->CardSprites().size(), 2u) << "the missing face is left out";
    // Card mode 2 counts as once, so the two faces that remain give 2 * 2 = 4 and the 40 plays no
    // part.
    EXPECT_EQ(odd->AmountOfCardsInGame(), 4);
    EXPECT_EQ(odd->AmountOfCardsOnBoard(), 4) << "board mode 9: twice the faces";
    // The board mode is handed back as written, unlike the card mode above, which reads as
    // USE_CARDS_ONCE. Code that switches on it must expect values outside the enumeration.
    EXPECT_EQ(static_cast<int>(odd->BoardMode()), 9);
    EXPECT_EQ(odd->NumberOfMoves(), 0);
    EXPECT_EQ(odd->MaxRow(), 2) << "the fields after a bad one are read";
    EXPECT_EQ(odd->RefillAtFoundPercentage(), 150);
    EXPECT_TRUE(MemoryGameSettings::Check(store, "levels/odd.json").size() == 6u);
}

}  // namespace
