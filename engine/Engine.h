// The engine: owns the scene objects, runs the frame in one fixed order, loads scenes by build index, and
// offers time, settings, assets, the main-thread queue, routines, delayed calls, audio and the UI tree.
//
// One frame, Tick(input), always runs in this order (Engine.cpp numbers the same steps):
//   1. time      frame time and frame count advance; playing videos advance (the video device's decoded
//                time, else frame time)
//   2. input     the app going away or coming back raises AwayChanged; then, when there are taps or keys:
//                rectangles are brought up to date, then each tap is hit-tested against the UI from the top
//                and reaches the first button at or above the image hit (ui/Input.cpp), then each key moves
//                the focus or presses the focused button
//   3. starts    components enabled since the last frame run Start (before their first fixed step)
//   4. fixed     FixedUpdate at every whole fixed step that fits into the time accumulated, at most 10
//   5. routines  routines whose wait is over resume, in the order they were started
//   6. delayed   delayed calls that are due run, earliest first
//   7. queue     work posted from other threads runs
//   8. scene     a requested scene load replaces the scene; its components are created, enabled and started
//   9. cleanup   memory of objects destroyed during the frame is freed
//  10. layout    rectangles are computed; a focus that can no longer be reached finds a new place; the back
//                end then reads DrawList() and renders
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Clock.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/MainThreadQueue.h"
#include "engine/Math.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/Settings.h"
#include "engine/ui/Accessible.h"
#include "engine/ui/Focus.h"

namespace engine {

class AudioDevice;
class Calendar;
class ShareDevice;
class VibrationDevice;
class VideoDevice;
class VideoPlayer;
struct DrawItem;

// The player leaving the app or coming back to it: the window hidden, minimised or out of focus, the page
// hidden (another app, another tab, the lock screen), and their return.
enum class Presence { Away, Back };

// What the back end hands the engine for one frame.
struct FrameInput {
    FrameInput(double frameTime = 1.0 / 60.0, std::vector<Vec2> tapPoints = {}, std::vector<Key> keyPresses = {},
               std::vector<Presence> presenceChanges = {})
        : deltaTime(frameTime),
          taps(std::move(tapPoints)),
          keys(std::move(keyPresses)),
          presence(std::move(presenceChanges)) {}
    double deltaTime;                // seconds since the previous frame
    std::vector<Vec2> taps;          // canvas units, top-left origin
    std::vector<Key> keys;           // after the taps, in the order pressed
    std::vector<Presence> presence;  // before the taps, in the order they happened
};

struct EngineConfig {
    std::filesystem::path assetsRoot;
    std::filesystem::path dataDir;         // empty: settings are not stored
    std::vector<std::string> buildScenes;  // asset paths of the scenes, by build index
    std::string version = "0.0.0";
    std::string locale = "en_US";  // the device's culture, for upper-casing
    double fixedDeltaTime = 0.02;  // seconds per fixed step
};

class Engine {
public:
    Engine(EngineConfig config, const TypeRegistry& types, const Clock& realtimeClock);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- the frame ---
    void Tick(const FrameInput& input);
    // Seconds of frame time after the last frame before anything changes on its own: 0 when the next frame has
    // work (a routine that waits a frame or for a condition, a start, a scene load, posted work, a fixed step
    // that needs frames); else the nearest of the routines' and delayed calls' due times and the playing
    // videos' next pictures; infinity when nothing animates. A back end may skip the frames before it, which
    // would show the same.
    double SecondsUntilDue() const;
    // Nothing animates (SecondsUntilDue is infinite): the back end may wait for input instead of drawing frames.
    bool IsIdle() const;

    // --- scenes ---
    // Loads scene `index` now (start-up and tests). Throws SceneError for a missing or malformed file.
    void LoadSceneNow(int index);
    // Requests a scene load; it happens at the end of the frame.
    void LoadScene(int index);
    // While held, a requested scene waits, and loads at the end of the first frame after the hold ends (the
    // browser's page holds loads until the files of the game's scenes have arrived).
    void HoldSceneLoads(bool held) { _sceneLoadsHeld = held; }
    int SceneIndex() const { return _sceneIndex; }
    int SceneCount() const { return static_cast<int>(_config.buildScenes.size()); }

    // --- objects ---
    GameObject* Find(std::string_view path) const;
    std::vector<GameObject*> Roots() const;
    // `ForEachInTree` over every root's tree, roots in order.
    template <class Visit>
    void ForEachObject(Visit&& visit) const {
        for (auto& root : _roots) ForEachInTree(*root, visit);
    }
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Copies `original` with all its children and components as the last child of `parent`; references
    // inside the copied tree point into the copy.
    GameObject* Instantiate(const GameObject& original, GameObject* parent);
    // The object leaves its parent at once and reads as none; its memory is freed at the end of the frame.
    void Destroy(GameObject* object);
    // Keeps a root object across scene loads.
    void DontDestroyOnLoad(GameObject* object);
    // Components of type T on active objects, in hierarchy order.
    template <class T>
    std::vector<T*> FindObjectsOfType() const;

