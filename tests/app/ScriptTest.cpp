// Automation scripts: every line checked before anything runs, and the runner on the fixture scene.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "app/CommandLine.h"
#include "app/Script.h"
#include "engine/Probes.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/TestEngine.h"

namespace {

// Each script in the table must be refused as a whole, with the name passed in and a line number
// leading the message. Messages are matched as substrings, so most rows give only the start of the
// text, and just the rows that quote the bad value pin it down.
TEST(ScriptParse, BadLinesAreErrorsNamingTheirLine) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"wait 1\nwiat 2\n", "run.txt:2: unknown command \"wiat\""},
        {"wait\n", "run.txt:1: wait takes a number of seconds"},
        {"wait -1\n", "run.txt:1: wait takes a number of seconds"},
        {"\n# comment\ntap\n", "run.txt:3: tap needs an object path"},
        {"tap-card x\n", "run.txt:1: tap-card takes a card index"},
        {"tap-card -1\n", "run.txt:1: tap-card takes a card index"},
        {"dump\n", "run.txt:1: dump needs a file"},
        {"quit now\n", "run.txt:1: quit takes nothing"},
        {"hide window\n", "run.txt:1: hide takes nothing"},
        {"wait 0x10\n", "run.txt:1: wait takes a number of seconds from 0 to 86400, not \"0x10\""},
        {"wait inf\n", "run.txt:1: wait takes a number of seconds"},
        {"wait nan\n", "run.txt:1: wait takes a number of seconds"},
        {"wait 86401\n", "run.txt:1: wait takes a number of seconds"},
        {"\xEF\xBB\xBFwiat 1\n", "run.txt:1: unknown command \"wiat\""},
        {"key Enter\n", "run.txt:1: key takes Left, Right, Up, Down, Return or Escape, not \"Enter\""},
    };
    for (const Case& c : cases) {
        // Declared inside the loop, so a message left by an earlier row cannot satisfy a later
        // one.
        std::string error;
        EXPECT_FALSE(app::ParseScript(c.script, "run.txt", error)) << c.script;
        EXPECT_THAT(error, testing::HasSubstr(c.message)) << c.script;
    }
    std::string error;
    auto lines =
        app::ParseScript("\xEF\xBB\xBFwait 0.5\ntap Canvas/Menu/Play Button\n\ndump out.json\nquit\n", "ok.txt", error);
    ASSERT_TRUE(lines) << error;
    ASSERT_EQ(lines->size(), 4u);
    EXPECT_EQ(std::get<app::Tap>((*lines)[1].command).path, "Canvas/Menu/Play Button")
        << "the rest of the line is the path";
    EXPECT_EQ((*lines)[2].number, 4);
    EXPECT_EQ(std::get<app::Dump>((*lines)[2].command).file, "out.json");
    EXPECT_EQ(std::get<app::Wait>((*lines)[0].command).seconds, 0.5)
        << "a byte-order mark before the first line is skipped";
    EXPECT_TRUE(std::holds_alternative<app::Quit>((*lines)[3].command));
}

TEST(ScriptParse, AnErrorShowsABadLineCutShortWithItsControlCharactersEscaped) {
    // The line has no space, so all of it is read as the command word. The escape sequences take
    // 14 bytes, and with 5,000,000 x's that makes the 5000014 bytes reported. The message keeps
    // the first 80 bytes, counted before escaping: those 14 and 66 x's.
    const std::string line = "\x1b]0;owned\x07\x1b[2J" + std::string(5'000'000, 'x');
    std::string error;
    EXPECT_FALSE(app::ParseScript("wait 1\n" + line + "\n", "run.txt", error));
    EXPECT_EQ(error,
              "run.txt:2: unknown command \"\\x1b]0;owned\\x07\\x1b[2J" + std::string(66, 'x') +
                  "\"... (5000014 bytes) (expected wait, tap, tap-card, key, hide, show, dump, screenshot or quit)");
    // The literal is split after \x9b because a hex escape takes every hex digit that follows, and
    // would swallow the 2. The bytes c2 9b are the UTF-8 form of the control character U+009B, so
    // a check of single bytes below 0x20 would not catch it.
    EXPECT_FALSE(
        app::ParseScript("tap-card 1\xc2\x9b"
                         "2J\n",
                         "run.txt", error));
    EXPECT_THAT(error, testing::HasSubstr("not \"1\\xc2\\x9b2J\"")) << "a C1 control character is escaped too";
}

// The folder exists while the test runs and none.txt is never created in it, so the two failures
// must give different messages.
TEST(ScriptLoad, AFolderOrAMissingFileIsAnError) {
    testing_support::TempDir dir;
    std::string error;
    EXPECT_FALSE(app::LoadScript(dir.Path(), error));
    EXPECT_THAT(error, testing::HasSubstr("is a folder, not a file"));
    EXPECT_FALSE(app::LoadScript(dir.Path() / "none.txt", error));
    EXPECT_THAT(error, testing::HasSubstr("cannot read the script"));
}

