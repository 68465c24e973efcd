// Stored settings: integers by key in settings.json, written atomically, a bad file set aside.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/Settings.h"
#include "support/TestEngine.h"

using testing_support::TempDir;

namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Settings, ValuesSurviveARestartAndMissingKeysReadTheDefault) {
    TempDir dir;
    {
        engine::Settings settings(dir.Path());
        EXPECT_FALSE(settings.HasKey("CurrentLevel"));
        EXPECT_EQ(settings.GetInt("CurrentLevel", 1), 1);
        settings.SetInt("CurrentLevel", 19);
        settings.SetInt("SettingsLevel", 2);
    }
    engine::Settings again(dir.Path());
    EXPECT_TRUE(again.HasKey("CurrentLevel"));
    EXPECT_EQ(again.GetInt("CurrentLevel"), 19);
    EXPECT_EQ(again.GetInt("SettingsLevel"), 2);
    EXPECT_EQ(engine::Json::parse(Read(dir.Path() / "settings.json")),
              engine::Json::parse(R"({"CurrentLevel": 19, "SettingsLevel": 2})"));
}

TEST(Settings, AWriteInterruptedBeforeTheRenameLeavesTheOldValueReadable) {
    TempDir dir;
    {
        engine::Settings settings(dir.Path());
        settings.SetInt("CurrentLevel", 4);
        struct Crash {};
        settings.SetBeforeRenameHook([] { throw Crash{}; });  // the process dies between the two steps
        EXPECT_THROW(settings.SetInt("CurrentLevel", 5), Crash);
    }
    engine::LogCapture log;
    engine::Settings restarted(dir.Path());
    EXPECT_EQ(restarted.GetInt("CurrentLevel"), 4);
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty());
    restarted.SetInt("CurrentLevel", 6);  // a later write goes through over the left-over temporary file
    EXPECT_EQ(engine::Settings(dir.Path()).GetInt("CurrentLevel"), 6);
}

TEST(Settings, AFileThatIsNotAnObjectOfWholeNumbersIsSetAsideAndTheGameStartsFromDefaults) {
    const char* bad[] = {"{\"CurrentLevel\": 3", "[1, 2]", "{\"CurrentLevel\": \"three\"}", "{\"CurrentLevel\": 2.5}",
                         "{\"CurrentLevel\": 99999999999}", ""};
    for (const char* text : bad) {
        TempDir dir;
        std::ofstream(dir.Path() / "settings.json") << text;
        engine::LogCapture log;
        engine::Settings settings(dir.Path());
        EXPECT_FALSE(settings.HasKey("CurrentLevel")) << text;
        ASSERT_EQ(log.Messages(engine::LogLevel::Error).size(), 1u) << text;
        EXPECT_THAT(log.Messages(engine::LogLevel::Error)[0], testing::HasSubstr("settings.json.corrupt")) << text;
        EXPECT_EQ(Read(dir.Path() / "settings.json.corrupt"), text) << "nothing it could not read is lost";
        settings.SetInt("Audio", 0);
        EXPECT_EQ(Read(dir.Path() / "settings.json.corrupt"), text) << "and nothing overwrites it";
    }
}

}  // namespace