    // --- time ---
    double DeltaTime() const { return _deltaTime; }
    double Time() const { return _time; }  // frame time summed since start
    std::uint64_t FrameCount() const { return _frame; }
    const Clock& RealtimeClock() const { return _clock; }

    // --- services ---
    const TypeRegistry& Types() const { return _types; }
    AssetStore& Assets() { return _assets; }
    Settings& GetSettings() { return _settings; }
    // Scales every label's font size as drawn (the player's text size); 1 unless the game sets it.
    float TextScale() const { return _textScale; }
    void SetTextScale(float scale) { _textScale = scale; }
    MainThreadQueue& MainThread() { return _queue; }
    RoutineScheduler& Routines() { return _routines; }
    DelayedCallId Invoke(Component& owner, double seconds, std::function<void()> call);
    void CancelInvoke(DelayedCallId id);

    // --- application ---
    const std::string& Version() const { return _config.version; }
    const std::string& Locale() const { return _config.locale; }
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
    int SleepTimeout() const { return _sleepTimeout; }
    void SetSleepTimeout(int value) { _sleepTimeout = value; }  // -1: never sleep

    // --- audio and video ---
    float ListenerVolume() const { return _listenerVolume; }
    void SetListenerVolume(float volume);
    AudioDevice* GetAudioDevice() const { return _audioDevice; }
    // Whether audio sources and the game's sound controller keep a list of what they played (for scripts
    // that dump the scene, and tests); off by default, so window play keeps nothing.
    bool RecordsPlayedSounds() const { return _recordPlayedSounds; }
    void SetRecordPlayedSounds(bool on) { _recordPlayedSounds = on; }
    void SetAudioDevice(AudioDevice* device);
    void SetVideoDevice(VideoDevice* device) { _videoDevice = device; }
    // A buzz of `milliseconds` where the device can vibrate; nothing without a vibration device.
    void Vibrate(int milliseconds);
    void SetVibrationDevice(VibrationDevice* device) { _vibrationDevice = device; }
    // Today's date on the player's device (engine/Calendar.h), given by the app; none before it is given.
    const Calendar* GetCalendar() const { return _calendar; }
    void SetCalendar(const Calendar* calendar) { _calendar = calendar; }
    // Where a text the player shares goes (a share sheet, the clipboard); none headless.
    ShareDevice* GetShareDevice() const { return _shareDevice; }
    void SetShareDevice(ShareDevice* device) { _shareDevice = device; }

    // --- UI ---
    // The canvas in canvas units. On a tall screen: as wide as the scene canvas's reference resolution
    // (1080 x 1920 when it names none), and taller when the screen is taller than that shape, so a phone's
    // screen is filled; a tall screen wider than that keeps the reference size and shows it centred. On a
    // screen wider than tall, the reference turned on its side (1920 x 1080), grown along whichever side the
    // screen's shape asks, so the screen is filled and the short side is as many units as a phone's width in
    // portrait: what is 150 units is as large on a phone held either way.
    Vec2 CanvasSize() const;
    // The canvas is wider than tall: objects take their wide rectangles (GameObject::SetWideRect).
    bool CanvasIsWide() const;
    // Raised after a layout in which the canvas changed size (the screen turned or was resized, or a scene with
    // another reference came), once the objects are placed: what fits itself to a rectangle fits again.
    Event<> CanvasResized;
    // The shape of the screen area the canvas is fitted into (any unit; a back end that draws sets it, the
    // headless one never does). Zero: the reference size.
    void SetScreenShape(Vec2 size) {
        if (size == _screenShape) return;
        _screenShape = size;
        _layoutDirty = true;
    }
    // Computes the rectangles again if a rectangle, a position, an active flag, a grid or the hierarchy has
    // changed since the last layout; a frame where nothing changed costs nothing here, and one where only
    // some objects changed places only those objects and what lies below them (the whole grid for a cell).
    void UpdateLayout();
    // Called by whatever changes what the layout reads: for the whole tree (a scene, objects created or
    // destroyed, a component added, the screen), or for one object (its rectangle, position or active flag,
    // the grid on it).
    void MarkLayoutDirty() { _layoutDirty = true; }
    void MarkLayoutDirty(GameObject& object) {
        if (_layoutDirtyObjects.empty() || _layoutDirtyObjects.back() != &object)
            _layoutDirtyObjects.push_back(&object);
    }
    // What to draw, bottom to top, from the last layout.
    std::vector<DrawItem> DrawList() const;
    // The topmost image that takes taps at a canvas point, from the last layout; none if there is none.
    GameObject* HitTest(Vec2 point) const;
    // A tap at a canvas point, through the same path as the back end's input. Returns the object hit.
    GameObject* Tap(Vec2 point);
    // The button a tap at the point would reach (interactable or not), without pressing it.
    Button* HitButton(Vec2 point) const;
    // A key, through the same path as the back end's input.
    void PressKey(Key key);
    const Focus& GetFocus() const { return _focus; }
    Focus& GetFocus() { return _focus; }
    // What a screen reader is told: the buttons and marked labels on screen, and the announcements.
    Accessibility& GetAccessibility() { return _accessibility; }

