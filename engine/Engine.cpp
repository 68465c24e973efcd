// The frame loop, object lifecycle, scene switching, delayed calls and the state dump.
#include "engine/Engine.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/SceneLoader.h"
#include "engine/audio/Audio.h"
#include "engine/video/Video.h"

namespace engine {

namespace {
Engine* gCurrent = nullptr;
}

Engine::Engine(EngineConfig config, const TypeRegistry& types, const Clock& realtimeClock)
    : _config(std::move(config)),
      _types(types),
      _clock(realtimeClock),
      _assets(_config.assetsRoot),
      _settings(_config.dataDir.empty() ? Settings() : Settings(_config.dataDir)) {
    gCurrent = this;
}

Engine::~Engine() {
    for (auto& root : _roots) DestroyNow(*root);
    _roots.clear();
    _destroyed.clear();
    if (gCurrent == this) gCurrent = nullptr;
}

Engine* Engine::Current() { return gCurrent; }

// ---------------------------------------------------------------- the frame

void Engine::Tick(const FrameInput& input) {
    // 1. time
    _deltaTime = input.deltaTime;
    _time += input.deltaTime;
    ++_frame;
    for (VideoPlayer* player : FindObjectsOfType<VideoPlayer>()) {
        if (!player->Enabled() || !player->IsPlaying()) continue;
        if (_videoDevice)
            _videoDevice->Advance(*player, input.deltaTime);
        else
            player->SetTime(player->Time() + input.deltaTime);
    }
    // 2. input
    if (!input.taps.empty()) {
        UpdateLayout();
        for (Vec2 tap : input.taps) Tap(tap);
    }
    // 3. starts, 4. fixed steps, 5. routines, 6. delayed calls, 7. posted work
    RunStarts();
    RunFixedSteps();
    _routines.Resume(_frame, _time);
    RunDelayedCalls();
    _queue.Drain();
    // 8. scene switch
    if (_requestedScene >= 0) {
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
}

bool Engine::IsIdle() const {
    if (_routines.Any() || !_delayed.empty() || !_queue.Empty() || _requestedScene >= 0 || !_pendingStarts.empty())
        return false;
    for (VideoPlayer* player : FindObjectsOfType<VideoPlayer>())
        if (player->Enabled() && player->IsPlaying()) return false;
    std::function<bool(const GameObject&)> fixed = [&](const GameObject& object) {
        if (!object.ActiveInHierarchy()) return false;
        for (auto& c : object.Components())
            if (c->IsAlive() && c->Enabled() && c->HasFixedStep()) return true;
        for (auto& child : object._children)
            if (fixed(*child)) return true;
        return false;
    };
    return std::none_of(_roots.begin(), _roots.end(), [&](auto& root) { return fixed(*root); });
}

void Engine::RunStarts() {
    std::vector<Ref<Component>> pending;
    pending.swap(_pendingStarts);
    for (auto& ref : pending) {
        Component* c = ref.Get();
        if (!c) continue;
        c->_startQueued = false;
        if (c->_started) continue;
        if (!c->IsActiveAndEnabled()) continue;  // queued again when next enabled
        c->_started = true;
        c->Start();
    }
}

void Engine::RunFixedSteps() {
    _fixedAccumulator += _deltaTime;
    const double step = _config.fixedDeltaTime;
    if (step <= 0) return;
    int steps = 0;
    constexpr int kMaxStepsPerFrame = 10;  // a long hitch does not freeze the game catching up
    while (_fixedAccumulator + 1e-9 >= step && steps < kMaxStepsPerFrame) {
        _fixedAccumulator -= step;
        ++steps;
        std::vector<Ref<Component>> stepping;
        std::function<void(GameObject&)> collect = [&](GameObject& object) {
            if (!object.ActiveInHierarchy()) return;
            for (auto& c : object._components)
                if (c->IsAlive() && c->Enabled() && c->_started && c->HasFixedStep()) stepping.emplace_back(c.get());
            for (auto& child : object._children) collect(*child);
        };
        for (auto& root : _roots) collect(*root);
        for (auto& ref : stepping)
            if (Component* c = ref.Get(); c && c->IsActiveAndEnabled()) c->FixedUpdate();
    }
    if (steps == kMaxStepsPerFrame) _fixedAccumulator = 0;
}

DelayedCallId Engine::Invoke(Component& owner, double seconds, std::function<void()> call) {
    const std::uint64_t id = _nextDelayedId++;
    _delayed.push_back({id, &owner, owner.Life(), _time + seconds, _frame, std::move(call)});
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
            if (eligible && (due == _delayed.end() || it->due < due->due)) due = it;
        }
        if (due == _delayed.end()) return;
        auto call = std::move(due->call);
        _delayed.erase(due);
        call();
    }
}

