// The shipped level set as the game scene lists it: nineteen fixed entries and a pool of at least six, every
// shuffle, card mode and board mode in use, and boards that stay readable on a phone.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/LevelSettings.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TestEngine;

class ShippedLevels : public ::testing::Test {
protected:
    // Loads the shipped game scene directly at index 1, so the lists come from the real scene
    // file.
    ShippedLevels() : game(MEMORY_GAME_ASSETS_DIR, {"scenes/splash.json", "scenes/game.json"}) {
        game->LoadSceneNow(1);
        auto found = game->FindObjectsOfType<LevelSettings>();
        // Throws because gtest's ASSERT macros can't be used in a constructor; the exception fails
        // the test before found[0] is read.
        if (found.size() != 1) throw std::runtime_error("expected one LevelSettings in the game scene");
        level = found[0];
    }
    // Returns the paths in scene order, duplicates kept. The name must be a registered field of
    // LevelSettings, as the lookup result is used unchecked.
    std::vector<std::string> Paths(const char* list) {
        std::vector<std::string> paths;
        for (auto& p : game->Types().Find("LevelSettings")->FindField(list)->dump(*level))
            paths.push_back(p.get<std::string>());
        return paths;
    }
    // Includes entry 0 of the fixed list, which no level plays, so the rules below hold for that
    // definition as well.
    std::vector<MemoryGameSettings*> All() {
        std::vector<MemoryGameSettings*> all;
        for (const char* list : {"_levelList", "_levelRandom"})
            for (auto& path : Paths(list)) all.push_back(game->Assets().Load<MemoryGameSettings>(path));
        return all;
    }

    TestEngine game;
    LevelSettings* level;
};

TEST_F(ShippedLevels, NineteenFixedEntriesAndAPoolOfAtLeastSixDistinctDefinitions) {
    const auto fixed = Paths("_levelList"), pool = Paths("_levelRandom");
    EXPECT_EQ(fixed.size(), 19u);
    EXPECT_GE(pool.size(), 6u);
    EXPECT_EQ(std::set<std::string>(pool.begin(), pool.end()).size(), pool.size()) << "a pool entry twice";
    // Entry 0 is left out of the comparison and may repeat a later one; the other eighteen must
    // differ.
    EXPECT_EQ(std::set<std::string>(fixed.begin() + 1, fixed.end()).size(), 18u) << "a fixed level twice";
}

TEST_F(ShippedLevels, UseEveryShuffleCardModeAndBoardMode) {
    std::set<ShuffleAlgorithms> shuffles;
    std::set<CardModes> cardModes;
    std::set<BoardModes> boardModes;
    for (MemoryGameSettings* d : All()) {
        shuffles.insert(d->ShuffleChoice());
        cardModes.insert(d->CardMode());
        boardModes.insert(d->BoardMode());
    }
    EXPECT_EQ(shuffles.size(), 3u);
    EXPECT_EQ(cardModes.size(), 2u);
    EXPECT_EQ(boardModes.size(), 2u);
}

TEST_F(ShippedLevels, EachDefinitionIsAuthoredForWhatItsModesPromise) {
    for (MemoryGameSettings* d : All()) {
        SCOPED_TRACE(d->Path());
        const std::set<engine::Sprite*> faces(d->CardSprites().begin(), d->CardSprites().end());
        // The set holds sprite pointers, so a face listed twice folds into one and makes the set
        // smaller than the list.
        EXPECT_EQ(faces.size(), d->CardSprites().size()) << "a face listed twice";
        EXPECT_FALSE(d->CardBacks().empty());
        EXPECT_GT(d->MaxRow(), 0);
        EXPECT_GT(d->MaxCol(), 0);
        const int inGame = d->AmountOfCardsInGame(), onBoard = d->AmountOfCardsOnBoard();
        EXPECT_LE(onBoard, 30) << "cells too small for a phone";
        if (d->BoardMode() == BoardModes::LIMIT_CARDS_ON_BOARD) {
            // A limit equal to the number of cards in the game would deal them all at once, just
            // as without a limit.
            EXPECT_LT(onBoard, inGame) << "a limit that limits nothing";
        }
        if (d->CardMode() == CardModes::REUSE_CARDS) {
            // Using each face once makes two cards per face. With 4 faces that is 8 cards, so the
            // game needs more than 8 before any face comes back.
            EXPECT_GT(inGame, 2 * static_cast<int>(d->CardSprites().size())) << "no face is reused";
        }
    }
}

// Comparing with an empty list instead of testing for emptiness makes a failure print the problems
// found.
TEST_F(ShippedLevels, EveryDefinitionPassesTheStrictCheck) {
    for (const char* list : {"_levelList", "_levelRandom"})
        for (const std::string& path : Paths(list))
            EXPECT_EQ(MemoryGameSettings::Check(game->Assets(), path), std::vector<std::string>{}) << path;
}

}  // namespace
