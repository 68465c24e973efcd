// A completion object for an outside service's operation: completed once from any thread, polled by the game.
#pragma once

#include <atomic>
#include <cassert>
#include <mutex>
#include <optional>
#include <utility>

namespace sdk {

// The stand-in completes it on its worker thread; the game's timed routines poll IsDone() once a frame
// on the main thread and read the result after that. Only the first Complete counts.
template <class T>
class AsyncOperation {
public:
    bool IsDone() const { return _done.load(std::memory_order_acquire); }

    // Only after IsDone() returned true.
    const T& Result() const {
        assert(IsDone());
        return *_result;
    }

    // Returns false, and changes nothing, when the operation had already completed.
    bool Complete(T result) {
        std::lock_guard lock(_completing);
        if (IsDone()) return false;
        _result.emplace(std::move(result));
        _done.store(true, std::memory_order_release);
        return true;
    }

private:
    std::mutex _completing;
    std::optional<T> _result;
    std::atomic<bool> _done{false};
};

// An operation that completes without a result value.
template <>
class AsyncOperation<void> {
public:
    bool IsDone() const { return _done.load(std::memory_order_acquire); }

    bool Complete() { return !_done.exchange(true, std::memory_order_acq_rel); }

private:
    std::atomic<bool> _done{false};
};

}  // namespace sdk
