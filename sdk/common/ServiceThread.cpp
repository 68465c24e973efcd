// The stand-ins' worker thread: a clock-ordered job queue and the Settle handshake with the frame loop.
#include "sdk/common/ServiceThread.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace sdk {

#ifdef __EMSCRIPTEN__
// The web build has no threads: the jobs run on the main thread inside Settle, once a frame, in the same
// order a worker would run them. OnWorker() is true while one runs.
ServiceThread::ServiceThread(const engine::Clock& clock, Pacing pacing) : _clock(clock), _pacing(pacing) {
    (void)_pacing;  // jobs always wait for Settle here
    (void)_settling;
}

ServiceThread::~ServiceThread() {
    _stopping = true;
    auto dropped = std::move(_jobs);
}

void ServiceThread::Post(double due, Job job) {
    if (!_stopping) _jobs.emplace(std::make_pair(due, _posted++), std::move(job));
}

void ServiceThread::Settle() {
    if (_running) return;
    const double until = _clock.Now();
    while (!_stopping && !_jobs.empty() && _jobs.begin()->first.first <= until) {
        auto node = _jobs.extract(_jobs.begin());
        _running = true;
        node.mapped()();
        _running = false;
    }
}

bool ServiceThread::HasPendingJobs() const { return _running || !_jobs.empty(); }

bool ServiceThread::OnWorker() const { return _running; }

void ServiceThread::Run() {}
bool ServiceThread::DueLocked(double) const { return false; }
bool ServiceThread::NextJobDueLocked() const { return false; }
#else
namespace {
constexpr double kMaxWaitSeconds = 0.02;
constexpr double kNoSettle = -std::numeric_limits<double>::infinity();
}  // namespace

ServiceThread::ServiceThread(const engine::Clock& clock, Pacing pacing)
    : _clock(clock), _pacing(pacing), _worker([this] { Run(); }) {}

bool ServiceThread::OnWorker() const { return std::this_thread::get_id() == _worker.get_id(); }

ServiceThread::~ServiceThread() {
    std::map<std::pair<double, std::uint64_t>, Job> dropped;
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        dropped.swap(_jobs);
    }
    _wake.notify_all();
    _settled.notify_all();
    if (OnWorker()) {
        _worker.detach();
    } else if (_worker.joinable()) {
        _worker.join();
    }
    // `dropped` goes here, outside the lock: a job's captures may own objects with destructors of their own.
}

void ServiceThread::Post(double due, Job job) {
    {
        std::lock_guard lock(_mutex);
        if (_stopping) return;
        _jobs.emplace(std::make_pair(due, _posted++), std::move(job));
    }
    _wake.notify_all();
}

void ServiceThread::Settle() {
    if (OnWorker()) return;
    const double until = _clock.Now();
    std::unique_lock lock(_mutex);
    // Nothing due and nothing running: the worker is not woken (most frames).
    if (!_running && (_jobs.empty() || _jobs.begin()->first.first > until)) return;
    ++_settling;
    _settleUntil = std::max(_settleUntil, until);
    _wake.notify_all();
    _settled.wait(lock,
                  [&] { return _stopping || (!_running && (_jobs.empty() || _jobs.begin()->first.first > until)); });
    if (--_settling == 0) _settleUntil = kNoSettle;
}

bool ServiceThread::HasPendingJobs() const {
    std::lock_guard lock(_mutex);
    return _running || !_jobs.empty();
}

bool ServiceThread::DueLocked(double now) const {
    return !_jobs.empty() && _jobs.begin()->first.first <= std::max(now, _settleUntil);
}

bool ServiceThread::NextJobDueLocked() const {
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
            auto node = _jobs.extract(_jobs.begin());
            _running = true;
            lock.unlock();
            node.mapped()();
            node = {};  // the job's captures go before Settle may return
            lock.lock();
            _running = false;
            continue;
        }
        _settled.notify_all();
        if (_pacing == Pacing::Stepped) {
            _wake.wait(lock);
            continue;
        }
        const double wait = std::clamp(_jobs.begin()->first.first - _clock.Now(), 0.001, kMaxWaitSeconds);
        _wake.wait_for(lock, std::chrono::duration<double>(wait));
    }
    _settled.notify_all();
}

#endif

}  // namespace sdk
