// The app store's in-app review interface as the game sees it: request a review flow, then launch it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "sdk/common/AsyncOperation.h"

namespace sdk::review {

inline constexpr int kNoError = 0;
inline constexpr int kErrorServiceUnavailable = -1;  // the store cannot offer a review flow now

// A grant to show the rating dialog once; only the manager that returned it can launch it.
struct ReviewInfo {
    std::uint64_t token = 0;  // 0 for a default-made info, which launches nothing
};

// A request's outcome: errorCode kNoError and a review info, or another code and no info.
struct ReviewFlowResult {
    int errorCode = kNoError;
    std::optional<ReviewInfo> reviewInfo;
};

// Everything is called on the main thread; the operations complete on a worker thread and are polled.
class IReviewManager {
public:
    virtual ~IReviewManager() = default;

    virtual std::shared_ptr<AsyncOperation<ReviewFlowResult>> RequestReviewFlow() = 0;

    // Completes once the rating dialog has been dismissed; the game learns nothing of what the player chose.
    virtual std::shared_ptr<AsyncOperation<void>> LaunchReviewFlow(const ReviewInfo& reviewInfo) = 0;
};

class IReviewService {
public:
    virtual ~IReviewService() = default;

    // Main thread. A manager may outlive the service; its operations then complete with a failure at once.
    virtual std::unique_ptr<IReviewManager> CreateManager() = 0;
};

}  // namespace sdk::review
