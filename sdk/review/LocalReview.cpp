// The review stand-in: requests granted on the worker after a delay, launched dialogs shown one at a time.
#include "sdk/review/LocalReview.h"

#include <deque>
#include <mutex>
#include <set>

#include "sdk/common/ServiceThread.h"

namespace sdk::review {

// Grants review requests after a delay and shows a dialog for each grant that is launched. A
// finished request hands out a token, a launch spends it and queues its operation as a dialog, and
// a press takes the front dialog off and completes that operation. LocalReview owns this shared
// state while managers hold it weakly. The mutex guards the tokens, the dialogs and the last
// answer, and operations are completed outside it.
struct LocalReview::Core {
    Core(const engine::Clock& clock, LocalReviewOptions chosen) : options(chosen), thread(clock, options.pacing) {}

    const LocalReviewOptions options;
    mutable std::mutex mutex;
    std::uint64_t lastToken = 0;
    std::set<std::uint64_t> unusedTokens;                       // granted review infos not launched yet
    std::deque<std::shared_ptr<AsyncOperation<void>>> dialogs;  // on screen first, then waiting
    std::string lastAnswer;
    ServiceThread thread;  // last member: joined before the others go
};

namespace {

class LocalReviewManager : public IReviewManager {
public:
    explicit LocalReviewManager(std::weak_ptr<LocalReview::Core> core) : _core(std::move(core)) {}

    std::shared_ptr<AsyncOperation<ReviewFlowResult>> RequestReviewFlow() override {
        auto operation = std::make_shared<AsyncOperation<ReviewFlowResult>>();
        auto core = _core.lock();
        if (!core) {
            operation->Complete({kErrorServiceUnavailable, std::nullopt});
            return operation;
        }
        // The job holds a plain pointer because the thread is a member of the core: a shared one
        // would let a queued job keep its own queue alive. The thread is destroyed first, so the
        // pointer stays good while jobs run.
        core->thread.PostAfter(core->options.requestSeconds, [operation, c = core.get()] {
            if (c->options.mode == ReviewMode::Fail) {
                operation->Complete({kErrorServiceUnavailable, std::nullopt});
                return;
            }
            ReviewInfo info;
            {
                std::lock_guard lock(c->mutex);
                // Counting starts at 1, so token 0 is never granted. The token is stored before
                // the operation completes, so a caller that sees the result can launch with it at
                // once.
                info.token = ++c->lastToken;
                c->unusedTokens.insert(info.token);
            }
            operation->Complete({kNoError, info});
        });
        return operation;
    }

    std::shared_ptr<AsyncOperation<void>> LaunchReviewFlow(const ReviewInfo& reviewInfo) override {
        auto operation = std::make_shared<AsyncOperation<void>>();
        auto core = _core.lock();
        if (!core) {
            operation->Complete();
            return operation;
        }
        bool granted;
        {
            std::lock_guard lock(core->mutex);
            // The token is spent during the call, not in the job. If the same info is launched
            // twice, the first erase returns 1 and the second 0, so the second launch completes
            // without a dialog.
            granted = core->unusedTokens.erase(reviewInfo.token) > 0;
        }
        core->thread.PostAfter(0, [operation, granted, c = core.get()] {
            if (!granted) {
                operation->Complete();
                return;
            }
            std::lock_guard lock(c->mutex);
            // The operation itself is the queue entry. It stays incomplete until its dialog
            // reaches the front and is answered.
            c->dialogs.push_back(operation);
        });
        return operation;
    }

private:
    std::weak_ptr<LocalReview::Core> _core;
};

bool IsDialogButton(const std::string& id) {
    // These ids must match the buttons that Screen offers, since Press ignores others.
    return id == "star1" || id == "star2" || id == "star3" || id == "star4" || id == "star5" || id == "not-now";
}

}  // namespace

std::optional<ReviewMode> ParseReviewMode(std::string_view value) {
    if (value == "normal") return ReviewMode::Normal;
    if (value == "fail") return ReviewMode::Fail;
    return std::nullopt;
}

LocalReview::LocalReview(const engine::Clock& clock, LocalReviewOptions options)
    : _core(std::make_shared<Core>(clock, options)) {}

LocalReview::~LocalReview() = default;

std::unique_ptr<IReviewManager> LocalReview::CreateManager() { return std::make_unique<LocalReviewManager>(_core); }

void LocalReview::Settle() { _core->thread.Settle(); }

std::optional<StandInScreen> LocalReview::Screen() const {
    std::lock_guard lock(_core->mutex);
    if (_core->dialogs.empty()) return std::nullopt;
    return StandInScreen{
        "review",
        "Enjoying the game?",
        {"Rate it in the store"},
        {{"star1", "1"}, {"star2", "2"}, {"star3", "3"}, {"star4", "4"}, {"star5", "5"}, {"not-now", "Not now"}},
        {"rate-in-store"}};
}

void LocalReview::Press(const std::string& buttonId) {
    if (!IsDialogButton(buttonId)) return;
    std::shared_ptr<AsyncOperation<void>> dismissed;
    {
        std::lock_guard lock(_core->mutex);
        if (_core->dialogs.empty()) return;
        // Taken off under the lock, so each dialog is answered once; a second tap applies to the
        // next one waiting, if there is one.
        dismissed = std::move(_core->dialogs.front());
        _core->dialogs.pop_front();
        _core->lastAnswer = buttonId;
    }
    // Completed by a job rather than here, so the caller sees the end of the flow only once that
    // job has run.
    _core->thread.PostAfter(0, [dismissed] { dismissed->Complete(); });
}

// An open dialog has no job of its own, so waiting for a tap does not count as busy.
bool LocalReview::Busy() const { return _core->thread.HasPendingJobs(); }

std::string LocalReview::LastAnswer() const {
    std::lock_guard lock(_core->mutex);
    return _core->lastAnswer;
}

}  // namespace sdk::review
