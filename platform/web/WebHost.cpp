// The page's host of the SDL back end: the browser's display refresh runs the frames and stops running them on
// a still screen until a touch, a key, posted work or the next due time; the page's hiding and showing, its
// safe area, its vibration and what it may ask of the game.
#include <SDL.h>
#include <emscripten.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

#include "engine/Engine.h"
#include "platform/sdl/PlatformHost.h"
#include "platform/sdl/Ttf.h"
#include "platform/web/Page.h"
#include "platform/web/Share.h"
#include "platform/web/Vibration.h"

namespace platform {

namespace {

// A sleep this short is left to the display's next refreshes: stopping the loop and starting it again
// would cost more than the turns it saves.
constexpr double kShortestSleep = 1.0 / 30;

// The browser-side JavaScript below keeps its own layout. `job` is the function's index in the module's
// table, the number a C function pointer holds here.
// clang-format off
EM_JS(void, WakeAfter, (double milliseconds, std::uintptr_t job, void* arg), {
    clearTimeout(Module.gameWakeTimer);
    Module.gameWakeTimer = setTimeout(function () { Module.gameWakeTimer = 0; dynCall("vi", job, [arg]); },
                                      milliseconds);
});

EM_JS(void, CancelWakeTimer, (), {
    clearTimeout(Module.gameWakeTimer);
    Module.gameWakeTimer = 0;
});

// Hidden (another tab, another app, the lock screen) or leaving (pagehide), and back (shown, pageshow from the
// back-forward cache). After SDL's own listeners, which are added with the window.
EM_JS(void, WatchPage, (std::uintptr_t job, void* arg), {
    const tell = function (away) { dynCall("vii", job, [arg, away ? 1 : 0]); };
    document.addEventListener("visibilitychange", function () { tell(document.hidden); });
    addEventListener("pagehide", function () { tell(true); });
    addEventListener("pageshow", function (event) { if (event.persisted && !document.hidden) tell(false); });
});
// clang-format on

class WebHost final : public PlatformHost {
public:
    ~WebHost() override { SDL_DelEventWatch(&WebHost::EventArrived, this); }

    void BeforeSdlInit() override { ttf::LoadAhead(); }

    // Every event SDL takes from the page (a touch, a key, the page's focus) wakes a sleeping loop.
    void AfterSdlInit() override { SDL_AddEventWatch(&WebHost::EventArrived, this); }

    Uint32 WindowFlags() const override { return SDL_WINDOW_OPENGL; }  // always SDL's GL renderer
    RendererChoice ChooseRenderer(SDL_Window*) override {
        return {false, "the browser draws it with WebGL"};  // its own choice of GPU or not
    }

    // The page starts the game with the files of its first scene alone (the splash): the rest downloads while
    // it plays, and a scene asked for before they are all in waits for them.
    void Attach(engine::Engine& engine) override {
        engine.SetVibrationDevice(&_vibration);
        engine.SetShareDevice(&_share);
        _hooks = std::make_unique<PageHooks>(engine);
        engine.HoldSceneLoads(true);
        LoadGameFiles(
            [](void* arrived) {
                auto& e = *static_cast<engine::Engine*>(arrived);
                e.MainThread().Post([&e] { e.HoldSceneLoads(false); });  // and wakes a sleeping loop
            },
            &engine);
    }
    void Detach() override { _hooks.reset(); }

    SafeArea Insets() const override { return PageSafeArea(); }
    void ReleaseFreedMemory() override {}  // the browser build's heap only grows

    // The page shows a frame only once the turn that drew it returns, and the page's Web Audio set-up takes
    // tens of milliseconds, which no frame waits for (a phone holds sound back until a touch anyway).
    void WhenIdle(void (*job)(void*), void* arg) override { WhenPageIdle(job, arg); }

    // The page owns the loop: one turn a display refresh (none while the page is hidden, or while the loop
    // sleeps). This call does not return; the game lives as long as the page.
    int Run(std::function<void()> turn, const bool&) override {
        _turn = std::move(turn);
        emscripten_set_main_loop_arg([](void* self) { static_cast<WebHost*>(self)->_turn(); }, this, 0, 1);
        return 0;
    }

    bool PacedByDisplay() const override { return true; }
    bool DrawsNewSceneNextFrame() const override { return true; }

    bool WaitEvent(double seconds, SDL_Event&) override {
        if (seconds < kShortestSleep) return false;
        if (!_sleeping) {
            emscripten_pause_main_loop();
            _sleeping = true;
        }
        if (seconds == std::numeric_limits<double>::infinity())
            CancelWakeTimer();
        else
            WakeAfter(std::ceil(seconds * 1000), reinterpret_cast<std::uintptr_t>(&WebHost::TimerFired), this);
        return false;
    }

    void Wake() override {
        if (!_sleeping) return;
        _sleeping = false;
        CancelWakeTimer();
        emscripten_resume_main_loop();
    }

    bool WatchPresence(std::function<void(engine::Presence)> changed) override {
        _presenceChanged = std::move(changed);
        WatchPage(reinterpret_cast<std::uintptr_t>(&WebHost::PageChanged), this);
        return true;
    }

private:
    static int SDLCALL EventArrived(void* self, SDL_Event*) {
        static_cast<WebHost*>(self)->Wake();
        return 0;
    }
    static void TimerFired(void* self) { static_cast<WebHost*>(self)->Wake(); }
    // The loop runs again from the next display refresh (a hidden page gets none until it is shown), and the
    // change is taken at once, inside the page's event.
    static void PageChanged(void* self, int away) {
        auto& host = *static_cast<WebHost*>(self);
        host.Wake();
        if (host._presenceChanged) host._presenceChanged(away ? engine::Presence::Away : engine::Presence::Back);
    }

    PageVibration _vibration;
    PageShare _share;
    std::unique_ptr<PageHooks> _hooks;  // the page asks the attached engine
    std::function<void()> _turn;
    std::function<void(engine::Presence)> _presenceChanged;
    bool _sleeping = false;  // the main loop is paused until Wake
};

}  // namespace

std::unique_ptr<PlatformHost> PlatformHost::Create() { return std::make_unique<WebHost>(); }

}  // namespace platform
