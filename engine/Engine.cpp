// The frame loop, object lifecycle, scene switching and delayed calls.
#include "engine/Engine.h"

#include <algorithm>
#include <limits>

#include "engine/Log.h"
#include "engine/SceneLoader.h"
#include "engine/Vibration.h"
#include "engine/audio/Audio.h"
#include "engine/video/Video.h"

namespace engine {

// Runs each frame as a fixed sequence of steps over shared lists: waiting starts, enabled videos
// and fixed-step components, and delayed calls. Enabling and disabling keep those lists current,
// and the steps walk copies or search afresh, because the game code they call may change them.
// Destroying an object runs its last callbacks and marks it at once, while its memory waits in
// _destroyed for the cleanup step. A requested scene load comes late in the frame, after starts,
// routines and delayed calls, and replaces the roots that are not persistent.
Engine::Engine(EngineConfig config, const TypeRegistry& types, const Clock& realtimeClock)
    : _config(std::move(config)),
      _types(types),
      _clock(realtimeClock),
      _assets(_config.assetsRoot),
      _settings(_config.dataDir.empty() ? Settings()
                                        : Settings(_config.dataDir, CombineProgressRules(types.Progress()))) {}

// Objects go first, while the other members still exist for their callbacks; the flush comes last
// so that settings changed in OnDestroy are written too.
Engine::~Engine() {
    for (auto& root : _roots) DestroyNow(*root);
    _roots.clear();
    _destroyed.clear();
    _settings.Flush();
}

// ---------------------------------------------------------------- the frame

void Engine::Tick(const FrameInput& input) {
    // 1. time
    _deltaTime = input.deltaTime;
    _time += input.deltaTime;
    ++_frame;
    for (const Ref<VideoPlayer>& ref : std::vector<Ref<VideoPlayer>>(_videoPlayers.begin(), _videoPlayers.end())) {
        VideoPlayer* player = ref.Get();
        if (!player || !player->IsActiveAndEnabled() || !player->IsPlaying()) continue;
        if (_videoDevice)
            _videoDevice->Advance(*player, input.deltaTime);
        else
            player->SetTime(player->Time() + input.deltaTime);
    }
    // 2. input
    for (Presence presence : input.presence) ChangePresence(presence);
    if (!input.taps.empty() || !input.keys.empty()) {
        UpdateLayout();
        for (Vec2 tap : input.taps) Tap(tap);
        for (Key key : input.keys) PressKey(key);
    }
    // 3. starts, 4. fixed steps, 5. routines, 6. delayed calls, 7. posted work
    RunStarts();
    RunFixedSteps();
    _routines.Resume({_frame, _time, _deltaTime});
    RunDelayedCalls();
    _queue.Drain();
    // 8. scene switch
    if (_requestedScene >= 0 && !_sceneLoadsHeld) {
        // The request is cleared before loading, so a LoadScene call from the new scene's Awake or
        // Start survives for the next frame, and a load that fails is not retried every frame.
        int index = std::exchange(_requestedScene, -1);
        try {
            LoadSceneNow(index);
        } catch (const SceneError& e) {
            Log::Error(e.what());
        }
    }
    // 9. cleanup, 10. layout
    _destroyed.clear();
    UpdateLayout();
    _focus.Settle();
}

// Work for the next frame returns 0 early; otherwise the smallest wait wins. With a delayed call
// 0.5 s away, a video picture 0.04 s away and no routine sooner, the result is 0.04.
double Engine::SecondsUntilDue() const {
    if (!_queue.Empty() || (_requestedScene >= 0 && !_sceneLoadsHeld) || !_pendingStarts.empty()) return 0;
    if (std::any_of(_fixedStepComponents.begin(), _fixedStepComponents.end(),
                    [](const Component* c) { return !c->FixedStepOnlyWatches(); }))
        return 0;
    double due = _routines.SecondsUntilDue(_time);
    for (const DelayedCall& d : _delayed) due = std::min(due, std::max(0.0, d.due - _time));
    for (const VideoPlayer* player : _videoPlayers)
        if (player->IsPlaying()) due = std::min(due, _videoDevice ? _videoDevice->SecondsToNextPicture(*player) : 0);
    return due;
}

void Engine::ChangePresence(Presence presence) {
    const bool away = presence == Presence::Away;
    if (away == _away) return;
    _away = away;
    if (_inputObserver.presence) _inputObserver.presence(presence);
    AwayChanged.Raise(away);
}

bool Engine::IsIdle() const { return SecondsUntilDue() == std::numeric_limits<double>::infinity(); }

void Engine::RunStarts() {
    std::vector<Ref<Component>> pending;
    pending.swap(_pendingStarts);
    for (auto& ref : pending) {
        Component* c = ref.Get();
        if (!c) continue;
        c->_startQueued = false;
        if (c->_started) continue;
        if (!c->IsActiveAndEnabled()) continue;  // queued again when next enabled
        // Set before the call, so a Start that disables and re-enables its own component is not
        // queued a second time.
        c->_started = true;
        c->Start();
    }
}

// Frame time is saved up and spent in whole steps. With a step of 0.02, 0.005 left over and a
// frame of 0.05, two steps run and 0.015 stays for the next frame.
void Engine::RunFixedSteps() {
    _fixedAccumulator += _deltaTime;
    const double step = _config.fixedDeltaTime;
    if (step <= 0) return;
    int steps = 0;
    constexpr int kMaxStepsPerFrame = 10;  // a long hitch does not freeze the game catching up
    while (_fixedAccumulator + 1e-9 >= step && steps < kMaxStepsPerFrame) {
        _fixedAccumulator -= step;
        ++steps;
        if (_fixedStepComponents.empty()) continue;
        std::vector<Ref<Component>> stepping;
        for (Component* c : _fixedStepComponents)
            if (c->_started) stepping.emplace_back(c);
        for (auto& ref : stepping)
            if (Component* c = ref.Get(); c && c->IsActiveAndEnabled()) c->FixedUpdate();
    }
    // At the limit the rest is dropped: from an empty accumulator, a 1 s frame with 0.02 steps
    // runs 0.2 s of steps and forgets 0.8 s.
    if (steps == kMaxStepsPerFrame) _fixedAccumulator = 0;
}

DelayedCallId Engine::Invoke(Component& owner, double seconds, std::function<void()> call) {
    const std::uint64_t id = _nextDelayedId++;
    _delayed.push_back({id, owner.Life(), _time + seconds, _frame, std::move(call)});
    return DelayedCallId{id};
}

void Engine::CancelInvoke(DelayedCallId id) {
    _delayed.erase(std::remove_if(_delayed.begin(), _delayed.end(), [&](auto& d) { return d.id == id.value; }),
                   _delayed.end());
}

void Engine::RunDelayedCalls() {
    for (;;) {
        _delayed.erase(std::remove_if(_delayed.begin(), _delayed.end(), [](auto& d) { return !d.life->alive; }),
                       _delayed.end());
        auto due = _delayed.end();
        for (auto it = _delayed.begin(); it != _delayed.end(); ++it) {
            const bool eligible = it->frame < _frame && it->due <= _time + 1e-9;  // never in the frame it was made
            // The strict comparison keeps calls with equal due times in the order they were made:
            // due at 1.0, 0.5 and 1.0, they run second, first, third.
            if (eligible && (due == _delayed.end() || it->due < due->due)) due = it;
        }
        if (due == _delayed.end()) return;
        // Taken out of the list before it runs, since the call may itself add or cancel delayed
        // calls and move the list's elements.
        auto call = std::move(due->call);
        _delayed.erase(due);
        call();
    }
}

// ---------------------------------------------------------------- lifecycle

void Engine::EnableComponent(Component& c) {
    // A disabled component on an active object still gets its one Awake here; OnEnable and Start
    // wait until it is enabled.
    if (!c.IsAlive() || !c._enabled) {
        if (!c._awoken && c.IsAlive()) {
            c._awoken = true;
            c.Awake();
        }
        return;
    }
    if (!c._awoken) {
        c._awoken = true;
        c.Awake();
        if (!c.IsAlive() || !c._enabled || !c._gameObject->ActiveInHierarchy()) return;
    }
    if (c._enableCalled) return;
    c._enableCalled = true;
    if (c.HasFixedStep()) _fixedStepComponents.push_back(&c);
    if (auto* player = dynamic_cast<VideoPlayer*>(&c)) _videoPlayers.push_back(player);
    c.OnEnable();
    if (!c._started && !c._startQueued && c.IsAlive()) {
        c._startQueued = true;
        _pendingStarts.emplace_back(&c);
    }
}

void Engine::DisableComponent(Component& c) {
    if (!c._enableCalled) return;
    c._enableCalled = false;
    std::erase(_fixedStepComponents, &c);
    std::erase(_videoPlayers, dynamic_cast<VideoPlayer*>(&c));
    c.OnDisable();
}

// Children are taken before any component runs: a component may destroy its own or a sibling's object.
void Engine::Activate(GameObject& object) {
    if (!object.ActiveInHierarchy()) return;
    std::vector<Ref<GameObject>> children;
    for (auto& child : object._children) children.emplace_back(child.get());
    // Indexed, with the size read again each round, because Awake or OnEnable may add components
    // to this object.
    for (std::size_t i = 0; i < object._components.size(); ++i) EnableComponent(*object._components[i]);
    for (auto& child : children)
        if (child) Activate(*child);
}

void Engine::Deactivate(GameObject& object) {
    std::vector<Ref<GameObject>> children;
    for (auto& child : object._children) children.emplace_back(child.get());
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        Component& c = *object._components[i];
        DisableComponent(c);
        _routines.StopAll(c);
    }
    for (auto& child : children)
        if (child) Deactivate(*child);
}