    // --- the app's presence ---
    // Raised when the player leaves the app (true: the window hidden, minimised or out of focus, the page
    // hidden) and when they come back (false), as the back end passes it in (`FrameInput::presence`, scripts'
    // `hide` and `show`); only on a change, at the start of the frame's input. A game pauses here, as if its
    // Pause had been tapped; the frames may stop while away (a hidden page draws none).
    Event<bool> AwayChanged;
    bool IsAway() const { return _away; }
    // The same, outside a frame: through the same path as the back end's input.
    void ChangePresence(Presence presence);

    // The player's taps and keys as the engine takes them, each before it acts: a tap with the button it
    // reaches (none if it reaches none), a key. The recording of a game listens here; nothing by default.
    struct InputObserver {
        std::function<void(Vec2 point, const Button* button)> tap;
        std::function<void(Key key)> key;
        std::function<void(Presence presence)> presence;  // only changes, as AwayChanged sees them
    };
    void SetInputObserver(InputObserver observer) { _inputObserver = std::move(observer); }

    // The scene's state as JSON: {"scene", "time", "objects": [{"path", "active", "activeInHierarchy", ...}]}.
    Json Dump() const;

private:
    friend class GameObject;
    friend class Component;
    friend class SceneLoader;
    friend class Focus;

    GameObject* ClickAt(Vec2 point);      // a tap without hiding the focus ring
    void Activate(GameObject& object);    // enable what became active below `object`
    void Deactivate(GameObject& object);  // disable what became inactive below `object`
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void RunStarts();
    void RunFixedSteps();
    void RunDelayedCalls();
    void UnloadScene();
    void DestroyNow(GameObject& object);

    struct DelayedCall {
        std::uint64_t id;
        std::shared_ptr<LifeToken> life;  // the owner's: a call of a destroyed component never runs
        double due;
        std::uint64_t frame;
        std::function<void()> call;
    };

    EngineConfig _config;
    const TypeRegistry& _types;
    const Clock& _clock;
    AssetStore _assets;
    Settings _settings;
    float _textScale = 1;
    MainThreadQueue _queue;
    RoutineScheduler _routines;
    std::vector<std::unique_ptr<GameObject>> _roots;
    std::vector<std::unique_ptr<GameObject>> _destroyed;
    std::vector<Ref<Component>> _pendingStarts;
    std::vector<DelayedCall> _delayed;
    std::uint64_t _nextDelayedId = 1;
    int _sceneIndex = -1;
    int _requestedScene = -1;
    bool _sceneLoadsHeld = false;
    double _deltaTime = 0;
    double _time = 0;
    double _fixedAccumulator = 0;
    std::uint64_t _frame = 0;
    int _targetFrameRate = -1;
    Vec2 _screenShape;
    Vec2 _laidOutCanvas;  // the canvas size of the last layout
    int _sleepTimeout = 0;
    float _listenerVolume = 1.0f;
    bool _recordPlayedSounds = false;
    bool _away = false;
    InputObserver _inputObserver;
    AudioDevice* _audioDevice = nullptr;
    VibrationDevice* _vibrationDevice = nullptr;
    const Calendar* _calendar = nullptr;
    ShareDevice* _shareDevice = nullptr;
    VideoDevice* _videoDevice = nullptr;
    bool _layoutDirty = true;
    // Objects to place again when the whole layout is not dirty. Never read after a destruction, which makes
    // the whole layout dirty, so none of them can be gone.
    std::vector<GameObject*> _layoutDirtyObjects;
    // Enabled components on active objects that the frame visits, in the order they were enabled: kept up to
    // date as components are enabled and disabled, so a frame never searches the scene for them.
    std::vector<VideoPlayer*> _videoPlayers;
    std::vector<Component*> _fixedStepComponents;
    Focus _focus{*this};
    Accessibility _accessibility{*this};
};

template <class T>
std::vector<T*> Engine::FindObjectsOfType() const {
    std::vector<T*> found;
    ForEachObject([&](GameObject& object) {
        if (!object.ActiveInHierarchy()) return false;
        for (auto& c : object.Components())
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && c->IsAlive()) found.push_back(typed);
        return true;
    });
    return found;
}

}  // namespace engine
