// The store under faults of its system calls and on files that are no settings: progress on disk is never lost.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "core/StoredProgress.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "support/FaultyCalls.h"
#include "support/TestEngine.h"

using testing_support::FaultyCalls;
using testing_support::TempDir;
using Call = FaultyCalls::Call;
namespace fs = std::filesystem;

namespace {

// Gives an empty string for a file that cannot be opened, so a lost settings.json shows up as a
// failed comparison.
std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The files in the folder besides settings.json itself.
std::vector<std::string> Others(const fs::path& dir) {
    std::vector<std::string> names;
    // The folder is walked in no fixed order, so a check on several names has to ignore their
    // order.
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename() != "settings.json") names.push_back(entry.path().filename().string());
    return names;
}

// The session below raises CurrentLevel and never touches BestStars.1 or Idioma, so a save made
// from memory alone would show up as those two keys going missing.
const char* const kStored = R"({"CurrentLevel": 5, "SettingsLevel": 0, "BestStars.1": 3, "Idioma": 2})";

struct FaultRow {
    const char* name;
    FaultyCalls::Fault fault;
    bool atStart;  // the fault is there when the game starts (else it starts on the first save)
};

TEST(SettingsFaults, NoFaultOfASystemCallLosesWhatTheFileHolds) {
    // The rows with atStart strike the reading of settings.json; the others strike a save, at the
    // temporary file, the rename or the lock.
    const FaultRow rows[] = {
        {"stat EIO", {Call::Fstat, EIO, "settings.json"}, true},
        {"open EMFILE", {Call::Open, EMFILE, "settings.json"}, true},
        {"open ENOMEM", {Call::Open, ENOMEM, "settings.json"}, true},
        {"open EACCES (mode 000)", {Call::Open, EACCES, "settings.json"}, true},
        {"read EIO", {Call::Read, EIO, "settings.json"}, true},
        {"mkstemp ENOSPC", {Call::MakeTemporary, ENOSPC, "settings.json.tmp-"}, false},
        {"write ENOSPC", {Call::Write, ENOSPC, "settings.json.tmp-"}, false},
        {"fsync EIO", {Call::Fsync, EIO, "settings.json.tmp-"}, false},
        {"rename EXDEV", {Call::Rename, EXDEV, "settings.json.tmp-"}, false},
        {"flock ENOLCK", {Call::Flock, ENOLCK, ""}, false},  // saved unlocked: nothing lost either
    };
    for (const FaultRow& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        const fs::path file = dir.Path() / "settings.json";
        std::ofstream(file) << kStored;
        FaultyCalls calls;
        engine::LogCapture log;
        // The constructor reads the file, so a fault meant for the start has to be in place before
        // it runs.
        if (row.atStart) calls.fault = row.fault;
        engine::Settings settings(dir.Path(), core::StoredProgressRules(), calls);
        calls.fault = row.fault;
        // What the session plays: from the defaults when the file could not be read.
        const int level = settings.GetInt("CurrentLevel", 1) + 1;
        // Where the file could not be read, the level is the default 1 plus 1, so 2; otherwise it
        // is 5 plus 1, so 6. Writing the 2 over the stored 5 is the loss this test guards against.
        settings.SetInts({{"CurrentLevel", level}, {"SettingsLevel", 0}});
        settings.SetInt("BestStars.9", 2);

        const std::string onDisk = Read(file);
        // Two outcomes are allowed: the file is byte for byte as before, or a save went through
        // that kept level 5 or higher and the stars of level 1.
        if (onDisk != kStored) {
            const engine::Json json = engine::Json::parse(onDisk);
            EXPECT_GE(json.value("CurrentLevel", 0), 5) << onDisk;
            EXPECT_EQ(json.value("BestStars.1", 0), 3) << onDisk;
        }
        EXPECT_THAT(Others(dir.Path()), testing::IsEmpty()) << "nothing set aside, no temporary file left";
        const auto errors = log.Messages(engine::LogLevel::Error);
        // A failed lock does not stop the save, so that row need not log an error.
        if (row.fault.call != Call::Flock) {
            ASSERT_FALSE(errors.empty());
            for (const std::string& error : errors) {
                EXPECT_THAT(error, testing::HasSubstr(std::strerror(row.fault.error))) << "the real cause";
                // Blaming the JSON would mean a system fault was taken for a corrupt file, and a
                // corrupt file gets moved aside.
                EXPECT_THAT(error, testing::Not(testing::HasSubstr("JSON")));
            }
        }

        // The fault is gone: the next save reads the file and merges the session into it.
        calls.fault.reset();
        // Setting one new key is enough to bring the earlier values, held in memory since their
        // saves failed, to the disk as well.
        settings.SetInt("Audio", 0);
        const engine::Settings again(dir.Path());
        // The merge keeps the higher level: the session's 2 against the stored 5 gives 5, and its
        // 6 against 5 gives 6.
        EXPECT_EQ(again.GetInt("CurrentLevel"), row.atStart ? 5 : 6) << "the further level";
        EXPECT_EQ(again.GetInt("BestStars.1"), 3);
        EXPECT_EQ(again.GetInt("BestStars.9"), 2);
        // The session never set this key, so it can only have come through from the file.
        EXPECT_EQ(again.GetInt("Idioma"), 2);
        EXPECT_EQ(again.GetInt("Audio"), 0);
    }
}

