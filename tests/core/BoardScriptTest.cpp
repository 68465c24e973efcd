// Automation scripts that play a board through memory-game with tap-card: a first run reads the deal from the
// dump, a second run with the same seed and the same start taps pairs or mismatches to the end of the level.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Reflection.h"
#include "support/TestEngine.h"

using testing_support::TempDir;

namespace {

// Splash, game scene, the play button, the first deal faded in.
const char* const kStart = "wait 8.5\ntap Canvas/Menu/Play\nwait 1\n";

class BoardScript : public ::testing::Test {
protected:
    // Runs the executable headless on `script` in a fresh data folder holding `settings`; returns the exit code.
    int Run(const std::string& script, const std::string& settings) {
        TempDir data;
        std::ofstream(data.Path() / "settings.json") << settings;
        std::ofstream(work.Path() / "run.txt") << script;
        const std::string command = std::string("cd '") + work.Path().string() + "' && '" MEMORY_GAME_BINARY
                                    "' --headless --seed 11 --data-dir '" + data.Path().string() +
                                    "' --script run.txt > log.txt 2>&1";
        return std::system(command.c_str());
    }
    engine::Json Dump(const std::string& name) {
        std::ifstream in(work.Path() / name);
        std::stringstream text;
        text << in.rdbuf();
        return engine::Json::parse(text.str());
    }
    static const engine::Json& Component(const engine::Json& dump, const std::string& path, const std::string& type) {
        for (auto& object : dump["objects"])
            if (object["path"] == path) return object["components"][type];
        static const engine::Json none;
        return none;
    }
    // The faces of the dealt cards, in the board's order (the order tap-card counts).
    std::vector<std::string> Faces(const engine::Json& dump) {
        std::vector<std::string> faces;
        for (auto& path : Component(dump, "Canvas/Gameplay/Board", "MemoryGameBoard")["_cardsOnBoard"])
            faces.push_back(Component(dump, path, "MemoryGameCard")["_frontSprite"]);
        return faces;
    }
    static std::string Turn(int first, int second) {
        return "tap-card " + std::to_string(first) + "\ntap-card " + std::to_string(second) + "\nwait 1\n";
    }

    TempDir work;
};

TEST_F(BoardScript, AScriptPlaysLevelFourToAClearedBoard) {
    const std::string level4 = R"({"CurrentLevel": 4})";
    ASSERT_EQ(Run(std::string(kStart) + "dump deal.json\n", level4), 0);
    const engine::Json deal = Dump("deal.json");
    const int budget = Component(deal, "Canvas", "LevelSettings")["_numberOfMoves"];
    const std::vector<std::string> faces = Faces(deal);
    ASSERT_EQ(faces.size(), 12u);
    std::string script = kStart;
    std::map<std::string, int> open;
    int pairs = 0;
    for (int i = 0; i < static_cast<int>(faces.size()); ++i) {
        auto it = open.find(faces[i]);
        if (it == open.end()) {
            open[faces[i]] = i;
            continue;
        }
        script += Turn(it->second, i);
        open.erase(it);
        ++pairs;
    }
    ASSERT_EQ(Run(script + "dump end.json\n", level4), 0);
    const engine::Json end = Dump("end.json");
    const engine::Json& levels = Component(end, "Canvas", "LevelSettings");
    EXPECT_EQ(levels["_concluido"], true);
    EXPECT_EQ(levels["_numberOfMoves"], budget - pairs);
    EXPECT_EQ(Component(end, "Canvas/Gameplay/Board", "MemoryGameBoard")["counts"]["activeCards"], 0);
}

TEST_F(BoardScript, AScriptPlaysLevelOneToItsLastMove) {
    const std::string level1 = R"({"CurrentLevel": 1})";
    ASSERT_EQ(Run(std::string(kStart) + "dump deal.json\n", level1), 0);
    const engine::Json deal = Dump("deal.json");
    const int budget = Component(deal, "Canvas", "LevelSettings")["_numberOfMoves"];
    const std::vector<std::string> faces = Faces(deal);
    ASSERT_EQ(faces.size(), 6u);
    const int other = faces[1] != faces[0] ? 1 : 2;
    std::string script = kStart;
    ASSERT_GT(budget, 0);
    for (int turn = 0; turn < budget; ++turn) script += Turn(0, other);
    ASSERT_EQ(Run(script + "dump end.json\n", level1), 0);
    const engine::Json end = Dump("end.json");
    const engine::Json& levels = Component(end, "Canvas", "LevelSettings");
    EXPECT_EQ(levels["_concluido"], false);
    EXPECT_EQ(levels["_numberOfMoves"], 0);
    const engine::Json& board = Component(end, "Canvas/Gameplay/Board", "MemoryGameBoard");
    EXPECT_EQ(board["counts"]["activeCards"], 6);
    for (auto& path : board["_activeCards"]) EXPECT_EQ(Component(end, path, "MemoryGameCard")["canClick"], false);
}

}  // namespace
