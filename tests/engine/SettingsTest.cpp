// Stored settings: integers by key in settings.json, written atomically, a bad file set aside.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "support/FaultyCalls.h"
#include "support/TestEngine.h"

using testing_support::TempDir;

namespace {

// Gives the exact text, so checks can compare layout as well as values; a file that cannot be
// opened gives an empty string.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Settings, ValuesSurviveARestartAndMissingKeysReadTheDefault) {
    TempDir dir;
    {
        // The inner scope ends this object before the next one starts, so the values read
        // afterwards can only come from the disk.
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
    // Compares parsed values, so the layout does not matter, but a key too many or too few in the
    // file would fail.
    EXPECT_EQ(engine::Json::parse(Read(dir.Path() / "settings.json")),
              engine::Json::parse(R"({"CurrentLevel": 19, "SettingsLevel": 2})"));
}

TEST(Settings, AWriteInterruptedBeforeTheRenameLeavesTheOldValueReadable) {
    TempDir dir;
    {
        engine::Settings settings(dir.Path());
        settings.SetInt("CurrentLevel", 4);
        struct Crash {};
        // The hook runs once the new text is in the temporary file and before it takes the place
        // of settings.json. Throwing there leaves the folder much as a killed process would.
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

TEST(Settings, AFileThatIsNotAJsonObjectIsSetAsideUnderANameThatNeverOverwritesAnEarlierOne) {
    TempDir dir;
    // One text cut off in the middle, one that is valid JSON but not an object, and one empty
    // file.
    const char* bad[] = {"{\"CurrentLevel\": 3", "[1, 2]", ""};
    std::vector<std::string> asides;
    for (const char* text : bad) {
        // From the second round on, this replaces the good file that the SetInt at the end of the
        // round before has saved.
        std::ofstream(dir.Path() / "settings.json") << text;
        engine::LogCapture log;
        engine::Settings settings(dir.Path());
        EXPECT_FALSE(settings.HasKey("CurrentLevel")) << text;
        ASSERT_EQ(log.Messages(engine::LogLevel::Error).size(), 1u) << text;
        asides.push_back(log.Messages(engine::LogLevel::Error)[0]);
        // Saving must work after the bad file has been moved away, and must leave the set-aside
        // copies as they are.
        settings.SetInt("Audio", 0);
    }
    // The semicolon pins the end of the name, so a numbered name such as settings.json.corrupt.2
    // would not match here.
    EXPECT_THAT(asides[0], testing::HasSubstr("moved to " + (dir.Path() / "settings.json.corrupt").string() + ";"));
    EXPECT_THAT(asides[1], testing::HasSubstr("settings.json.corrupt.2"));
    EXPECT_THAT(asides[2], testing::HasSubstr("settings.json.corrupt.3"));
    EXPECT_EQ(Read(dir.Path() / "settings.json.corrupt"), bad[0]) << "nothing it could not read is lost";
    EXPECT_EQ(Read(dir.Path() / "settings.json.corrupt.2"), bad[1]);
    EXPECT_EQ(Read(dir.Path() / "settings.json.corrupt.3"), bad[2]);
}

TEST(Settings, KeysAreReadOneByOneAndABadValueDropsOnlyItsKey) {
    TempDir dir;
    // Max and Min are the two ends of int and are kept; Over and Under lie one beyond them and are
    // dropped. Audio is dropped although 1.0 is a whole number, because it is stored as a
    // floating-point value.
    const std::string text = R"({"CurrentLevel": 40, "SettingsLevel": 2, "Idioma": 2, "Audio": 1.0,
        "Max": 2147483647, "Min": -2147483648, "Over": 2147483648, "Under": -2147483649,
        "Huge": 18446744073709551615, "Word": "three", "Nothing": null, "List": [1]})";
    std::ofstream(dir.Path() / "settings.json") << text;
    engine::LogCapture log;
    engine::Settings settings(dir.Path());
    // The smallest int is spelled -2147483647 - 1 because 2147483648 does not fit an int, which
    // would make the plain literal a wider type.
    EXPECT_EQ(
        settings.Values(),
        (std::map<std::string, int>{
            {"CurrentLevel", 40}, {"SettingsLevel", 2}, {"Idioma", 2}, {"Max", 2147483647}, {"Min", -2147483647 - 1}}));
    // A bad value is no error as long as the file as a whole is an object; it is told in a single
    // info message that names the dropped keys in sorted order.
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty());
    ASSERT_EQ(log.Messages(engine::LogLevel::Info).size(), 1u);
    EXPECT_THAT(
        log.Messages(engine::LogLevel::Info)[0],
        testing::HasSubstr("dropped \"Audio\", \"Huge\", \"List\", \"Nothing\", \"Over\", \"Under\", \"Word\""));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "settings.json.corrupt"));
    EXPECT_EQ(Read(dir.Path() / "settings.json"), text) << "the file is left alone until the next change";
}

