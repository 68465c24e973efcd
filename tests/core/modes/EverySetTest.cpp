// Every card set the game ships: it loads with its name in both languages, no two of its pairs look (or sound) alike, a
// game of it is dealt and played to its end in free play, two players and against the computer, and a board
// smaller than its set deals other pairs from one game to the next.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/modes/CardSet.h"
#include "core/modes/ModeBoard.h"
#include "core/modes/ModesController.h"
#include "core/modes/PictureNames.h"
#include "engine/Log.h"
#include "presentation/Textos.h"
#include "sdk/Services.h"
#include "support/TestEngine.h"

using testing_support::TempDir;
using testing_support::TestEngine;

namespace {

struct Shipped {
    const char* file;
    const char* english;
    const char* portuguese;
    std::size_t pairs;
};

// In the order the setup screen offers them: the first three as they always were, new ones after.
const Shipped kShipped[] = {
    {"cardsets/numbers.json", "Numbers", "Números", 18},
    {"cardsets/shapes.json", "Shapes", "Formas", 24},
    {"cardsets/words.json", "Pictures and words", "Figuras e palavras", 24},
    {"cardsets/things.json", "Things", "Coisas", 24},
    {"cardsets/things_words.json", "Things and words", "Coisas e palavras", 24},
    {"cardsets/letters.json", "Letters", "Letras", 26},
    {"cardsets/counting.json", "Counting", "Contar", 10},
    {"cardsets/sounds.json", "Sounds", "Sons", 10},
};

// What a face shows a player in both languages, and what it sounds like.
std::tuple<const engine::Sprite*, std::string, std::string, const engine::AudioClip*> Look(const CardFace& face) {
    return {face.picture, face.Text(Idiomas::INGLES), face.Text(Idiomas::PORTUGUES), face.sound};
}

TEST(EverySetTest, EachShippedSetLoadsNamedInBothLanguagesWithPairsThatLookApart) {
    engine::LogCapture log;
    engine::AssetStore store(MEMORY_GAME_ASSETS_DIR);
    const std::vector<CardSet> sets = LoadCardSets(store);
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty());
    ASSERT_EQ(sets.size(), std::size(kShipped));
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const CardSet& set = sets[i];
        const Shipped& shipped = kShipped[i];
        SCOPED_TRACE(shipped.file);
        EXPECT_EQ(set.file, shipped.file);
        EXPECT_EQ(set.Name(Idiomas::INGLES), shipped.english);
        EXPECT_EQ(set.Name(Idiomas::PORTUGUES), shipped.portuguese);
        EXPECT_NE(set.icon, nullptr);
        EXPECT_EQ(set.pairs.size(), shipped.pairs);
        // A face seen on two pairs would let a player match cards that do not match.
        std::set<std::tuple<const engine::Sprite*, std::string, std::string, const engine::AudioClip*>> seen;
        std::set<const engine::AudioClip*> sounds;
        for (const CardPair& pair : set.pairs) {
            EXPECT_TRUE(seen.insert(Look(pair.first)).second) << pair.first.Text(Idiomas::INGLES);
            // A set played by ear: every pair sounds, both its cards alike, and no two pairs alike.
            if (set.pairs[0].first.sound) {
                EXPECT_NE(pair.first.sound, nullptr);
                EXPECT_EQ(pair.second.sound, pair.first.sound);
                EXPECT_TRUE(sounds.insert(pair.first.sound).second) << pair.first.sound->Path();
                EXPECT_FALSE(pair.first.name[0].empty() || pair.first.name[1].empty());
            }
            if (Look(pair.second) != Look(pair.first)) {
                EXPECT_TRUE(seen.insert(Look(pair.second)).second) << pair.second.Text(Idiomas::INGLES);
            }
        }
    }
}

// A blind player hears each card's face: a picture with no word on it is said by a name in each language (from
// its set, or the word cards' set), never by its file's name ("dots_03", or "cat" in Portuguese).
TEST(EverySetTest, EveryPictureAloneOnACardIsSaidByItsNameInBothLanguages) {
    TestEngine game(MEMORY_GAME_ASSETS_DIR, {"scenes/game.json"});
    for (const CardSet& set : LoadCardSets(game->Assets())) {
        SCOPED_TRACE(set.file);
        RememberPictureNames(set);
        for (const CardPair& pair : set.pairs)
            for (const CardFace* face : {&pair.first, &pair.second}) {
                if (!face->picture || !face->text[0].empty()) continue;
                const std::string english = PictureName(*game, *face->picture, 0);
                const std::string portuguese = PictureName(*game, *face->picture, 1);
                EXPECT_FALSE(english.empty()) << face->picture->Path();
                EXPECT_FALSE(portuguese.empty()) << face->picture->Path();
            }
    }
}

