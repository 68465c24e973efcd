// Components: behaviour attached to a scene object, called by the engine at fixed points of its life.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class Engine;
class GameObject;

struct DelayedCallId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
};

// Lifecycle, in the order the engine calls it:
//   Awake      once, when the object is first active (fields are already set from the scene file);
//   OnEnable   each time the component becomes enabled on an active object;
//   Start      once, before the first frame after it was first enabled;
//   FixedUpdate at every fixed time step while enabled (only for components that say HasFixedStep);
//   OnDisable  each time it stops being enabled (object hidden, component disabled, object destroyed);
//   OnDestroy  once, when its object is destroyed, if Awake ran.
class Component : public Object {
public:
    ~Component() override = default;

    GameObject* gameObject() const { return _gameObject; }
    Engine& GetEngine() const;
    // The type's registered name ("MemoryGameBoard").
    std::string_view TypeName() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Starts a timed routine on this component: its first step runs inside this call. A routine can only be
    // started while the object is active; it ends when the object is destroyed or made inactive.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Calls `call` once, `seconds` of frame time from now, unless cancelled or the component is destroyed.
    DelayedCallId Invoke(double seconds, std::function<void()> call);
    void CancelInvoke(DelayedCallId id);

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Components that do work at the fixed time step say so; the screen is then never idle while they run.
    virtual bool HasFixedStep() const { return false; }
    // A fixed step that only watches what changes in frames that something else brings (the splash watches its
    // video's time) needs no frames of its own: its steps run in those frames, as many as have come due.
    virtual bool FixedStepOnlyWatches() const { return false; }

private:
    friend class Engine;
    friend class GameObject;
    friend class SceneLoader;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _enableCalled = false;  // OnEnable ran and OnDisable has not yet
    bool _started = false;
    bool _startQueued = false;
};

}  // namespace engine
