// The analytics glue against the SDK's local stand-in: the log line and the event of LogFirebaseEvent, the
// dependency check's continuation on the worker, and the class-wide instance.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "sdk/Services.h"
#include "sdk/analytics/LocalAnalytics.h"
#include "services/FirebaseController.h"
#include "support/TestEngine.h"

using testing_support::TempDir;
using testing_support::TestEngine;

namespace {

// Checks an analytics controller in a loaded scene by comparing captured log lines with events
// read back from a JSON-lines file in a temporary folder. The controller's service comes from
// sdk::CurrentServices, so LoadWith installs it before the scene loads; one test skips that step
// to run with none. Time stands still until a test moves the clock, which lets it look at the
// state both before and after the dependency check.
const char* const kFixtures = MEMORY_GAME_TEST_FIXTURES "/../services/fixtures";

class FirebaseTest : public ::testing::Test {
protected:
    FirebaseTest() : engine(kFixtures, {"scenes/analytics.json"}, 60, data.Path()) {}
    // This body runs before any member is destroyed, so the shared pointer is cleared before the
    // engine, and then the service it points to, go away.
    ~FirebaseTest() override { sdk::CurrentServices().analytics = nullptr; }

    // The stand-in the app would install, stepped by the test; then the scene, whose start begins the check.
    void LoadWith(sdk::analytics::AnalyticsMode mode) {
        sdk::analytics::LocalAnalyticsOptions options;
        options.mode = mode;
        options.pacing = sdk::Pacing::Stepped;
        analytics = std::make_unique<sdk::analytics::LocalAnalytics>(clock, data.Path(), options);
        sdk::CurrentServices().analytics = analytics.get();
        engine->LoadSceneNow(0);
    }
    FirebaseController* Controller() { return engine->Find("Analytics")->GetComponent<FirebaseController>(); }
    // The events written so far, as parsed JSON lines.
    std::vector<nlohmann::json> Events() {
        // The worker settles before the file is opened, so events just logged are in it. Each call
        // reads from the start and returns the whole history; a missing file gives an empty
        // vector.
        analytics->Settle();
        std::ifstream in(data.Path() / "analytics.jsonl");
        std::vector<nlohmann::json> events;
        for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
        return events;
    }
    // Lets the stand-in's dependency check complete on its worker.
    void CompleteCheck() {
        // Moving the clock only makes the check due; settling afterwards lets the worker act on
        // it, so the order matters.
        clock.Advance(1.0);
        analytics->Settle();
    }

    // Members are destroyed in reverse order: the engine goes first, then the service, then the
    // clock and the folder that the service was given. The log capture is declared first so that
    // it is in place while the engine is built and torn down.
    engine::LogCapture log;
    TempDir data;
    engine::ManualClock clock;
    std::unique_ptr<sdk::analytics::LocalAnalytics> analytics;
    TestEngine engine;
};

TEST_F(FirebaseTest, TheCatalogueHoldsItsDefaults) {
    LoadWith(sdk::analytics::AnalyticsMode::Normal);
    FirebaseController* c = Controller();
    const std::pair<const std::string&, const char*> fields[] = {
        {c->eventoCompletouFase, "fase_concluida"},
        {c->eventoAssistiuReward, "ad_reward"},
        {c->eventoGameOver, "game_over"},
        {c->eventoAvaliacao, "avaliar_jogo"},
        {c->paramFase, "fase_"},
        {c->paramMaisJogadas, "mais_jogadas"},
        {c->paramAvaliacao, "avaliou"},
    };
    for (auto& [field, expected] : fields) EXPECT_EQ(field, expected);
}

TEST_F(FirebaseTest, AnEventIsLoggedThenHandedToTheSdkWithItsOneTypeParameter) {
    LoadWith(sdk::analytics::AnalyticsMode::Normal);
    FirebaseController* c = Controller();
    c->LogFirebaseEvent(c->eventoCompletouFase, c->paramFase + std::to_string(12));
    c->LogFirebaseEvent(c->eventoAssistiuReward, "");

    EXPECT_EQ(log.Messages(engine::LogLevel::Info),
              (std::vector<std::string>{"Log Firebase Event: fase_concluida  - parametro: fase_12",
                                        "Log Firebase Event: ad_reward  - parametro: "}));
    const auto events = Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["name"], "fase_concluida");
    EXPECT_EQ(events[0]["params"], (nlohmann::json{{"type", "fase_12"}}));
    EXPECT_EQ(events[1]["name"], "ad_reward");
    EXPECT_EQ(events[1]["params"], (nlohmann::json{{"type", ""}})) << "an empty value is still passed";
}

TEST_F(FirebaseTest, EventsBeforeTheCheckCompletesGoToTheSdkAndASuccessfulCheckReadsTheDefaultApp) {
    LoadWith(sdk::analytics::AnalyticsMode::Normal);
    Controller()->LogFirebaseEvent("game_over", "fase_3");
    // Events settles the worker but leaves the clock alone, so the event reaches the file while
    // the check is still pending.
    EXPECT_EQ(Events().size(), 1u);
    EXPECT_FALSE(log.Contains("Firebase inicializado")) << "the scene does not wait for the check";
    EXPECT_EQ(analytics->DefaultAppReads(), 0);

    CompleteCheck();
    EXPECT_EQ(log.Count("Firebase inicializado"), 1);
    EXPECT_EQ(analytics->DefaultAppReads(), 1);
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty());
}

TEST_F(FirebaseTest, AFailedCheckLogsOneErrorNamingTheStatusAndEventsGoOn) {
    LoadWith(sdk::analytics::AnalyticsMode::Unavailable);
    CompleteCheck();
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              std::vector<std::string>{"Could not resolve all Firebase dependencies: UnavailableOther"});
    EXPECT_FALSE(log.Contains("Firebase inicializado"));
    EXPECT_EQ(analytics->DefaultAppReads(), 0);
    Controller()->LogFirebaseEvent("game_over", "fase_1");
    EXPECT_EQ(Events().size(), 1u);
}

TEST_F(FirebaseTest, TheLatestControllerCreatedIsTheInstanceUntilItIsDestroyed) {
    LoadWith(sdk::analytics::AnalyticsMode::Normal);
    EXPECT_EQ(FirebaseController::GetInstance(), Controller());
    engine::GameObject* second = engine->CreateObject("SecondAnalytics");
    auto* later = second->AddComponent<FirebaseController>();
    EXPECT_EQ(FirebaseController::GetInstance(), later);
    // The later controller took the instance over as soon as it was added, and destroying it
    // clears the instance at once, with no frame in between, though the first controller is still
    // in the scene.
    engine->Destroy(second);
    EXPECT_EQ(FirebaseController::GetInstance(), nullptr) << "no fallback to the earlier one";
}

TEST_F(FirebaseTest, WithoutAnSdkTheLineIsStillWrittenAndNoCheckRuns) {
    // LoadWith is left out, so the services hold no analytics when the scene starts.
    engine->LoadSceneNow(0);
    Controller()->LogFirebaseEvent("avaliar_jogo", "avaliou");
    EXPECT_EQ(log.Messages(engine::LogLevel::Info),
              std::vector<std::string>{"Log Firebase Event: avaliar_jogo  - parametro: avaliou"});
    EXPECT_FALSE(std::ifstream(data.Path() / "analytics.jsonl").good());
}

}  // namespace