// Writes a value the settings already hold; returns how many replaces of the file that took.
int WritesOfAnUnchangedValue(engine::Settings& settings) {
    int writes = 0;
    // The hook runs once for each replace, which makes it a counter. It stays set after the return
    // and refers to a local variable, so a caller that goes on writing must set another hook
    // first.
    settings.SetBeforeRenameHook([&] { ++writes; });
    // For a key that is not stored, GetInt gives its default, and that value is then written as a
    // new key.
    settings.SetInt("Idioma", settings.GetInt("Idioma"));
    return writes;
}

TEST(Settings, AnUnchangedValueIsWrittenOnlyWhenTheFileIsNotKnownToHoldIt) {
    TempDir dir;
    const auto file = dir.Path() / "settings.json";
    {
        engine::Settings fresh(dir.Path());
        EXPECT_EQ(WritesOfAnUnchangedValue(fresh), 1) << "a key that is not stored yet is a change";
        EXPECT_EQ(WritesOfAnUnchangedValue(fresh), 0) << "just written";
        // Clears the counting hook, whose counter is gone, before the next write.
        fresh.SetBeforeRenameHook({});
        fresh.SetInt("Idioma", 1);
        EXPECT_EQ(engine::Settings(dir.Path()).GetInt("Idioma"), 1) << "a changed value is written";
    }
    engine::Settings returning(dir.Path());
    EXPECT_EQ(WritesOfAnUnchangedValue(returning), 0) << "the file is as the game wrote it";

    // The values are valid, but the text is not laid out as the store writes it, with one key to a
    // line. The file therefore does not count as already written, and setting an equal value
    // replaces it.
    std::ofstream(file) << R"({"Idioma": 1, "CurrentLevel": 3})";
    engine::Settings handWritten(dir.Path());
    EXPECT_EQ(WritesOfAnUnchangedValue(handWritten), 1) << "the same values, written otherwise";

    // Audio is dropped on reading, so what is in memory and what is in the file differ even though
    // Idioma is the same in both.
    std::ofstream(file) << R"({"Idioma": 1, "Audio": "on"})";
    engine::Settings dropped(dir.Path());
    EXPECT_EQ(WritesOfAnUnchangedValue(dropped), 1) << "the file still holds the dropped key";

    engine::Settings interrupted(dir.Path());
    struct Crash {};
    interrupted.SetBeforeRenameHook([] { throw Crash{}; });
    EXPECT_THROW(interrupted.SetInt("Idioma", 0), Crash);
    // If the first attempt had marked the value as stored, this call would find nothing to do,
    // never reach the hook, and not throw.
    EXPECT_THROW(interrupted.SetInt("Idioma", 0), Crash) << "the failed write is tried again";
}