// ---------------------------------------------------------------- lifecycle

void Engine::EnableComponent(Component& c) {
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
    c.OnEnable();
    if (!c._started && !c._startQueued && c.IsAlive()) {
        c._startQueued = true;
        _pendingStarts.emplace_back(&c);
    }
}

void Engine::DisableComponent(Component& c) {
    if (!c._enableCalled) return;
    c._enableCalled = false;
    c.OnDisable();
}

// Children are taken before any component runs: a component may destroy its own or a sibling's object.
void Engine::Activate(GameObject& object) {
    if (!object.ActiveInHierarchy()) return;
    std::vector<Ref<GameObject>> children;
    for (auto& child : object._children) children.emplace_back(child.get());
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
    DestroyNow(*object);
    auto& siblings = object->_parent ? object->_parent->_children : _roots;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& o) { return o.get() == object; });
    if (it != siblings.end()) {
        _destroyed.push_back(std::move(*it));
        siblings.erase(it);
    }
    object->_parent = nullptr;
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    while (object && object->_parent) object = object->_parent;
    if (object) object->_persistent = true;
}

// ---------------------------------------------------------------- objects

GameObject* Engine::Find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // Roots are found like children of an invisible top object.
    int index = 0;
    std::string_view name = first;
    if (first.size() > 3 && first.back() == ']') {
        auto open = first.rfind('[');
        if (open != std::string_view::npos) {
            name = first.substr(0, open);
            index = std::atoi(std::string(first.substr(open + 1)).c_str());
        }
    }
    int seen = 0;
    for (auto& root : _roots) {
        if (root->_name == first || (root->_name == name && seen++ == index))
            return rest.empty() ? root.get() : root->Find(rest);
    }
    return nullptr;
}

std::vector<GameObject*> Engine::Roots() const {
    std::vector<GameObject*> roots;
    for (auto& root : _roots) roots.push_back(root.get());
    return roots;
}

GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* created = object.get();
    if (parent) {
        object->_parent = parent;
        parent->_children.push_back(std::move(object));
    } else {
        _roots.push_back(std::move(object));
    }
    return created;
}