TEST(CommandLine, RejectsBadValuesWithAClearMessage) {
    std::string error;
    EXPECT_FALSE(app::ParseCommandLine({"--fps", "0"}, error));
    EXPECT_THAT(error, testing::HasSubstr("--fps takes a whole number from 1 to 1000"));
    EXPECT_FALSE(app::ParseCommandLine({"--ads=sometimes"}, error));
    EXPECT_THAT(error, testing::HasSubstr("no-fill"));
    EXPECT_FALSE(app::ParseCommandLine({"--seed"}, error));
    EXPECT_FALSE(app::ParseCommandLine({"--windowed"}, error));
    // These messages are compared whole, and values are given both as the next argument and after
    // '='. Several sit just outside a limit: a height of 99 where 100 is the least, 29 February in
    // 2027, which is no leap year, and the last day of 1999. The escape sequence given to --seed
    // must come back escaped.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--script", ""}, "--script needs a file, not an empty name"},
        {{"--script="}, "--script needs a file, not an empty name"},
        {{"--assets", ""}, "--assets needs a folder, not an empty name"},
        {{"--data-dir="}, "--data-dir needs a folder, not an empty name"},
        {{"--headless=no"}, "--headless takes no value, not \"no\""},
        {{"--help=1"}, "--help takes no value, not \"1\""},
        {{"--version=2"}, "--version takes no value, not \"2\""},
        {{"--seed", "\x1b[2J"}, "--seed takes a whole number, not \"\\x1b[2J\""},
        {{"--window", "540"}, "--window takes a size such as 540x1200, 100 to 4096 each, not \"540\""},
        {{"--window=540x99"}, "--window takes a size such as 540x1200, 100 to 4096 each, not \"540x99\""},
        {{"--window", "x960"}, "--window takes a size such as 540x1200, 100 to 4096 each, not \"x960\""},
        {{"--date", "2027-02-29"}, "--date takes a day such as 2027-01-05, years 2000 to 9999, not \"2027-02-29\""},
        {{"--date=2027-1-5"}, "--date takes a day such as 2027-01-05, years 2000 to 9999, not \"2027-1-5\""},
        {{"--date", "1999-12-31"}, "--date takes a day such as 2027-01-05, years 2000 to 9999, not \"1999-12-31\""},
    };
    for (auto& [args, message] : cases) {
        EXPECT_FALSE(app::ParseCommandLine(args, error)) << message;
        EXPECT_EQ(error, message);
    }
    // Both ways of writing a value are mixed in one line. 29 February is accepted here because
    // 2028 is a leap year, the counterpart of the refused 2027 date above.
    auto options = app::ParseCommandLine({"--headless", "--seed=7", "--data-dir", "d", "--ads=late-reward", "--window",
                                          "540x1200", "--date", "2028-02-29"},
                                         error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->date, (engine::Date{2028, 2, 29}));
    EXPECT_EQ(options->windowHeight, 1200);
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(*options->seed, 7u);
    EXPECT_EQ(options->ads, sdk::ads::AdsMode::LateReward);
    EXPECT_FALSE(options->version);
    EXPECT_TRUE(app::ParseCommandLine({"--version"}, error)->version);
}

