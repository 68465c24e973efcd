// The routine scheduler: resumes routines once a frame in start order and ends them with their object.
#include "engine/Routine.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

// Runs inside the coroutine's own catch, so the bare rethrow brings the exception back just to
// learn its type. Afterwards the coroutine reaches final_suspend and counts as done, so a routine
// awaiting it resumes as after a normal finish.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine ended by an error: ") + e.what());
    } catch (...) {
        Log::Error("Routine ended by an unknown error");
    }
}

// The frame already held is destroyed first, and the exchange empties `other`, so one Routine at a
// time owns a frame.
Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& entry : _entries)
        if (entry.handle) entry.handle.destroy();
}

bool Routine::Awaiter::await_suspend(Handle parent) {
    RoutineScheduler& scheduler = *parent.promise().scheduler;
    const RoutineId id = scheduler.Start(*parent.promise().owner, std::move(child));
    if (!scheduler.IsRunning(id)) return false;  // ended inside its first step: go straight on
    // Looked up only now, because Start appends to the list and may move the entries. The id kept
    // here lets Stop reach the child.
    if (RoutineScheduler::Entry* entry = scheduler.FindHandle(parent)) entry->awaited = id.value;
    // The child stands later in the list than its parent, so if it ends in frame 12 the parent's
    // poll sees that in frame 13.
    parent.promise().wait = {RoutineWait::Kind::Until, 0, [&scheduler, id] { return !scheduler.IsRunning(id); }};
    return true;
}

bool FrameTimeAwaiter::await_suspend(Routine::Handle handle) noexcept {
    seconds = handle.promise().scheduler->DeltaTime();
    return false;
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine, Now now) {
    Routine::Handle handle = routine.Release();
    // An empty routine gets id 0, which reads as false; real ids count up from 1.
    if (!handle) return {};
    _now = now;
    const std::uint64_t id = _nextId++;
    handle.promise().scheduler = this;
    handle.promise().owner = &owner;
    // Listed before the first step, since that step may await another routine and then needs its
    // own entry. The start frame counts as the suspension frame, so the next step comes in a later
    // frame.
    _entries.push_back({id, handle, &owner, owner.Life(), now.frame, now.time, false});
    handle.resume();                           // the first step runs inside the call
    if (handle.done()) Find(id)->done = true;  // dropped by the next pass, never under a running call
    return RoutineId{id};
}

RoutineScheduler::Entry* RoutineScheduler::Find(std::uint64_t id) {
    for (auto& entry : _entries)
        if (entry.id == id) return &entry;
    return nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::Find(std::uint64_t id) const {
    for (const auto& entry : _entries)
        if (entry.id == id) return &entry;
    return nullptr;
}

RoutineScheduler::Entry* RoutineScheduler::FindHandle(Routine::Handle handle) {
    for (auto& entry : _entries)
        if (entry.handle == handle) return &entry;
    return nullptr;
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    const Entry* entry = Find(id.value);
    return entry && !entry->done;
}

void RoutineScheduler::Drop(Entry& entry) {
    if (entry.handle) entry.handle.destroy();
    entry.handle = {};
    entry.done = true;
}

// Walks the chain of awaited ids: if A awaits B and B awaits C, stopping A marks all three. It
// ends at id 0, or at a routine already removed or done.
void RoutineScheduler::Stop(RoutineId id) {
    // Destroyed by the next pass, never under its own call; a routine it awaits goes with it.
    while (Entry* entry = id ? Find(id.value) : nullptr) {
        if (entry->done) return;
        entry->done = true;
        id = RoutineId{entry->awaited};
    }
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& entry : _entries)
        if (entry.owner == &owner) entry.done = true;
}

bool RoutineScheduler::Step(std::size_t index, std::uint64_t frame, double time) {
    Entry& entry = _entries[index];
    if (entry.done) return false;
    // `life` is tested first, because `owner` may point to a destroyed component once it is no
    // longer alive.
    if (!entry.life->alive || !entry.owner->gameObject()->ActiveInHierarchy()) return false;
    if (frame <= entry.suspendedFrame) return true;  // every wait lasts at least until the next frame
    RoutineWait& wait = entry.handle.promise().wait;
    // The tolerance below keeps rounding from costing a frame: a 0.3 s wait begun at 1.0 is over
    // at 1.2999999999, as 0.2999999999 passes against 0.299999999.
    bool ready = true;
    if (wait.kind == RoutineWait::Kind::Seconds)
        ready = time - entry.suspendedTime >= wait.seconds - 1e-9;  // frame times summed in floating point
    else if (wait.kind == RoutineWait::Kind::Until)
        ready = !wait.condition || wait.condition();
    if (!ready) return true;
    Routine::Handle handle = entry.handle;
    handle.resume();  // may start routines, which moves the list: `entry` is not used after this
    if (handle.done()) return false;
    // The index still holds after the resume, as steps only append to the list.
    _entries[index].suspendedFrame = frame;
    _entries[index].suspendedTime = time;
    return true;
}

void RoutineScheduler::Resume(Now now) {
    _now = now;
    const std::uint64_t frame = now.frame;
    const double time = now.time;
    // The count is fixed beforehand: routines started during this pass have already run their
    // first step and get no second one in it.
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i)
        if (!Step(i, frame, time)) _entries[i].done = true;
    // Frames are destroyed only after all steps, so none goes while its own code runs.
    for (auto& entry : _entries)
        if (entry.done) Drop(entry);
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](auto& e) { return !e.handle; }), _entries.end());
}

bool RoutineScheduler::Any() const {
    return std::any_of(_entries.begin(), _entries.end(), [](auto& e) { return !e.done; });
}

double RoutineScheduler::SecondsUntilDue(double time) const {
    double due = std::numeric_limits<double>::infinity();
    for (const Entry& entry : _entries) {
        if (entry.done) continue;
        const RoutineWait& wait = entry.handle.promise().wait;
        if (wait.kind != RoutineWait::Kind::Seconds) return 0;
        // A 2 s wait begun at 10.0 has 0.5 s left at 11.5; an overdue one counts as 0.
        due = std::min(due, std::max(0.0, entry.suspendedTime + wait.seconds - time));
    }
    return due;
}

int RoutineScheduler::Count() const {
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(), [](auto& e) { return !e.done; }));
}

}  // namespace engine