// From the start menu to a mode's setup: `modeTaps` taps on Mode (1 free play, 2 two players, 3 the computer),
// then `setTaps` taps on the setup's card set.
void OpenSetup(TestEngine& game, int modeTaps, int setTaps) {
    game->LoadSceneNow(1);
    game.Advance(1.0);
    for (int i = 0; i < modeTaps; ++i) game.Tap("Canvas/Menu/Mode");
    game.Tap("Canvas/Menu/Play");
    game.Advance(0.5);
    for (int i = 0; i < setTaps; ++i) game.Tap("Canvas/Modes/Setup/Set");
}

TEST(EverySetTest, AGameOfEachSetIsPlayedToItsEndInEachMode) {
    for (int mode = 1; mode <= 3; ++mode) {  // free play, two players, against the computer
        for (std::size_t set = 0; set < std::size(kShipped); ++set) {
            SCOPED_TRACE(std::string(kShipped[set].file) + " in mode " + std::to_string(mode));
            TempDir data;
            Textos::Reset();
            sdk::CurrentServices() = {};
            TestEngine game(MEMORY_GAME_ASSETS_DIR, {"scenes/splash.json", "scenes/game.json"}, 60, data.Path());
            OpenSetup(game, mode, static_cast<int>(set));
            ASSERT_EQ(game->Find("Canvas/Modes/Setup/Set/Label")->GetComponent<engine::Text>()->GetText(),
                      kShipped[set].english);
            game.Tap("Canvas/Modes/Setup/Start");
            game.Advance(1.0);
            ModeBoard& board = *game->Find("Canvas/Modes/Game")->GetComponent<ModeBoard>();
            ASSERT_NE(board.GetMatch(), nullptr);
            // The player turns up a pair the game knows; the computer plays its own turns meanwhile.
            for (int step = 0; step < 200 && !board.GetMatch()->Over(); ++step) {
                const Match& match = *board.GetMatch();
                if (mode == 3 && match.CurrentPlayer() == 1) {
                    game.Advance(0.5);
                    continue;
                }
                const std::vector<BoardRules::Card> cards = match.Rules().ActiveCards();
                BoardRules::Card partner = cards[1];
                for (BoardRules::Card card : cards)
                    if (card != cards[0] && match.PairAt(card) == match.PairAt(cards[0])) partner = card;
                game.Tap(board.CardAt(cards[0])->ButtonObject()->Path());
                game.Tap(board.CardAt(partner)->ButtonObject()->Path());
                game.Advance(1.0);
            }
            ASSERT_TRUE(board.GetMatch()->Over());
            game.Advance(1.5);
            EXPECT_TRUE(game->Find("Canvas/Modes/End")->ActiveInHierarchy());
        }
    }
    Textos::Reset();
}

TEST(EverySetTest, ABoardSmallerThanItsSetDealsOtherPairsFromGameToGame) {
    TempDir data;
    Textos::Reset();
    sdk::CurrentServices() = {};
    TestEngine game(MEMORY_GAME_ASSETS_DIR, {"scenes/splash.json", "scenes/game.json"}, 60, data.Path());
    OpenSetup(game, 1, 5);                                            // free play, letters: 26 pairs
    for (int i = 0; i < 3; ++i) game.Tap("Canvas/Modes/Setup/Less");  // 6 cards: 3 pairs
    game.Tap("Canvas/Modes/Setup/Start");
    game.Advance(1.0);
    ModeBoard& board = *game->Find("Canvas/Modes/Game")->GetComponent<ModeBoard>();
    ASSERT_EQ(board.CardCount(), 6);
    std::set<std::string> seen;
    for (int deal = 0; deal < 6; ++deal) {
        for (int i = 0; i < board.CardCount(); ++i)
            seen.insert(
                game->Find(board.CardAt(i)->ButtonObject()->Path() + "/Word")->GetComponent<engine::Text>()->GetText());
        game->Find("Canvas/Modes")->GetComponent<ModesController>()->PlayAgain();
        game.Advance(1.0);
    }
    // Always the set's first three pairs would be six texts, "A" "a" "B" "b" "C" "c".
    EXPECT_GT(seen.size(), 12u);
    Textos::Reset();
}

}  // namespace
