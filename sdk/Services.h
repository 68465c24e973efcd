// The outside services the game's glue talks to; the app fills them in at start-up.
#pragma once

namespace sdk {

namespace ads {
class IMobileAds;
}
namespace analytics {
class IAnalytics;
}
namespace review {
class IReviewService;
}

// A null pointer means the build or the run has no such service; the glue then does without it.
// The app sets the pointers before the first scene loads and keeps the services alive until the
// game has shut down; the glue only reads them, on the main thread.
struct Services {
    ads::IMobileAds* ads = nullptr;
    analytics::IAnalytics* analytics = nullptr;
    review::IReviewService* review = nullptr;
};

Services& CurrentServices();

}  // namespace sdk
