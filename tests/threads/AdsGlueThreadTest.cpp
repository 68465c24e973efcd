// The rewarded-ads glue on the ads stand-in's real worker thread (run under ThreadSanitizer): the stand-in raises
// its events from its worker while the main thread runs frames, and the glue must reach the game only through
// the main-thread queue, also while its scene is being torn down.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/LevelSettings.h"
#include "core/MemoryGameController.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Probes.h"
#include "sdk/Services.h"
#include "sdk/ads/LocalMobileAds.h"
#include "services/AnunciosHelper.h"
#include "support/TestEngine.h"

using testing_support::TestEngine;

namespace {

const char* const kFixtures = MEMORY_GAME_TEST_FIXTURES "/../services/fixtures";
// Frames are only a few microseconds each, even under the sanitizer: enough for many seconds of worker time.
constexpr int kMaxFrames = 2'000'000;

// Every log line with the thread that wrote it.
class ThreadLog : public engine::LogSink {
public:
    void Write(engine::LogLevel, std::string_view message) override {
        std::lock_guard lock(_mutex);
        _lines.push_back({std::string(message), std::this_thread::get_id()});
    }
    struct Line {
        std::string message;
        std::thread::id thread;
    };
    std::vector<Line> Lines() {
        std::lock_guard lock(_mutex);
        return _lines;
    }

private:
    std::mutex _mutex;
    std::vector<Line> _lines;
};

class AdsGlueThreadTest : public ::testing::Test {
protected:
    AdsGlueThreadTest() {
        sdk::ads::LocalAdsOptions options;
        options.initializeSeconds = 0;
        options.loadSeconds = 0;
        options.rewardSeconds = 0.05;  // after the opening, in real time
        options.pacing = sdk::Pacing::RealTime;
        ads = std::make_unique<sdk::ads::LocalMobileAds>(clock, options);
        sdk::CurrentServices() = {ads.get(), nullptr, nullptr};
        engine::Log::AddSink(log);
    }
    ~AdsGlueThreadTest() override {
        engine::Log::RemoveSink(log);
        sdk::CurrentServices() = {};
    }

    // Frames until `done` holds, the worker running on its own meanwhile; false if it never does.
    static bool FramesUntil(TestEngine& engine, const std::function<bool()>& done) {
        for (int i = 0; i < kMaxFrames; ++i) {
            if (done()) return true;
            engine.Frame();
            std::this_thread::yield();
        }
        return done();
    }
    bool Logged(const std::string& message) {
        for (auto& line : log->Lines())
            if (line.message == message) return true;
        return false;
    }

    std::shared_ptr<ThreadLog> log = std::make_shared<ThreadLog>();
    engine::SteadyClock clock;  // real time: the worker runs on its own
    std::unique_ptr<sdk::ads::LocalMobileAds> ads;
};

TEST_F(AdsGlueThreadTest, AWholeShowingFromTheWorkerIsHandledOnTheMainThread) {
    TestEngine engine(kFixtures, {"scenes/ads.json"});
    fixture::RegisterProbes(engine.Types());
    engine->LoadSceneNow(0);
    AnunciosHelper* helper = AnunciosHelper::GetInstance();
    ASSERT_NE(helper, nullptr);
    auto* levels = engine->Find("Canvas/Game")->GetComponent<LevelSettings>();
    engine->Find("Canvas/Game")->GetComponent<MemoryGameController>()->StartGame(nullptr);  // ads need a game

    ASSERT_TRUE(FramesUntil(engine, [&] { return Logged("HandleRewardedAdLoaded event received"); }));
    auto shown = helper->rewardedAdJogadas;
    helper->ShowRewardedJogadas();
    ASSERT_TRUE(FramesUntil(engine, [&] { return levels->GetNumberOfMoves() == 3; }));
    ads->Press("close");
    ASSERT_TRUE(FramesUntil(engine, [&] { return Logged("HandleRewardedAdClosed event received"); }));
    ASSERT_TRUE(FramesUntil(engine, [&] { return helper->rewardedAdJogadas->IsLoaded(); }));
    EXPECT_NE(helper->rewardedAdJogadas, shown);
    EXPECT_EQ(levels->GetNumberOfMoves(), 3);
    EXPECT_FALSE(AnunciosHelper::AssistindoAnuncio());
    EXPECT_EQ(engine->Find("Canvas/Wiring")->GetComponent<fixture::Probe>()->counter, 2)
        << "the scene's listener ran on the main thread at the reward and at the close";

    int handled = 0;
    for (auto& line : log->Lines()) {
        if (!line.message.starts_with("Handle")) continue;
        ++handled;
        EXPECT_EQ(line.thread, std::this_thread::get_id()) << line.message;
    }
    EXPECT_EQ(handled, 4);  // loaded, opening, closed, loaded
}

// The worker raises the first ad's events while the scene, and the engine with its queue, go away: an event
// that arrives after that runs no handler, and nothing it posted runs later.
TEST_F(AdsGlueThreadTest, EventsArrivingWhileTheSceneGoesAwayReachNothing) {
    const auto handled = [&] {
        int lines = 0;
        for (auto& line : log->Lines()) lines += line.message.starts_with("Handle");
        return lines;
    };
    int late = 0;
    for (int round = 0; round < 50; ++round) {
        std::shared_ptr<sdk::ads::IRewardedAd> ad;
        const int atStart = handled();
        int atEnd = 0;
        {
            TestEngine engine(kFixtures, {"scenes/ads.json"});
            fixture::RegisterProbes(engine.Types());
            engine->LoadSceneNow(0);
            for (int frame = 0; frame < round % 5; ++frame) engine.Frame();
            ad = AnunciosHelper::GetInstance()->rewardedAdJogadas;
            ASSERT_NE(ad, nullptr);
            atEnd = handled();
        }
        ads->Settle();  // every job due has run: the load is over and its event raised
        ASSERT_TRUE(ad->IsLoaded());
        EXPECT_EQ(handled(), atEnd) << "round " << round << ": a handler ran after its scene had gone";
        late += atEnd == atStart;
    }
    EXPECT_GT(late, 0) << "no load ended after its scene had gone";
}

}  // namespace
