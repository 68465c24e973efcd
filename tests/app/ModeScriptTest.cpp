// The modes through memory-game's automation scripts: a free game to the end with its best stored, a two-player
// game where both score, and a game against the computer at each strength; the dumps show scores, turns and
// the winner. Each script grows a turn at a time: the same seed replays the same game up to the new turn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/GameRun.h"

using testing_support::GameRun;

namespace {

// Splash, game scene, the mode button `presses` times, Play, the setup screen.
std::string OpenSetup(int presses) {
    std::string script = "wait 8.5\n";
    for (int i = 0; i < presses; ++i) script += "tap Canvas/Menu/Mode\n";
    return script + "tap Canvas/Menu/Play\nwait 0.5\n";
}

class ModeScript : public ::testing::Test {
protected:
    engine::Json Run(const std::string& script) {
        // Every run starts from a fresh store, so that it replays the same game.
        EXPECT_EQ(run.Run(script + "dump state.json\nquit\n", "{}"), 0) << script;
        return run.Dump("state.json");
    }
    static const engine::Json& Game(const engine::Json& dump) {
        return GameRun::Component(dump, "Canvas/Modes/Game", "ModeBoard")["game"];
    }
    // The buttons of the mode's cards, in card order.
    static std::vector<std::string> Cards(const engine::Json& dump) {
        std::vector<std::string> cards;
        const std::string prefix = "Canvas/Modes/Game/Board/Grid/", suffix = "/Content/Button";
        for (const auto& object : dump["objects"]) {
            const std::string path = object["path"];
            if (path.starts_with(prefix) && path.ends_with(suffix)) cards.push_back(path);
        }
        return cards;
    }
    // Plays on from `script` until the game ends: on a person's turn, a pair when `finds` says so for the moves
    // so far, else a miss;
    // the computer's turns are waited out. Returns the dump once the end panel shows; `script` holds the game.
    engine::Json PlayOut(std::string& script, bool (*finds)(int moves)) {
        engine::Json dump = Run(script);
        for (int step = 0; step < 200; ++step) {
            const engine::Json& game = Game(dump);
            // The end panel comes a second after the last pair, as the levels game's does.
            if (game["over"] == true) {
                script += "wait 1\n";
                return Run(script);
            }
            if (game["computerTurn"] == true || game["busy"] == true) {
                script += "wait 0.5\n";
            } else {
                const std::vector<std::string> cards = Cards(dump);
                const std::vector<int> inPlay = game["inPlay"], pairs = game["pairs"];
                int first = inPlay[0], second = -1;
                const bool find = finds(game["moves"]) || inPlay.size() == 2;
                for (int card : inPlay)
                    if (card != first && (pairs[card] == pairs[first]) == find) {
                        second = card;
                        break;
                    }
                script += "tap " + cards[first] + "\ntap " + cards[second] + "\nwait 1\n";
            }
            dump = Run(script);
        }
        ADD_FAILURE() << "the game did not end";
        return dump;
    }
    static std::string Text(const engine::Json& dump, const std::string& path) {
        return GameRun::Component(dump, path, "Text")["text"];
    }
    GameRun run;
};

TEST_F(ModeScript, AFreeGameEndsWithItsMovesAndTimeAndStoresTheBest) {
    // Free play, 6 cards fewer than the default 12, shapes.
    std::string script =
        OpenSetup(1) +
        "tap Canvas/Modes/Setup/Less\ntap Canvas/Modes/Setup/Less\n"
        "tap Canvas/Modes/Setup/Less\ntap Canvas/Modes/Setup/Set\ntap Canvas/Modes/Setup/Start\nwait 1\n";
    const engine::Json start = Run(script);
    EXPECT_EQ(Game(start)["cards"], 6);
    EXPECT_EQ(Cards(start).size(), 6u);
    // One miss first, then every pair.
    const engine::Json end = PlayOut(script, [](int moves) { return moves > 0; });
    const engine::Json& game = Game(end);
    EXPECT_EQ(game["scores"], engine::Json::array({3}));
    EXPECT_GE(game["moves"].get<int>(), 3);
    EXPECT_TRUE(GameRun::Object(end, "Canvas/Modes/End")->at("activeInHierarchy").get<bool>());
    EXPECT_NE(Text(end, "Canvas/Modes/End/Content/Result").find("New best!"), std::string::npos);
    const std::string settings = run.DataFile("settings.json");
    EXPECT_NE(settings.find("\"FreePlayBestMoves.shapes.6\": " + std::to_string(game["moves"].get<int>())),
              std::string::npos)
        << settings;
    EXPECT_NE(settings.find("\"GameMode\": 1"), std::string::npos);
    EXPECT_EQ(settings.find("CurrentLevel"), std::string::npos) << "the levels game is untouched";
}

TEST_F(ModeScript, TwoPlayersBothScoreAndTheEndPanelNamesTheWinner) {
    std::string script = OpenSetup(2) + "tap Canvas/Modes/Setup/Start\nwait 1\n";
    const engine::Json start = Run(script);
    EXPECT_EQ(Game(start)["player"], 0);
    EXPECT_EQ(Text(start, "Canvas/Modes/Game/Turn"), "Player 1: turn");
    EXPECT_EQ(Text(start, "Canvas/Modes/Game/Score"), "Player 1: 0   Player 2: 0");
    // Every turn finds a pair, then misses, so the turn passes and both score.
    const engine::Json end = PlayOut(script, [](int moves) { return moves % 2 == 0; });
    const engine::Json& game = Game(end);
    EXPECT_GT(game["scores"][0].get<int>(), 0);
    EXPECT_GT(game["scores"][1].get<int>(), 0);
    EXPECT_GT(game["turns"].get<int>(), 2);
    const std::string result = Text(end, "Canvas/Modes/End/Content/Result");
    EXPECT_NE(result.find("Player 1: " + std::to_string(game["scores"][0].get<int>()) + " pairs"), std::string::npos)
        << result;
    EXPECT_NE(result.find(game["winner"].is_null() ? "Draw!" : "wins!"), std::string::npos) << result;
}

TEST_F(ModeScript, TheComputerPlaysItsTurnsAtEachStrengthAndTapsDoNothingMeanwhile) {
    for (int strength = 0; strength < 3; ++strength) {
        SCOPED_TRACE(strength);
        // Against the computer; the strength button from medium on to the one wanted.
        std::string script = OpenSetup(3);
        for (int i = 0; i < (strength + 2) % 3; ++i) script += "tap Canvas/Modes/Setup/Strength\n";
        script += "tap Canvas/Modes/Setup/Start\nwait 1\n";
        // The player misses once: the computer's turn begins; a tap on a card during it changes nothing.
        engine::Json dump = Run(script);
        EXPECT_EQ(GameRun::Component(dump, "Canvas/Modes", "ModesController")["choice"]["strength"], strength);
        const std::vector<std::string> cards = Cards(dump);
        const std::vector<int> pairs = Game(dump)["pairs"];
        int other = 1;
        while (pairs[other] == pairs[0]) ++other;
        script += "tap " + cards[0] + "\ntap " + cards[other] + "\nwait 1\n";
        dump = Run(script + "tap " + cards[0] + "\n");
        EXPECT_EQ(Game(dump)["computerTurn"], true);
        EXPECT_EQ(Game(dump)["moves"], 1);
        const engine::Json end = PlayOut(script, [](int) { return true; });
        const engine::Json& game = Game(end);
        EXPECT_EQ(game["scores"][0].get<int>() + game["scores"][1].get<int>(), 6);
        EXPECT_GT(game["turns"].get<int>(), 1);
        EXPECT_NE(Text(end, "Canvas/Modes/End/Content/Result").find("Computer: "), std::string::npos);
    }
}

// A mode's game recorded taps its cards with tap-card, as the levels game's do, and replays to the same game.
TEST_F(ModeScript, ARecordedModeGameTapsItsCardsByIndexAndReplaysTheSameGame) {
    const std::string script = OpenSetup(2) + "tap Canvas/Modes/Setup/Start\nwait 1\n";
    const std::vector<std::string> cards = Cards(Run(script));
    const std::string played = script + "tap " + cards[0] + "\ntap " + cards[3] + "\nwait 1\ndump played.json\n";
    GameRun recorded;
    ASSERT_EQ(recorded.Run(played, "{}", 3, "--headless --record recording.txt"), 0);
    const std::string recording = recorded.WorkFile("recording.txt");
    EXPECT_NE(recording.find("\ntap-card 0\nwait 0\ntap-card 3\n"), std::string::npos) << recording;
    EXPECT_EQ(recording.find("Grid/"), std::string::npos) << "no card is tapped by its path";
    GameRun replayed;
    ASSERT_EQ(replayed.Run(recording + "dump replayed.json\n", "{}", 3), 0);
    EXPECT_EQ(Game(replayed.Dump("replayed.json")), Game(recorded.Dump("played.json")));
}

}  // namespace
