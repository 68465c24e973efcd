// The local stand-in for the in-app review interface: a timed request and a rating dialog screen.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/common/Clock.h"
#include "sdk/common/StandInScreen.h"
#include "sdk/review/Review.h"

namespace sdk::review {

// How requests end; chosen on the command line with --review=MODE.
enum class ReviewMode {
    Normal,  // "normal": every request is granted
    Fail,    // "fail": every request completes with kErrorServiceUnavailable
};

std::optional<ReviewMode> ParseReviewMode(std::string_view value);
inline constexpr std::string_view kReviewModeValues = "normal, fail";

struct LocalReviewOptions {
    ReviewMode mode = ReviewMode::Normal;
    double requestSeconds = 0.5;       // from RequestReviewFlow to its completion
    Pacing pacing = Pacing::RealTime;  // Inline in the game's runs of fixed frames
};

// The dialog screen has the id "review", the title "Enjoying the game?", the line "Rate it in the store"
// and the buttons "star1".."star5" (labels "1".."5") and "not-now" ("Not now"); any of them dismisses it.
// Launches wait in a queue: one dialog at a time, in launch order, each launch completing at its own
// dismissal. A review info is good for one launch; launching a used or unknown one completes at once.
class LocalReview : public IReviewService, public StandIn {
public:
    explicit LocalReview(const engine::Clock& clock, LocalReviewOptions options = {});
    ~LocalReview() override;

    std::unique_ptr<IReviewManager> CreateManager() override;

    void Settle() override;
    std::optional<StandInScreen> Screen() const override;
    void Press(const std::string& buttonId) override;
    bool Busy() const override;

    // The button that dismissed the last dialog ("star4", "not-now"), or empty; for tests and the log.
    std::string LastAnswer() const;

    struct Core;

private:
    std::shared_ptr<Core> _core;  // managers hold it weakly
};

}  // namespace sdk::review