// The write count is followed through the whole test: 1 after the first ordinary save, 2 after the
// flush, and 3 once the derived value is chosen outright.
TEST(Settings, ADerivedValueWaitsForTheNextWriteAndTheSameValueChosenLaterIsWrittenDurably) {
    TempDir dir;
    const auto file = dir.Path() / "settings.json";
    engine::Settings settings(dir.Path());
    int writes = 0;
    settings.SetBeforeRenameHook([&] { ++writes; });
    // A derived value can be read at once but does not cause a write of its own.
    settings.SetInt("Idioma", 1, engine::Durability::Derived);
    EXPECT_EQ(settings.GetInt("Idioma"), 1);
    EXPECT_FALSE(std::filesystem::exists(file)) << "held back";
    settings.SetInt("BestStars.1", 3);
    // Compares the exact text: keys in sorted order, two blanks of indentation, and a line end at
    // the close. Files laid out otherwise are rewritten at the next SetInt.
    EXPECT_EQ(Read(file), "{\n  \"BestStars.1\": 3,\n  \"Idioma\": 1\n}\n") << "written with the next write";
    settings.Flush();
    EXPECT_EQ(writes, 1) << "nothing left to write";

    // The second call repeats a value that is already waiting and must not lead to a second write.
    settings.SetInt("Idioma", 2, engine::Durability::Derived);
    settings.SetInt("Idioma", 2, engine::Durability::Derived);
    settings.Flush();
    EXPECT_EQ(writes, 2) << "a value held back is written once, by the flush";
    EXPECT_EQ(engine::Settings(dir.Path()).GetInt("Idioma"), 2);
    settings.SetInt("Idioma", 2, engine::Durability::Derived);
    settings.Flush();
    EXPECT_EQ(writes, 2) << "derived again: nothing to write";
    // The file already holds 2, but only from a derived write. An ordinary SetInt asks for more
    // than that, so it writes once more; the repeat after it finds nothing left to do.
    settings.SetInt("Idioma", 2);
    EXPECT_EQ(writes, 3) << "the player's choice of the same value reaches the disk durably";
    settings.SetInt("Idioma", 2);
    EXPECT_EQ(writes, 3);
}

TEST(Settings, ADerivedValueHeldBackIsWrittenWhenTheGameEnds) {
    TempDir dir;
    {
        engine::EngineConfig config;
        config.dataDir = dir.Path();
        // The registry and the clock are declared before the engine, so they are destroyed after
        // it.
        const engine::TypeRegistry types;
        const engine::ManualClock clock;
        engine::Engine game(config, types, clock);
        // Nothing calls Flush here: the value has to reach the disk while the engine is being
        // destroyed at the end of this scope.
        game.GetSettings().SetInt("Idioma", 1, engine::Durability::Derived);
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "settings.json"));
    }
    EXPECT_EQ(engine::Settings(dir.Path()).GetInt("Idioma"), 1);
}

TEST(Settings, SeveralKeysAreWrittenInOneReplace) {
    TempDir dir;
    engine::Settings settings(dir.Path());
    // Stores the starting pair before the hook is set, so this write is not counted.
    settings.SetInts({{"CurrentLevel", 19}, {"SettingsLevel", 4}});
    int writes = 0;
    struct Crash {};
    settings.SetBeforeRenameHook([&] {
        // Only the first write throws; the same hook lets the second through and counts it.
        if (++writes == 1) throw Crash{};  // killed in the middle of the level step
    });
    EXPECT_THROW(settings.SetInts({{"CurrentLevel", 20}, {"SettingsLevel", 7}}), Crash);
    // Reads the disk as a new start would. A level of 20 beside the old 4, or 19 beside 7, would
    // mean the keys were written apart.
    engine::Settings restarted(dir.Path());
    EXPECT_EQ(restarted.Values(), (std::map<std::string, int>{{"CurrentLevel", 19}, {"SettingsLevel", 4}}))
        << "the level and its pool entry stay together";
    settings.SetInts({{"CurrentLevel", 20}, {"SettingsLevel", 7}});
    // One is the write that threw and one the write that went through. Separate writes for the two
    // keys would give 3.
    EXPECT_EQ(writes, 2) << "one replace for both keys";
    EXPECT_EQ(engine::Settings(dir.Path()).GetInt("SettingsLevel"), 7);
    for (auto& entry : std::filesystem::directory_iterator(dir.Path()))
        EXPECT_EQ(entry.path().filename(), "settings.json") << "no temporary file is left behind";
}

