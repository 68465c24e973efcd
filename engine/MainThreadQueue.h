// Work posted from any thread, run on the main thread when the frame loop drains the queue once a frame.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    // Any thread. The call runs on the main thread during the next drain; a frame loop asleep is woken.
    void Post(std::function<void()> call);
    // What wakes the back end's frame loop when it sleeps on a still screen: called after every post, on the
    // posting thread, outside the queue's lock. None by default (headless never sleeps).
    void SetWake(std::function<void()> wake);
    // Main thread, once a frame: runs what was posted before the drain began, in posting order.
    void Drain();
    bool Empty() const;

private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _calls;
    std::function<void()> _wake;
};

}  // namespace engine