GameObject* Engine::Instantiate(const GameObject& original, GameObject* parent) {
    CopyContext ctx;
    std::vector<std::pair<const Component*, Component*>> components;
    std::function<GameObject*(const GameObject&, GameObject*, std::string)> clone =
        [&](const GameObject& source, GameObject* newParent, std::string name) {
            auto object = std::make_unique<GameObject>(*this, std::move(name));
            GameObject* copy = object.get();
            copy->_activeSelf = source._activeSelf;
            copy->_localPosition = source._localPosition;
            copy->_localRotation = source._localRotation;
            copy->_rect = source._rect;
            copy->_parent = newParent;
            ctx.remap[&source] = copy;
            for (auto& c : source._components) {
                if (!c->IsAlive()) continue;
                const TypeInfo* type = _types.Find(typeid(*c));
                if (!type) continue;
                auto made = type->create();
                made->_gameObject = copy;
                made->_enabled = c->_enabled;
                ctx.remap[c.get()] = made.get();
                components.emplace_back(c.get(), made.get());
                copy->_components.push_back(std::move(made));
            }
            for (auto& child : source._children) {
                if (!child->IsAlive()) continue;
                copy->_children.push_back(nullptr);
                GameObject* childCopy = clone(*child, copy, child->_name);
                copy->_children.back().reset(childCopy);
            }
            return object.release();
        };
    GameObject* copy = clone(original, parent, original._name + "(Clone)");
    for (auto& [from, to] : components) {
        const TypeInfo* type = _types.Find(typeid(*from));
        for (auto& field : type->fields)
            if (field.copy) field.copy(*from, *to, ctx);
    }
    if (parent)
        parent->_children.emplace_back(copy);
    else
        _roots.emplace_back(copy);
    if (copy->ActiveInHierarchy()) Activate(*copy);
    return copy;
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
    _delayed.erase(std::remove_if(_delayed.begin(), _delayed.end(), [](auto& d) { return !d.life->alive; }),
                   _delayed.end());
}

void Engine::LoadSceneNow(int index) {
    if (index < 0 || index >= SceneCount())
        throw SceneError("scene " + std::to_string(index) + " is not in the build list (" +
                         std::to_string(SceneCount()) + " scenes)");
    // Read the whole file first: a scene that fails to load leaves the current one in place.
    auto roots = SceneLoader(*this).Load(_config.buildScenes[index], Roots());
    UnloadScene();
    _sceneIndex = index;
    std::vector<GameObject*> added;
    for (auto& root : roots) {
        added.push_back(root.get());
        _roots.push_back(std::move(root));
    }
    for (GameObject* root : added)
        if (root->IsAlive()) Activate(*root);
    RunStarts();  // before the scene's first frame
    UpdateLayout();
}

// ---------------------------------------------------------------- audio

void Engine::SetListenerVolume(float volume) {
    _listenerVolume = volume;
    if (_audioDevice) _audioDevice->SetListenerVolume(volume);
}

void Engine::SetAudioDevice(AudioDevice* device) {
    _audioDevice = device;
    if (device) device->SetListenerVolume(_listenerVolume);
}

// ---------------------------------------------------------------- dump

Json Engine::Dump() const {
    Json objects = Json::array();
    std::function<void(const GameObject&)> visit = [&](const GameObject& object) {
        Json components = Json::object();
        for (auto& c : object._components) {
            if (!c->IsAlive()) continue;
            const TypeInfo* type = _types.Find(typeid(*c));
            if (!type) continue;
            Json fields = Json::object();
            fields["enabled"] = c->Enabled();
            for (auto& field : type->fields) fields[field.name] = field.dump(*c);
            std::string key = type->name;
            for (int n = 2; components.contains(key); ++n) key = type->name + "#" + std::to_string(n);
            components[key] = std::move(fields);
        }
        const RectTransform& r = object._rect;
        const Rect& w = object._worldRect;
        objects.push_back({{"path", object.Path()},
                           {"active", object._activeSelf},
                           {"activeInHierarchy", object.ActiveInHierarchy()},
                           {"anchoredPosition", {r.anchoredPosition.x, r.anchoredPosition.y}},
                           {"sizeDelta", {r.sizeDelta.x, r.sizeDelta.y}},
                           {"localPosition", {object._localPosition.x, object._localPosition.y, object._localPosition.z}},
                           {"localRotation",
                            {object._localRotation.x, object._localRotation.y, object._localRotation.z,
                             object._localRotation.w}},
                           {"screenRect", {w.x, w.y, w.width, w.height}},
                           {"components", std::move(components)}});
        for (auto& child : object._children) visit(*child);
    };
    for (auto& root : _roots) visit(*root);
    return {{"scene", _sceneIndex}, {"time", _time}, {"frame", _frame}, {"objects", std::move(objects)}};
}

}  // namespace engine