// The whole subtree is disabled while everything in it is still alive; then children are destroyed
// before the parent's own OnDestroy calls. Nothing is freed here.
void Engine::DestroyNow(GameObject& object) {
    if (!object.IsAlive()) return;
    if (object.ActiveInHierarchy()) Deactivate(object);
    for (auto& c : object._components) _routines.StopAll(*c);
    for (auto& child : object._children) DestroyNow(*child);
    for (auto& c : object._components) {
        if (!c->IsAlive()) continue;
        if (c->_awoken) c->OnDestroy();
        c->MarkDestroyed();
    }
    object.MarkDestroyed();
}

void Engine::Destroy(GameObject* object) {
    if (!object || !object->IsAlive()) return;
    MarkLayoutDirty();
    DestroyNow(*object);
    auto& siblings = object->_parent ? object->_parent->_children : _roots;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& o) { return o.get() == object; });
    if (it != siblings.end()) {
        // Parked instead of freed, because the caller may be a method of a component on this very
        // object.
        _destroyed.push_back(std::move(*it));
        siblings.erase(it);
    }
    object->_parent = nullptr;
}

// Climbs to the root, since UnloadScene looks only at the roots' flags: keeping a child keeps its
// whole tree.
void Engine::DontDestroyOnLoad(GameObject* object) {
    while (object && object->_parent) object = object->_parent;
    if (object) object->_persistent = true;
}

