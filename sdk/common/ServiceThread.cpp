// The stand-ins' worker thread: a clock-ordered job queue and the Settle handshake with the frame loop.
#include "sdk/common/ServiceThread.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace sdk {

namespace {
// Keeps jobs in a map sorted by due time, so the first entry is the next to run. One mutex guards
// the queue and the flags, and it is released while a job runs, so jobs may post more. With a
// worker, Run takes jobs off the queue while Settle publishes a target time and waits; without
// one, Settle drains the queue on its own thread.
constexpr double kMaxWaitSeconds = 0.02;
// Lies below every finite due time, so no such job counts as due through _settleUntil while no
// Settle waits.
constexpr double kNoSettle = -std::numeric_limits<double>::infinity();
}  // namespace

ServiceThread::ServiceThread(const engine::Clock& clock, Pacing pacing) : _clock(clock), _pacing(pacing) {
    if (HasWorker()) _worker = std::thread([this] { Run(); });
}

bool ServiceThread::HasWorker() const {
#ifdef __EMSCRIPTEN__
    return false;  // the web build has no threads
#else
    return _pacing != Pacing::Inline;
#endif
}

bool ServiceThread::OnWorker() const {
    if (HasWorker()) return std::this_thread::get_id() == _worker.get_id();
    std::lock_guard lock(_mutex);
    return _running;
}

ServiceThread::~ServiceThread() {
    std::map<std::pair<double, std::uint64_t>, Job> dropped;
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        dropped.swap(_jobs);
    }
    _wake.notify_all();
    _settled.notify_all();
    if (_worker.joinable()) {
        if (std::this_thread::get_id() == _worker.get_id()) {
            _worker.detach();
        } else {
            _worker.join();
        }
    }
    // `dropped` goes here, outside the lock: a job's captures may own objects with destructors of their own.
}

void ServiceThread::Post(double due, Job job) {
    {
        std::lock_guard lock(_mutex);
        if (_stopping) return;
        // The posting number breaks ties: two jobs due at 1.5 and posted as 7 and 8 get the keys
        // (1.5, 7) and (1.5, 8), and run in that order.
        _jobs.emplace(std::make_pair(due, _posted++), std::move(job));
    }
    _wake.notify_all();
}

void ServiceThread::Settle() {
    if (!HasWorker()) {
        RunDueJobsHere();
        return;
    }
    if (OnWorker()) return;
    const double until = _clock.Now();
    std::unique_lock lock(_mutex);
    // Nothing due and nothing running: the worker is not woken (most frames).
    if (!_running && (_jobs.empty() || _jobs.begin()->first.first > until)) return;
    ++_settling;
    // Overlapping calls share the latest target: with 2.0 and 3.0 waiting it stays 3.0, and it is
    // reset only when the last of them leaves.
    _settleUntil = std::max(_settleUntil, until);
    _wake.notify_all();
    _settled.wait(lock,
                  [&] { return _stopping || (!_running && (_jobs.empty() || _jobs.begin()->first.first > until)); });
    if (--_settling == 0) _settleUntil = kNoSettle;
}

void ServiceThread::RunDueJobsHere() {
    const double until = _clock.Now();
    std::unique_lock lock(_mutex);
    if (_running) return;  // Settle from inside a job
    while (!_stopping && DueLocked(until)) RunFirstJob(lock);
}

void ServiceThread::RunFirstJob(std::unique_lock<std::mutex>& lock) {
    // Extracting the node takes the job out of the map without copying it, so other threads may
    // change the queue while it runs.
    auto node = _jobs.extract(_jobs.begin());
    // Set before the lock is released; otherwise Settle could see an empty queue and return while
    // the job is still running.
    _running = true;
    lock.unlock();
    node.mapped()();
    node = {};  // the job's captures go before Settle may return
    lock.lock();
    _running = false;
}

bool ServiceThread::HasPendingJobs() const {
    std::lock_guard lock(_mutex);
    return _running || !_jobs.empty();
}

bool ServiceThread::DueLocked(double now) const {
    return !_jobs.empty() && _jobs.begin()->first.first <= std::max(now, _settleUntil);
}

bool ServiceThread::NextJobDueLocked() const {
    // Leaves the clock out, so a job that is already past due still waits for a Settle.
    if (_pacing == Pacing::Stepped) return DueLocked(_settleUntil);
    return DueLocked(_clock.Now());
}

void ServiceThread::Run() {
    std::unique_lock lock(_mutex);
    while (!_stopping) {
        if (_jobs.empty()) {
            _settled.notify_all();
            _wake.wait(lock);
            continue;
        }
        if (NextJobDueLocked()) {
            RunFirstJob(lock);
            continue;
        }
        _settled.notify_all();
        if (_pacing == Pacing::Stepped) {
            _wake.wait(lock);
            continue;
        }
        // A job 0.5 s away gives a wait of 0.02 s, because the clock may be moved without waking
        // this thread; one 0.0004 s away gives 0.001 s, which avoids a busy loop.
        const double wait = std::clamp(_jobs.begin()->first.first - _clock.Now(), 0.001, kMaxWaitSeconds);
        _wake.wait_for(lock, std::chrono::duration<double>(wait));
    }
    _settled.notify_all();
}

}  // namespace sdk
