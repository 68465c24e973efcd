// What the player or an automation run asks of the game: read from the command line on the desktop and
// headless, set by the page in the browser.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Calendar.h"
#include "sdk/ads/LocalMobileAds.h"
#include "sdk/analytics/LocalAnalytics.h"
#include "sdk/review/LocalReview.h"

namespace app {

struct Options {
    bool headless = false;
    std::string dataDir;                // empty: the per-user data folder
    std::string assetsDir;              // empty: the assets folder the game was built with
    std::optional<std::uint64_t> seed;  // fixed seed for a reproducible run
    int fps = 60;                       // headless frame rate (fixed frame time 1/fps)
    int windowWidth = 540;              // the window's size in points (a phone's 9:16 by default)
    int windowHeight = 960;
    std::optional<engine::Date> date;  // the daily game's date instead of today's
    std::string script;                // automation script to run, then exit
    std::string record;                // write the game played as an automation script here
    sdk::ads::AdsMode ads = sdk::ads::AdsMode::Normal;
    sdk::analytics::AnalyticsMode analytics = sdk::analytics::AnalyticsMode::Normal;
    sdk::review::ReviewMode review = sdk::review::ReviewMode::Normal;
    bool help = false;
    std::optional<std::string> checkAssets;  // --check-assets [DIR]: check the folder (empty: the assets folder)
    bool version = false;                    // print the version and exit
};

// The length of every frame of a run that must repeat exactly: headless 1/fps; in the window 1/60 while a
// script plays or a game is recorded. 0 when the window's frames follow real time.
double FixedFrameTime(const Options& options);

}  // namespace app
