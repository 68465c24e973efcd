// The data folder's links that lead nowhere are named: the folder itself refused with why, a settings.json link
// with one line before the game replaces it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/DataFolder.h"
#include "engine/Log.h"
#include "support/GameRun.h"
#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;

TEST(DataFolder, ALinkToAFolderThatIsNotThereIsNamedAndNothingIsMadeThroughIt) {
    testing_support::TempDir dir;
    // Creating a symbolic link does not need its target. Neither "unmounted" nor "drive" is ever
    // made, so the link leads nowhere.
    fs::create_directory_symlink(dir.Path() / "unmounted/drive", dir.Path() / "data");
    std::string error;
    EXPECT_FALSE(app::MakeDataFolder(dir.Path() / "data", error));
    EXPECT_EQ(error, "cannot use the data folder " + (dir.Path() / "data").string() + ": it is a link to " +
                         (dir.Path() / "unmounted/drive").string() + ", which does not exist");
    // Checks the parent of the link's target: making even part of the missing path would show
    // here.
    EXPECT_FALSE(fs::exists(dir.Path() / "unmounted"));
    // The contrast to the link: an ordinary path with two missing levels, "new" and "data", is
    // simply made.
    EXPECT_TRUE(app::MakeDataFolder(dir.Path() / "new/data", error)) << error;
    EXPECT_TRUE(fs::is_directory(dir.Path() / "new/data"));
}

TEST(DataFolder, ASettingsLinkThatLeadsNowhereIsOneLineBeforeTheGameSavesInItsPlace) {
    testing_support::GameRun run;
    const fs::path settings = run.Data().Path() / "settings.json";
    // The link has to be in place before the run, because the settings are read at the start.
    fs::create_symlink("/nowhere/settings.json", settings);
    // The language switch makes the game save its settings, and that save is what replaces the
    // link.
    EXPECT_EQ(run.Run("wait 8\ntap Canvas/Menu/Language\nquit\n"), 0);
    EXPECT_THAT(run.WorkFile("log.txt"),
                testing::HasSubstr("Settings file " + settings.string() +
                                   " is a link to \"/nowhere/settings.json\", which does not exist; starting from "
                                   "defaults, and the first save puts a file in the link's place\n"));
    // is_symlink looks at the entry itself without following it, so a link still leading nowhere
    // would be noticed.
    EXPECT_FALSE(fs::is_symlink(settings)) << "what the line says it does";
}

}  // namespace
