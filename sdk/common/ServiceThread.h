// One worker thread per stand-in: runs posted jobs when the clock reaches their due time.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "sdk/common/Clock.h"

namespace sdk {

// Jobs run on the worker in due-time order, ties in posting order. The frame loop advances the clock
// and calls Settle, which runs everything that has come due; with RealTime pacing the worker also
// notices due jobs by itself, with Stepped pacing it never does. Inline pacing (and the web build, which has
// no threads) starts no worker: Settle runs the due jobs itself, in the same order.
// Destroying the thread drops the jobs still waiting and joins the worker. The clock must outlive the thread.
class ServiceThread {
public:
    using Job = std::function<void()>;

    explicit ServiceThread(const engine::Clock& clock, Pacing pacing = Pacing::RealTime);
    ~ServiceThread();
    ServiceThread(const ServiceThread&) = delete;
    ServiceThread& operator=(const ServiceThread&) = delete;

    // Any thread, jobs included. `due` is a clock time in seconds; a time already past runs as soon as possible.
    void Post(double due, Job job);
    void PostAfter(double delaySeconds, Job job) { Post(Now() + delaySeconds, std::move(job)); }

    // Blocks until every job due at or before the clock's time at the call (and every job those
    // jobs post that is due by then) has run and returned. Called from the main thread once a frame;
    // a call from a running job returns at once.
    void Settle();

    // True while any job waits, due or not. Any thread.
    bool HasPendingJobs() const;

    double Now() const { return _clock.Now(); }
    // True on the worker, or inside a job that Settle runs itself.
    bool OnWorker() const;

private:
    bool HasWorker() const;
    void RunDueJobsHere();
    // Runs the first job outside the lock; its captures go before the lock is taken again.
    void RunFirstJob(std::unique_lock<std::mutex>& lock);
    void Run();
    bool DueLocked(double now) const;
    bool NextJobDueLocked() const;

    const engine::Clock& _clock;  // outlives the thread
    const Pacing _pacing;
    mutable std::mutex _mutex;
    std::condition_variable _wake;                          // the worker waits on it
    std::condition_variable _settled;                       // Settle waits on it
    std::map<std::pair<double, std::uint64_t>, Job> _jobs;  // by (due seconds, posting number)
    std::uint64_t _posted = 0;
    // Seconds: the latest time that a Settle still waiting asked for; minus infinity when none waits.
    double _settleUntil = -std::numeric_limits<double>::infinity();
    int _settling = 0;      // Settle calls waiting
    bool _running = false;  // a job is running outside the lock
    bool _stopping = false;
    std::thread _worker;  // last member: started after, and joined before, the fields above go
};

}  // namespace sdk