// ---------------------------------------------------------------- scenes

void Engine::LoadScene(int index) { _requestedScene = index; }

void Engine::UnloadScene() {
    std::vector<std::unique_ptr<GameObject>> kept;
    for (auto& root : _roots) {
        if (root->_persistent) {
            kept.push_back(std::move(root));
        } else {
            DestroyNow(*root);
            _destroyed.push_back(std::move(root));
        }
    }
    _roots = std::move(kept);
    MarkLayoutDirty();
    // SecondsUntilDue counts entries without checking their owner, so calls of the old scene would
    // otherwise still ask for frames.
    _delayed.erase(std::remove_if(_delayed.begin(), _delayed.end(), [](auto& d) { return !d.life->alive; }),
                   _delayed.end());
}

void Engine::LoadSceneNow(int index) {
    if (index < 0 || index >= SceneCount())
        throw SceneError("scene " + std::to_string(index) + " is not in the build list (" +
                         std::to_string(SceneCount()) + " scenes)");
    // Read the whole file first: a scene that fails to load leaves the current one in place.
    auto roots = SceneLoader(*this).Load(_config.buildScenes[index]);
    UnloadScene();
    _sceneIndex = index;
    std::vector<GameObject*> added;
    for (auto& root : roots) {
        added.push_back(root.get());
        // All roots are in place before any is activated, so an Awake in the first can find
        // objects in the last.
        _roots.push_back(std::move(root));
    }
    // An earlier root's Awake may have destroyed a later one; its memory is still held in
    // _destroyed, so the pointer can be read.
    for (GameObject* root : added)
        if (root->IsAlive()) Activate(*root);
    RunStarts();  // before the scene's first frame
    MarkLayoutDirty();
    UpdateLayout();
}

// ---------------------------------------------------------------- audio

void Engine::SetListenerVolume(float volume) {
    // Remembered even without a device, so SetAudioDevice can pass it on to one attached later.
    _listenerVolume = volume;
    if (_audioDevice) _audioDevice->SetListenerVolume(volume);
}

void Engine::SetAudioDevice(AudioDevice* device) {
    _audioDevice = device;
    if (device) device->SetListenerVolume(_listenerVolume);
}

void Engine::Vibrate(int milliseconds) {
    if (_vibrationDevice) _vibrationDevice->Vibrate(milliseconds);
}

}  // namespace engine
