// Tests of the analytics stand-in: the JSON lines it appends, the dependency check, an unwritable folder.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/analytics/LocalAnalytics.h"

namespace sdk::analytics {
namespace {

namespace fs = std::filesystem;

// Each test gets its own clock and temporary folder. The tests hold the service in locals or
// temporaries, so it is destroyed before the fixture and never outlives the clock or the folder it
// was given.
class LocalAnalyticsTest : public testing::Test {
protected:
    LocalAnalyticsTest() {
        // mkdtemp replaces the XXXXXX in place, so it needs a writable buffer and not a string
        // literal.
        std::string pattern = (fs::temp_directory_path() / "analytics-test-XXXXXX").string();
        _dir = mkdtemp(pattern.data());
    }
    ~LocalAnalyticsTest() override { fs::remove_all(_dir); }

    // Services made in one test share the clock and folder, so a second one finds the file the
    // first one left.
    std::unique_ptr<LocalAnalytics> Make(AnalyticsMode mode = AnalyticsMode::Normal) {
        LocalAnalyticsOptions options;
        options.mode = mode;
        return std::make_unique<LocalAnalytics>(_clock, _dir, options);
    }

    // Reads the file afresh on each call. Call it after Settle or after the service is destroyed,
    // or events may still be on their way. A missing file gives an empty list, so check the size
    // before indexing.
    std::vector<std::string> Lines() const {
        std::ifstream in(_dir / "analytics.jsonl", std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    engine::ManualClock _clock;
    fs::path _dir;
};

TEST_F(LocalAnalyticsTest, EachEventIsOneJsonLineWithItsTimeAndParams) {
    auto analytics = Make();
    _clock.Set(12.5);
    analytics->LogEvent("fase_concluida", {{"type", "fase_12"}});
    _clock.Advance(1.0);
    // The quotes and the line break must be escaped in the file: a raw line break would split this
    // event in two and the count of 3 below would fail.
    analytics->LogEvent("idioma", {{"type", "Configurações \"já\"\n"}, {"extra", ""}});
    analytics->LogEvent("vazio", {});
    analytics->Settle();

    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    // Comparing the raw text also pins the key order and the number format, which the parsed
    // comparisons below would not notice.
    EXPECT_EQ(lines[0], R"({"time":12.5,"name":"fase_concluida","params":{"type":"fase_12"}})");
    EXPECT_NE(lines[1].find("Configurações"), std::string::npos) << "UTF-8 written as it is: " << lines[1];
    const auto second = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(second["time"], 13.5);
    EXPECT_EQ(second["name"], "idioma");
    EXPECT_EQ(second["params"], (nlohmann::json{{"type", "Configurações \"já\"\n"}, {"extra", ""}}));
    EXPECT_EQ(nlohmann::json::parse(lines[2])["params"], nlohmann::json::object());
}

TEST_F(LocalAnalyticsTest, AppendsToTheEventsOfEarlierRuns) {
    // The temporary service dies at the end of the statement with no Settle, so the event must
    // have reached the file by the time the destructor returns.
    Make()->LogEvent("first_run", {{"type", "a"}});
    Make()->LogEvent("second_run", {{"type", "b"}});
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[1])["name"], "second_run");
}

TEST_F(LocalAnalyticsTest, EventsLoggedBeforeTheCheckCompletesAreWritten) {
    auto analytics = Make();
    std::atomic<bool> checked{false};
    analytics->CheckAndFixDependenciesAsync([&](DependencyStatus) { checked = true; });
    analytics->LogEvent("game_over", {{"type", "fase_3"}});
    analytics->Settle();
    // The clock has not moved, so the check is still waiting after Settle, yet the event is
    // already in the file.
    EXPECT_FALSE(checked);
    EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(LocalAnalyticsTest, CheckCompletesLaterOnTheWorkerWithTheModesStatus) {
    const std::pair<AnalyticsMode, DependencyStatus> cases[] = {
        {AnalyticsMode::Normal, DependencyStatus::Available},
        {AnalyticsMode::Unavailable, DependencyStatus::UnavailableOther},
    };
    for (auto [mode, expected] : cases) {
        SCOPED_TRACE(DependencyStatusName(expected));
        auto analytics = Make(mode);
        std::mutex mutex;
        std::vector<DependencyStatus> statuses;
        std::thread::id completedOn;
        analytics->CheckAndFixDependenciesAsync([&](DependencyStatus status) {
            std::lock_guard lock(mutex);
            statuses.push_back(status);
            completedOn = std::this_thread::get_id();
        });
        analytics->Settle();
        // Still busy with no time passed: the check is waiting, not lost.
        EXPECT_TRUE(analytics->Busy());
        _clock.Advance(1.0);
        analytics->Settle();
        std::lock_guard lock(mutex);
        // Comparing the whole list shows that the callback ran exactly once. The thread check
        // below needs this, since a default thread id would also differ from the test's.
        EXPECT_EQ(statuses, std::vector<DependencyStatus>{expected});
        EXPECT_NE(completedOn, std::this_thread::get_id());
    }
}

TEST_F(LocalAnalyticsTest, AFolderThatCannotBeWrittenIsReportedOnceAndTheGameGoesOn) {
    // A plain file stands where the folder should be, so opening a path below it fails even for a
    // user whom permissions would not stop.
    std::ofstream(_dir / "not-a-folder") << "x";
    std::mutex mutex;
    std::vector<std::string> errors;
    LocalAnalyticsOptions options;
    options.onError = [&](const std::string& message) {
        std::lock_guard lock(mutex);
        errors.push_back(message);
    };
    LocalAnalytics analytics(_clock, _dir / "not-a-folder", options);
    analytics.LogEvent("fase_concluida", {{"type", "fase_1"}});
    analytics.LogEvent("fase_concluida", {{"type", "fase_2"}});
    analytics.Settle();
    std::lock_guard lock(mutex);
    // Two events fail but only the first is reported.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("not-a-folder/analytics.jsonl"), std::string::npos) << errors[0];
}

TEST(DependencyStatusName, GivesTheServicesOwnNames) {
    EXPECT_EQ(DependencyStatusName(DependencyStatus::Available), "Available");
    EXPECT_EQ(DependencyStatusName(DependencyStatus::UnavailableUpdaterequired), "UnavailableUpdaterequired");
    EXPECT_EQ(DependencyStatusName(static_cast<DependencyStatus>(99)), "Unknown");
}

TEST(ParseAnalyticsMode, KnowsEveryCommandLineValueAndNothingElse) {
    EXPECT_EQ(ParseAnalyticsMode("normal"), AnalyticsMode::Normal);
    EXPECT_EQ(ParseAnalyticsMode("unavailable"), AnalyticsMode::Unavailable);
    // An unknown word gives no value instead of a default mode, so the caller can tell it from a
    // valid one.
    EXPECT_EQ(ParseAnalyticsMode("off"), std::nullopt);
}

}  // namespace
}  // namespace sdk::analytics
