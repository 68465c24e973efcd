// Component state changes, routines and delayed calls, all forwarded to the engine.
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

Engine& Component::GetEngine() const { return _gameObject->GetEngine(); }

std::string_view Component::TypeName() const {
    // typeid of the dereferenced pointer gives the runtime class, so a derived component finds its
    // own registration; an unregistered one reads "?".
    const TypeInfo* info = GetEngine().Types().Find(typeid(*this));
    return info ? std::string_view(info->name) : std::string_view("?");
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Without an active object only the flag changes and the engine is not told; the flag is
    // stored first, so it already holds the new value when the engine is called.
    if (!_gameObject || !_gameObject->ActiveInHierarchy()) return;
    if (enabled)
        GetEngine().EnableComponent(*this);
    else
        GetEngine().DisableComponent(*this);
}

bool Component::IsActiveAndEnabled() const {
    return IsAlive() && _enabled && _gameObject && _gameObject->ActiveInHierarchy();
}

RoutineId Component::StartRoutine(Routine routine) {
    // Only the object has to be active: a component with _enabled false can still start routines.
    // IsAlive is tested first, so a destroyed component does not reach _gameObject here.
    if (!IsAlive() || !_gameObject->ActiveInHierarchy()) {
        Log::Error("Routine not started: " + _gameObject->Path() + " is inactive");
        return {};
    }
    Engine& engine = GetEngine();
    return engine.Routines().Start(*this, std::move(routine), {engine.FrameCount(), engine.Time(), engine.DeltaTime()});
}

void Component::StopRoutine(RoutineId id) { GetEngine().Routines().Stop(id); }
void Component::StopAllRoutines() { GetEngine().Routines().StopAll(*this); }

DelayedCallId Component::Invoke(double seconds, std::function<void()> call) {
    return GetEngine().Invoke(*this, seconds, std::move(call));
}

void Component::CancelInvoke(DelayedCallId id) { GetEngine().CancelInvoke(id); }

}  // namespace engine
