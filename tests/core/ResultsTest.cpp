// A won level's results on the real game scene: moves used, the game's time without its pauses and the stars
// from the moves left, counted up on the victory panel; each level's best stars stored and added up on the
// menu; stored values that cannot be a level's best left out.
#include <gtest/gtest.h>

#include <memory>

#include "core/BestStars.h"
#include "core/BoardPlayer.h"
#include "core/GameScene.h"
#include "core/MemoryGameController.h"
#include "engine/Log.h"
#include "presentation/Textos.h"
#include "sdk/Services.h"

namespace {

// The star limits are shares of the move budget in percent, here 20 for the second star and 40 for
// the third, and one star is the least a won level gives.
TEST(BestStars, StarsComeFromTheShareOfTheBudgetLeft) {
    struct Case {
        int left, budget, stars;
    };
    // Both limits are inclusive: 1 of 5 is exactly 20 percent and earns 2 stars, 8 of 20 is
    // exactly 40 and earns 3, while 7 of 20 is 35 and stays at 2. A zero budget must not be
    // divided by, and the largest int would overflow if it were multiplied by 100 as an int.
    for (const Case c : {Case{0, 5, 1}, Case{1, 5, 2}, Case{2, 5, 3}, Case{-3, 5, 1}, Case{7, 20, 2}, Case{8, 20, 3},
                         Case{0, 0, 1}, Case{1, 0, 3}, Case{2147483647, 2147483647, 3}})
        EXPECT_EQ(best_stars::ForMovesLeft(c.left, c.budget, 20, 40), c.stars) << c.left << " of " << c.budget;
}

class Results : public GameScene {
protected:
    Results() {
        // The services outlive a single test, so they are put back to their defaults before the
        // scene launches and can use them.
        sdk::CurrentServices() = {};
        Launch();
    }
    // The path must name an object that carries a Text, since both lookups are dereferenced
    // directly.
    std::string Text(const std::string& path) { return E().Find(path)->GetComponent<engine::Text>()->GetText(); }
};

TEST_F(Results, TheVictoryPanelCountsUpMovesTimeWithoutPausesAndStarsAndStoresTheBest) {
    ASSERT_TRUE(engine->Tap("Canvas/Menu/Play"));
    engine->Advance(2.0);
    ASSERT_TRUE(engine->Tap("Canvas/Gameplay/Pause"));
    engine->Advance(5.0);
    ASSERT_TRUE(engine->Tap("Canvas/PausePanel/Content/Continue"));
    engine->Advance(1.0);
    BoardPlayer player(*engine, Board());
    const int turns = player.PlayPerfectly();
    const double played = E().Find("Canvas/Game")->GetComponent<MemoryGameController>()->Time().count();
    EXPECT_LT(played, 6.0) << "the pause is not counted";
    engine->Advance(1.1);  // the panel opens
    // At this moment the panel must still show a smaller number; the next second of frames lets
    // the count finish.
    EXPECT_NE(Text("Canvas/VictoryPanel/Content/Moves"), "Moves: " + std::to_string(turns)) << "still counting";
    engine->Advance(1.0);
    EXPECT_EQ(Text("Canvas/VictoryPanel/Content/Moves"), "Moves: " + std::to_string(turns));
    // The cast drops the fraction, and the check above keeps the time below 6 seconds, so one
    // digit after "0:0" is enough.
    const long seconds = static_cast<long>(played);
    EXPECT_EQ(Text("Canvas/VictoryPanel/Content/Time"), "Time: 0:0" + std::to_string(seconds));
    // The budget has to be read before Next is tapped, because it belongs to the current level.
    const int budget = E().Find("Canvas")->GetComponent<LevelSettings>()->GetCurrentLevelSettings()->NumberOfMoves();
    const int stars = best_stars::ForMovesLeft(budget - turns, budget, 20, 40);
    // The default of -1 is no possible star count, so a key that was never stored fails the
    // comparison.
    EXPECT_EQ(E().GetSettings().GetInt("BestStars.1", -1), stars);
    int lit = 0;
    for (const char* star : {"Star", "Star[1]", "Star[2]"})
        lit += E().Find(std::string("Canvas/VictoryPanel/Content/Stars/") + star)
                   ->GetComponent<engine::Image>()
                   ->GetColor()
                   .a == 1;
    EXPECT_EQ(lit, stars);

    ASSERT_TRUE(engine->Tap("Canvas/VictoryPanel/Content/Next"));
    engine->Advance(1.0);
    ASSERT_TRUE(engine->Tap("Canvas/Gameplay/Pause"));
    engine->Advance(1.0);
    ASSERT_TRUE(engine->Tap("Canvas/PausePanel/Content/Menu"));
    EXPECT_EQ(Text("Canvas/Menu/Play/Label"), "LEVEL 2");
    // Level 1 is the only level with a stored best, so the menu's sum equals its stars.
    EXPECT_EQ(Text("Canvas/Menu/Play/Stars"), "\u2605 " + std::to_string(stars));
}

TEST_F(Results, StoredBestsOutsideZeroToThreeOrOfLevelsNotPlayedAreLeftOutWithOneLine) {
    // With level 3 as the current one only the first two entries count, 3 + 2 = 5. The others fail
    // by value (7), by level (9 and 0) or by the form of the key ("02").
    E().GetSettings().SetInts({{"CurrentLevel", 3},
                               {"BestStars.1", 3},
                               {"BestStars.2", 2},
                               {"BestStars.3", 7},
                               {"BestStars.9", 2},
                               {"BestStars.0", 1},
                               {"BestStars.02", 1}});
    // The capture has to exist before the second launch, which reads the planted values and logs
    // the line.
    engine::LogCapture log;
    Launch();
    EXPECT_EQ(Text("Canvas/Menu/Play/Stars"), "\u2605 5");
    std::vector<std::string> about;
    for (const std::string& line : log.Messages(engine::LogLevel::Info))
        if (line.find("BestStars") != std::string::npos) about.push_back(line);
    ASSERT_EQ(about.size(), 1u);
    // The ignored entries stand in the text order of their keys, which puts "02" before "3".
    EXPECT_EQ(about[0],
              "Best stars ignored (not 0 to 3, or a level not played yet): \"BestStars.0\" 1, "
              "\"BestStars.02\" 1, \"BestStars.3\" 7, \"BestStars.9\" 2");

    best_stars::Store(E().GetSettings(), 3, 1);
    EXPECT_EQ(E().GetSettings().GetInt("BestStars.3"), 1) << "a bad stored value counts as none";
    best_stars::Store(E().GetSettings(), 1, 2);
    EXPECT_EQ(E().GetSettings().GetInt("BestStars.1"), 3) << "only a better result replaces the best";
}

}  // namespace
