// A headless game run on the outside services' stand-ins, stepped like the app steps them: before each frame
// the simulated clock moves by the frame time and every stand-in settles; analytics events are kept in memory.
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sdk/Services.h"
#include "sdk/ads/LocalMobileAds.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/review/LocalReview.h"
#include "support/TestEngine.h"

namespace testing_support {

// Every event the game logs, as (name, value of "type"); the dependency check never completes.
class RecordedAnalytics : public sdk::analytics::IAnalytics {
public:
    using Event = std::pair<std::string, std::string>;
    void CheckAndFixDependenciesAsync(std::function<void(sdk::analytics::DependencyStatus)>) override {}
    void TouchDefaultApp() override {}
    void LogEvent(const std::string& name, const std::vector<sdk::analytics::Parameter>& params) override {
        events.emplace_back(name, params.size() == 1 && params[0].name == "type" ? params[0].value : "?");
    }
    std::vector<Event> events;
};

// The stand-ins' failure switches, as --ads and --review set them.
struct StandInModes {
    sdk::ads::AdsMode ads = sdk::ads::AdsMode::Normal;
    sdk::review::ReviewMode review = sdk::review::ReviewMode::Normal;
};

class StandInRun {
public:
    // The services are installed before the scene loads, as the app does.
    StandInRun(std::filesystem::path assetsRoot, std::vector<std::string> scenes, StandInModes modes = {})
        : ads(MakeAds(modes.ads)), review(MakeReview(modes.review)), engine(std::move(assetsRoot), std::move(scenes)) {
        sdk::CurrentServices() = {ads.get(), &analytics, review.get()};
    }
    ~StandInRun() { sdk::CurrentServices() = {}; }

    void Load(int scene = 0) { engine->LoadSceneNow(scene); }
    void Frame() {
        clock.Advance(engine.FrameTime());
        Settle();
        engine.Frame();
    }
    void Advance(double seconds) {
        const long frames = static_cast<long>(std::ceil(seconds / engine.FrameTime() - 1e-6));
        for (long i = 0; i < frames; ++i) Frame();
    }
    // A tap on a scene object, delivered with one frame like Frame().
    bool Tap(const std::string& path) {
        clock.Advance(engine.FrameTime());
        Settle();
        return engine.Tap(path);
    }
    void Settle() {
        ads->Settle();
        review->Settle();
    }

    engine::ManualClock clock;
    RecordedAnalytics analytics;
    std::unique_ptr<sdk::ads::LocalMobileAds> ads;
    std::unique_ptr<sdk::review::LocalReview> review;
    TestEngine engine;  // last: the scene goes before the stand-ins stop

private:
    std::unique_ptr<sdk::ads::LocalMobileAds> MakeAds(sdk::ads::AdsMode mode) {
        sdk::ads::LocalAdsOptions options;
        options.mode = mode;
        options.pacing = sdk::Pacing::Stepped;
        return std::make_unique<sdk::ads::LocalMobileAds>(clock, options);
    }
    std::unique_ptr<sdk::review::LocalReview> MakeReview(sdk::review::ReviewMode mode) {
        sdk::review::LocalReviewOptions options;
        options.mode = mode;
        options.pacing = sdk::Pacing::Stepped;
        return std::make_unique<sdk::review::LocalReview>(clock, options);
    }
};

}  // namespace testing_support