TEST(Settings, ASaveThatCannotGetTheFoldersLockGoesAheadAndTwoGamesNeverRenameEachOthersTemporaryFile) {
    TempDir dir;
    testing_support::FaultyCalls secondCalls;
    // The second store gives up on the lock only after waiting; skipping the pauses keeps the test
    // from really waiting that long.
    secondCalls.skipPauses = true;
    engine::Settings first(dir.Path());
    engine::Settings second(dir.Path(), nullptr, secondCalls);
    // The other game writes in between, while this one holds the folder's lock (the same thread: it never lets go).
    first.SetBeforeRenameHook([&] { second.SetInt("Idioma", 2); });
    engine::LogCapture log;
    first.SetInt("CurrentLevel", 5);
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty());
    EXPECT_THAT(log.Messages(engine::LogLevel::Info),
                testing::ElementsAre(testing::HasSubstr("held the data folder's lock for 2 s")));
    // The second store's file with Idioma is in place first, then the first store renames its own
    // over it. That both renames succeed shows each store has a temporary file of its own.
    EXPECT_EQ(engine::Json::parse(Read(dir.Path() / "settings.json")), engine::Json::parse(R"({"CurrentLevel": 5})"))
        << "the later rename wins whole: without the lock, the merge read the file before the other write";
}

TEST(Settings, ASettingsFileThatIsAFolderIsLeftWhereItIsAndSaidToBeAFolder) {
    TempDir dir;
    std::filesystem::create_directory(dir.Path() / "settings.json");
    engine::LogCapture log;
    engine::Settings settings(dir.Path());
    ASSERT_EQ(log.Messages(engine::LogLevel::Error).size(), 1u);
    EXPECT_THAT(log.Messages(engine::LogLevel::Error)[0], testing::HasSubstr("is a folder"));
    EXPECT_THAT(log.Messages(engine::LogLevel::Error)[0], testing::Not(testing::HasSubstr("JSON")));
    settings.SetInt("Audio", 1);
    // A folder is neither replaced by the save nor moved aside as a corrupt file would be.
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "settings.json"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "settings.json.corrupt"));
    EXPECT_EQ(log.Messages(engine::LogLevel::Error).size(), 2u) << "the failed save is reported";
    // The one entry left is the folder settings.json itself.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1) << "no temporary file is left";
}

TEST(Settings, ADanglingLinkIsSaidToLeadNowhereAndTheFirstSaveReplacesIt) {
    TempDir dir;
    std::filesystem::create_symlink(dir.Path() / "gone.json", dir.Path() / "settings.json");
    engine::LogCapture log;
    engine::Settings settings(dir.Path());
    // A link to nothing holds no progress that could be lost, so it is told as information and not
    // as an error.
    ASSERT_EQ(log.Messages(engine::LogLevel::Info).size(), 1u);
    EXPECT_THAT(log.Messages(engine::LogLevel::Info)[0], testing::HasSubstr("gone.json\", which does not exist"));
    settings.SetInt("CurrentLevel", 2);
    // Looks at the path without following links: a regular file here means the link itself was
    // replaced. Writing through the link would have made gone.json instead.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(dir.Path() / "settings.json")));
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty());
}