// Each row puts something at the path of settings.json that must not be read as a whole, then
// checks the refusal at the start, the refusal at a save, and the recovery once the path is free.
TEST(SettingsFaults, AFileThatIsNoRegularFileOrTooBigIsRefusedAtOnceAndLeftWhereItIs) {
    struct Row {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* said;
    };
    const Row rows[] = {
        {"FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "is a FIFO"},
        {"link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, "is a device"},
        {"over 4 MiB",
         [](const fs::path& f) {
             // The text is valid JSON followed by blanks, 19 bytes over the limit, so only its
             // size can be the reason to refuse it.
             std::ofstream(f) << "{\"CurrentLevel\": 5}" << std::string(engine::Settings::kMaxFileSize, ' ');
         },
         "more than 4 MiB"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        const fs::path file = dir.Path() / "settings.json";
        row.make(file);
        // Looks at the link itself and not at its target, so a link replaced by a plain file would
        // be noticed below.
        const auto before = fs::symlink_status(file);
        engine::LogCapture log;
        engine::Settings settings(dir.Path());  // returns: the FIFO does not block, /dev/zero is not read
        EXPECT_TRUE(settings.Values().empty());
        ASSERT_EQ(log.Messages(engine::LogLevel::Error).size(), 1u);
        EXPECT_THAT(log.Messages(engine::LogLevel::Error)[0], testing::HasSubstr(row.said));
        // The save is refused, but the value stays in memory for a later one.
        settings.SetInt("CurrentLevel", 2);
        EXPECT_EQ(fs::symlink_status(file).type(), before.type()) << "not written over";
        EXPECT_THAT(Others(dir.Path()), testing::IsEmpty()) << "not moved aside";
        EXPECT_EQ(log.Messages(engine::LogLevel::Error).size(), 2u) << "the save says why it did not happen";
        // For the link row this removes the link, not the device it leads to.
        fs::remove(file);
        settings.SetInt("Audio", 1);
        // CurrentLevel comes from the save that was refused, Audio from the one just made.
        EXPECT_EQ(engine::Settings(dir.Path()).Values(), (engine::SettingsValues{{"CurrentLevel", 2}, {"Audio", 1}}))
            << "saved once it is out of the way";
    }
}

TEST(SettingsFaults, StrayTemporaryFilesAreSweptAtStartButNotOneAnotherGameIsWriting) {
    TempDir dir;
    std::ofstream(dir.Path() / "settings.json") << R"({"CurrentLevel": 3})";
    // These names end in six characters, as mkstemp makes them. The name ending in "notmine" has
    // seven there and is left alone.
    for (const char* name : {"settings.json.tmp-AAAAAA", "settings.json.tmp-BBBBBB", "settings.json.tmp-CCCCCC"})
        std::ofstream(dir.Path() / name) << "{\"CurrentLevel\": 1";
    std::ofstream(dir.Path() / "settings.json.tmp-notmine") << "x";
    // Another game is writing this one: it holds it under an flock.
    const int writing = ::open((dir.Path() / "settings.json.tmp-CCCCCC").c_str(), O_RDONLY);
    // An flock belongs to one opening of the file, so a second opening conflicts with it even
    // inside this process. That lets the test play the other game.
    ASSERT_EQ(::flock(writing, LOCK_EX), 0);
    engine::LogCapture log;
    const engine::Settings settings(dir.Path());
    EXPECT_EQ(settings.GetInt("CurrentLevel"), 3);
    EXPECT_THAT(Others(dir.Path()),
                testing::UnorderedElementsAre("settings.json.tmp-CCCCCC", "settings.json.tmp-notmine"));
    // The two removed are AAAAAA and BBBBBB.
    EXPECT_THAT(log.Messages(engine::LogLevel::Info), testing::ElementsAre(testing::HasSubstr("removed 2")));
    ::close(writing);

    // While another game holds the folder's lock (in the middle of its save), nothing is swept.
    const int folder = ::open(dir.Path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(::flock(folder, LOCK_EX), 0);
    const engine::Settings during(dir.Path());
    // CCCCCC is no longer locked by now, so only the lock on the folder keeps it from being swept.
    EXPECT_EQ(Others(dir.Path()).size(), 2u);
    ::close(folder);
    const engine::Settings after(dir.Path());
    // With both locks gone, CCCCCC is a stray like the others and goes at the next start.
    EXPECT_THAT(Others(dir.Path()), testing::ElementsAre("settings.json.tmp-notmine"));
}

}  // namespace
