// Card sets: the game's own sets read, and each faulty file refused with one line naming it while the others load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TempAssets.h"
#include "core/modes/CardSet.h"
#include "engine/Log.h"

namespace {

TEST(CardSetTest, TheGamesSetsLoadWithPairsOfEqualAndOfDifferentFaces) {
    engine::LogCapture log;
    engine::AssetStore store(MEMORY_GAME_ASSETS_DIR);
    const std::vector<CardSet> sets = LoadCardSets(store);
    ASSERT_EQ(sets.size(), 7u);
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty());
    EXPECT_EQ(sets[0].file, "cardsets/numbers.json");
    EXPECT_EQ(sets[0].Name(Idiomas::PORTUGUES), "Números");
    EXPECT_EQ(sets[0].pairs[5].first.Text(Idiomas::INGLES), "2 + 5");
    EXPECT_EQ(sets[0].pairs[5].second.Text(Idiomas::PORTUGUES), "7");
    EXPECT_EQ(sets[0].pairs[5].first.picture, nullptr);
    // A one-face pair shows the same picture on both cards.
    EXPECT_EQ(sets[1].file, "cardsets/shapes.json");
    EXPECT_EQ(sets[1].pairs.size(), 24u);
    EXPECT_EQ(sets[1].pairs[0].first.picture, sets[1].pairs[0].second.picture);
    ASSERT_NE(sets[1].pairs[0].first.picture, nullptr);
    // Words in the player's language; no language reads English.
    const CardFace& word = sets[2].pairs[3].second;
    EXPECT_EQ(word.Text(Idiomas::INGLES), "star");
    EXPECT_EQ(word.Text(Idiomas::PORTUGUES), "estrela");
    EXPECT_EQ(word.Text(Idiomas::_chaveInicial), "star");
    EXPECT_EQ(sets[2].pairs[3].first.picture, sets[1].pairs[3].first.picture);
}

TEST(CardSetTest, AFaultySetIsRefusedWithOneLineNamingItAndTheOthersStillLoad) {
    const std::string good = R"({"name": {"en": "A", "pt": "B"}, "icon": "sprites/faces/face_00.png",
        "pairs": [[{"picture": "sprites/faces/face_00.png"}], [{"text": "1 + 1"}, {"text": "2"}]]})";
    struct Case {
        std::string text, message;
    } cases[] = {
        {R"({"name": "A", "icon": "sprites/faces/face_00.png",
             "pairs": [[{"picture": "sprites/faces/face_00.png"}], [{"picture": "sprites/faces/nope.png"}]]})",
         "Card set cardsets/bad.json refused: pair 2 names a missing picture sprites/faces/nope.png"},
        {R"({"name": "A", "icon": "sprites/faces/face_00.png", "pairs": [[{"text": "x"}]]})",
         "Card set cardsets/bad.json refused: the set has 1 pair; a set needs at least 2"},
        {R"({"name": "A", "icon": "sprites/faces/face_00.png", "pairs": []})",
         "Card set cardsets/bad.json refused: the set has 0 pairs; a set needs at least 2"},
        {R"({"name": "A", "icon": "sprites/faces/face_00.png", "pairs": [[{"text": "x"}], [{}]]})",
         "Card set cardsets/bad.json refused: pair 2 has neither a picture nor a text"},
        {R"({"name": {"en": "A"}, "icon": "sprites/faces/face_00.png", "pairs": []})",
         "Card set cardsets/bad.json refused: the name needs a text, or \"en\" and \"pt\" texts"},
        {R"({"name": "A", "icon": "../outside.png", "pairs": []})",
         "Card set cardsets/bad.json refused: the icon names a missing picture ../outside.png"},
        {R"({"name": "A", "icon": "sprites/faces/face_00.png", "order": "first", "pairs": []})",
         "Card set cardsets/bad.json refused: the order is not a whole number"},
        {"[1, 2", "Card set cardsets/bad.json refused: the file is not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        testing_support::TempAssets assets;
        assets.CopyGameSprite("sprites/faces/face_00.png");
        assets.Write("cardsets/a.json", good);
        assets.Write("cardsets/bad.json", c.text);
        engine::LogCapture log;
        engine::AssetStore store(assets.Root());
        const std::vector<CardSet> sets = LoadCardSets(store);
        ASSERT_EQ(sets.size(), 1u);
        EXPECT_EQ(sets[0].file, "cardsets/a.json");
        EXPECT_EQ(log.Messages(engine::LogLevel::Error), std::vector<std::string>{c.message});
    }
}

}  // namespace