TEST(Settings, TheDataFolderIsMadeWithTheFoldersAboveItAndAFileInTheWayIsAReason) {
    TempDir dir;
    std::error_code ec;
    // The slash at the end gives the path an empty last part, which must not count as a folder
    // that cannot be made.
    EXPECT_TRUE(engine::CreateFoldersDurably(dir.Path() / "a" / "b" / "c/", ec)) << ec.message();
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "a" / "b" / "c"));
    EXPECT_TRUE(engine::CreateFoldersDurably(dir.Path() / "a", ec)) << "a folder already there is used";
    std::ofstream(dir.Path() / "file") << "x";
    EXPECT_FALSE(engine::CreateFoldersDurably(dir.Path() / "file", ec));
    EXPECT_TRUE(ec);
    // Here the file stands in the middle of the path, where a folder would have to be; above it
    // was the last part.
    EXPECT_FALSE(engine::CreateFoldersDurably(dir.Path() / "file" / "inside", ec));
    EXPECT_TRUE(ec);
}

// Makes a folder unwritable even for root (the immutable flag) while it lives.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const std::filesystem::path& path) : _path(path) {
        // The permissions go first, because a folder that is already immutable refuses a change of
        // its mode. The destructor undoes the two in the opposite order for the same reason.
        std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        SetImmutable(true);
    }
    ~ReadOnlyFolder() {
        SetImmutable(false);
        std::filesystem::permissions(_path, std::filesystem::perms::owner_all);
    }
    // Tries to make a file instead of trusting the calls above, since root passes over permission
    // bits and not every file system knows the immutable flag. The probe is removed again, so the
    // folder's content stays as it was.
    bool Holds() const {
        std::FILE* probe = std::fopen((_path / "probe").c_str(), "w");
        if (!probe) return true;
        std::fclose(probe);
        std::filesystem::remove(_path / "probe");
        return false;
    }

private:
    void SetImmutable(bool on) {
        int fd = ::open(_path.c_str(), O_RDONLY | O_DIRECTORY);
        // A failure here or in the calls below is not reported; Holds shows whether the folder
        // really refuses writes.
        if (fd < 0) return;
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            // Changes this one bit and writes the others back as they were read.
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        ::close(fd);
    }
    std::filesystem::path _path;
};

TEST(Settings, ABadFileInAReadOnlyFolderIsSaidToStayWhereItIsAndIsNeverWrittenOver) {
    TempDir dir;
    std::ofstream(dir.Path() / "settings.json") << "{not json";
    // Held in an optional so that the test can lift the protection halfway with reset. Declared
    // after the temporary folder, it also ends first, which lets that folder be removed.
    std::optional<ReadOnlyFolder> readOnly(dir.Path());
    if (!readOnly->Holds()) GTEST_SKIP() << "this file system lets the folder be written";
    engine::LogCapture log;
    engine::Settings settings(dir.Path());
    ASSERT_EQ(log.Messages(engine::LogLevel::Error).size(), 1u);
    const std::string message = log.Messages(engine::LogLevel::Error)[0];
    EXPECT_THAT(message, testing::HasSubstr("could not be moved aside"));
    // The file could not be moved, so the message must not name a place where a copy would be
    // found.
    EXPECT_THAT(message, testing::Not(testing::HasSubstr("kept as")));
    EXPECT_THAT(message, testing::Not(testing::HasSubstr("moved to")));
    // Saving now would destroy the only copy of the bad file, so the save has to leave it alone.
    settings.SetInt("Audio", 1);
    EXPECT_EQ(Read(dir.Path() / "settings.json"), "{not json");
    readOnly.reset();
    // This save tries again to move the bad file aside, succeeds, and only then puts a new
    // settings.json in its place.
    settings.SetInt("Audio", 0);
    EXPECT_EQ(Read(dir.Path() / "settings.json.corrupt"), "{not json") << "set aside once the folder can be written";
    EXPECT_EQ(engine::Settings(dir.Path()).Values(), (std::map<std::string, int>{{"Audio", 0}}));
}

}  // namespace
