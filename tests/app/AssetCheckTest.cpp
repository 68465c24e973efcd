// memory-game --check-assets: the shipped assets pass, and a small broken folder lists each of its problems
// with file and field and fails.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using testing::HasSubstr;

namespace {

// The command's exit status and standard output.
std::pair<int, std::string> Check(const std::string& arguments) {
    // The shell runs this line with the arguments pasted in unquoted, so a path with a space would
    // arrive as two arguments. Errors go to /dev/null, which leaves only standard output to
    // compare.
    const std::string command = std::string(MEMORY_GAME_BINARY) + " --check-assets " + arguments + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, ""};
    std::string out;
    char buffer[4096];
    // Reads to the end of the output before pclose, so the command never writes into a pipe that
    // was closed early.
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    const int status = pclose(pipe);
    // pclose gives a wait status, not an exit code. A command ended by a signal becomes -1, which
    // matches neither the 0 nor the 1 the tests expect.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// With no folder given, the command checks its default assets. The summary pins their numbers, so
// adding or removing a scene, level definition or card set means changing this line.
TEST(CheckAssets, TheShippedAssetsHaveNoProblem) {
    const auto [status, out] = Check("");
    EXPECT_EQ(status, 0) << out;
    EXPECT_THAT(out, HasSubstr("0 problems in 2 scenes, 26 level definitions and 8 card sets")) << out;
}

TEST(CheckAssets, EveryProblemOfABrokenFolderIsListedWithItsFileAndField) {
    const auto [status, out] = Check(MEMORY_GAME_TEST_FIXTURES "/../app/fixtures/broken-assets");
    EXPECT_EQ(status, 1);
    // Each text is looked for anywhere in the output, so the order of the problems is free.
    for (const char* line : {
             "scenes/game.json: object \"Canvas\": unknown key \"colour\"",
             "scenes/game.json: object \"Canvas\": LevelSettings._levelList: entry 1: levels/gone.json: level "
             "definition file not found",
             "scenes/game.json: object \"Canvas\": LevelSettings._levelList: needs at least 19 level definitions, has "
             "2",
             "scenes/game.json: object \"Canvas/Sound\": Button.onClick: entry 0: argument of "
             "AudioController.AlterarAudio: expected a whole number",
             "levels/broken.json: not valid JSON",
             "levels/odd.json: _cardMode: 2 is not a member (0 USE_CARDS_ONCE, 1 REUSE_CARDS)",
             "levels/odd.json: _boardMode: \"HALF\" is not a member",
             "levels/odd.json: _refillAtFoundPercentage: expected a whole number from 0 to 100",
             "levels/odd.json: _extra: no such field",
             "cardsets/short.json: the icon names a missing picture sprites/faces/face_00.png",
             "cardsets/silent.json: pair 1 names a missing sound sounds/gone.wav",
             "cardsets/noise.json: pair 2 names a sound sounds/not-a-wav.wav that is not a WAV file",
         })
        EXPECT_THAT(out, HasSubstr(line));
    // A missing sprite is named by its file.
    EXPECT_THAT(out, testing::ContainsRegex("object \"Canvas/Logo\": Image.sprite: [^\n]*sprites/logo/none.png: "
                                            "sprite file not found"));
    // [^\n]* keeps the match within one line, so the field and the missing file must belong to the
    // same problem.
    EXPECT_THAT(out, testing::ContainsRegex("levels/odd.json: _cardSprites entry 0: [^\n]*sprites/faces/none.png: "
                                            "sprite file not found"));
    // The total closes the list: 12 plain lines and 2 patterns make 14, so a further problem
    // reported by mistake fails here even though every expected line is present.
    EXPECT_THAT(out, HasSubstr("14 problems in 1 scenes, 3 level definitions and 3 card sets")) << out;
}

}  // namespace