// Where the option library alone would read the line otherwise: values written with '=' and left empty, the
// next argument taken as a value whatever it is, one short option, and the first bad argument named.
TEST(CommandLine, ReadsEveryArgumentAsTheGameAlwaysHas) {
    // Arguments are judged from left to right and the first bad one is named: --bogus before a
    // faulty --fps reports --bogus, and the reverse order reports --fps. A missing value at the
    // end, as in "--bogus --seed", does not take precedence either.
    const std::pair<std::vector<std::string>, const char*> refused[] = {
        {{"--headless="}, "--headless takes no value, not \"\""},
        {{"--headless=true"}, "--headless takes no value, not \"true\""},
        {{"--seed="}, "--seed takes a whole number, not \"\""},
        {{"--seed"}, "--seed needs a number"},
        {{"--headless", "--window"}, "--window needs a size"},
        {{"--check-assets="}, "--check-assets= needs a folder"},
        {{"-h=1"}, "unknown option \"-h=1\""},
        {{"-hh"}, "unknown option \"-hh\""},
        {{"--bogus", "--fps", "0"}, "unknown option \"--bogus\""},
        {{"--fps", "0", "--bogus"}, "--fps takes a whole number from 1 to 1000, not \"0\""},
        {{"--bogus", "--seed"}, "unknown option \"--bogus\""},
        {{"--", "--headless"}, "unknown option \"--\""},
    };
    std::string error;
    for (auto& [args, message] : refused) {
        EXPECT_FALSE(app::ParseCommandLine(args, error)) << message;
        EXPECT_EQ(error, message);
    }
    // --script needs a value, so it takes --headless and the headless flag stays off. The folder
    // of --check-assets is optional, so the --fps after it is read as an option of its own.
    auto options =
        app::ParseCommandLine({"--script", "--headless", "--check-assets", "--fps", "5", "--fps=6", "-h"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->script, "--headless") << "a value is the next argument, whatever it is";
    EXPECT_FALSE(options->headless);
    EXPECT_EQ(options->checkAssets, "") << "the folder of --check-assets is never another option";
    EXPECT_EQ(options->fps, 6) << "the last of an option given twice counts";
    EXPECT_TRUE(options->help);
    // A good folder given earlier does not make up for the empty one after '='.
    options = app::ParseCommandLine({"--check-assets", "levels", "--check-assets=", "x"}, error);
    EXPECT_FALSE(options);
    // The same rule holds for the short option: -h is the script's name here and does not ask for
    // help.
    options = app::ParseCommandLine({"--script", "-h"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->script, "-h");
    EXPECT_FALSE(options->help);
    options = app::ParseCommandLine({"--check-assets", "levels"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->checkAssets, "levels");
}

// Runs scripts against the fixture scene on a headless back end. Each test gets a new one, but
// several Run calls within a test share it, so time, frames and the state of the scene carry on
// from one script to the next.
class ScriptRun : public ::testing::Test {
protected:
    ScriptRun() {
        // The component types, the probes among them, are registered before the back end is built
        // and the scene is loaded, as the scene's objects are made of them.
        engine::RegisterEngineComponents(types);
        fixture::RegisterProbes(types);
        engine::EngineConfig config;
        config.assetsRoot = MEMORY_GAME_TEST_FIXTURES;
        config.buildScenes = {"scenes/fixture.json"};
        // At 60 frames a second one frame lasts 1/60 s, and the times and frame counts expected
        // below depend on it.
        backend = std::make_unique<platform::HeadlessBackend>(config, types, 60);
        backend->GetEngine().LoadSceneNow(0);
    }
    // A script that does not parse gives -1 and runs nothing; otherwise the result is the
    // runner's, 0 for success. Both kinds of failure fill `error`, so the text tells them apart.
    int Run(const std::string& script, std::string& error) {
        auto lines = app::ParseScript(script, "run.txt", error);
        if (!lines) return -1;
        return app::RunScript(*lines, *backend, "run.txt", error);
    }
    // Declared before the back end, so it is destroyed after it and outlives what was built with
    // it.
    engine::TypeRegistry types;
    std::unique_ptr<platform::HeadlessBackend> backend;
};

TEST_F(ScriptRun, TapsGoThroughInputAndDumpsShowTheResult) {
    std::string error;
    const std::string dump = testing::TempDir() + "script-dump.json";
    ASSERT_EQ(Run("tap Canvas/Play\ntap Canvas/B\nwait 1.5\ndump " + dump + "\nquit\ntap Canvas/Play\n", error), 0)
        << error;
    std::ifstream in(dump);
    engine::Json json = engine::Json::parse(in);
    // The tap on the hidden B takes its frame too, though it changes nothing: 2/60 s for the taps
    // and 1.5 s of waiting make about 1.533 s.
    EXPECT_NEAR(json["time"].get<double>(), 1.5 + 2.0 / 60, 1e-9) << "two taps of one frame each, then 1.5 s";
    // Stays -1 if the dump has no Canvas/A, so a missing object is not mistaken for an untouched
    // counter of 0.
    int counter = -1;
    for (auto& o : json["objects"])
        if (o["path"] == "Canvas/A") counter = o["components"]["Probe"]["counter"];
    EXPECT_EQ(counter, 1) << "tapped once before quit; the hidden B took no tap";
}

TEST_F(ScriptRun, ALineThatCannotRunIsAnErrorWithItsNumber) {
    std::string error;
    EXPECT_NE(Run("wait 0.1\ntap Canvas/Nowhere\n", error), 0);
    EXPECT_EQ(error, "run.txt:2: no object at path \"Canvas/Nowhere\"");
    EXPECT_NE(Run("tap-card 0\n", error), 0);
    EXPECT_THAT(error, testing::HasSubstr("run.txt:1: there is no board"));
    EXPECT_NE(Run("screenshot shot.png\n", error), 0);
    EXPECT_THAT(error, testing::HasSubstr("screenshots need the SDL back end"));
}

// Each 0.01 s is 0.6 of a frame. Rounding every wait up would give three frames and rounding every
// one down none, while the sum of 1.8 gives one.
TEST_F(ScriptRun, WaitsAddUpToWholeFramesWithoutDrift) {
    std::string error;
    ASSERT_EQ(Run("wait 0.01\nwait 0.01\nwait 0.01\n", error), 0);  // 0.03 s at 60 fps: one frame, 0.0133 s owed
    EXPECT_EQ(backend->GetEngine().FrameCount(), 1u);
    ASSERT_EQ(Run("wait 60\n", error), 0);
    // The count goes on from the first script: 1 frame and the 3600 of a minute. The 0.8 of a
    // frame left over is not enough for another.
    EXPECT_EQ(backend->GetEngine().FrameCount(), 3601u);
}

}  // namespace
