// The main-thread queue.
#include "engine/MainThreadQueue.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> call) {
    std::function<void()> wake;
    {
        std::lock_guard lock(_mutex);
        _calls.push_back(std::move(call));
        // Copied under the lock, since SetWake may replace it on another thread before the call
        // below.
        wake = _wake;
    }
    if (wake) wake();
}

void MainThreadQueue::SetWake(std::function<void()> wake) {
    std::lock_guard lock(_mutex);
    _wake = std::move(wake);
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> calls;
    {
        std::lock_guard lock(_mutex);
        // Emptying the queue first lets the calls run unlocked: one that posts again doesn't
        // deadlock, and its new call waits for the next drain.
        calls.swap(_calls);
    }
    for (auto& call : calls) call();
}

bool MainThreadQueue::Empty() const {
    std::lock_guard lock(_mutex);
    return _calls.empty();
}

}  // namespace engine
