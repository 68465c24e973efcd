// The desktop's host of the SDL back end: the machine set up for a quick SDL start, the renderer chosen for the
// machine's OpenGL, a loop that sleeps in SDL's event wait, and memory handed back after a scene.
#include <SDL.h>
#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "engine/Calendar.h"
#include "engine/Engine.h"
#include "platform/sdl/PlatformHost.h"
#include "platform/sdl/Ttf.h"
#include "platform/sdl/Vpx.h"
#include "platform/sdl/X11Atoms.h"

// After the game's headers: through Xlib it defines None, Status and other plain names as macros.
#include <SDL_syswm.h>

namespace platform {

namespace {

// The window's X11 display, for asking the server about direct rendering; null on other video drivers.
void* X11Display(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (SDL_GetWindowWMInfo(window, &wm) && wm.subsystem == SDL_SYSWM_X11) return wm.info.x11.display;
#else
    (void)window;
#endif
    return nullptr;
}

// SDL_Init connects to the session's D-Bus. With no bus named and none in its usual place ($XDG_RUNTIME_DIR/bus),
// libdbus would run dbus-launch to start one: a process forked before the window opens, and a bus left behind.
// The game needs no bus of its own starting (it takes no typed text, so no input method; SDL holds off X's
// screen saver through the X server as well), so the bus is named at its usual place, where connecting fails
// at once. A bus the session has is used as before.
void AvoidStartingSessionBus() {
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS")) return;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string folder = runtime && *runtime ? runtime : "/run/user/" + std::to_string(getuid());
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + folder + "/bus").c_str(), 0);
}

// A shared text goes to the desktop's clipboard.
class Clipboard final : public engine::ShareDevice {
public:
    engine::SharedBy Share(const std::string& text) override {
        return SDL_SetClipboardText(text.c_str()) == 0 ? engine::SharedBy::Clipboard : engine::SharedBy::Nothing;
    }
};

class DesktopHost final : public PlatformHost {
public:
    void BeforeSdlInit() override {
        // The game takes no typed text, so X's input method needs no compose table: reading the locale's
        // (thousands of lines) would be most of SDL_Init's work on X11. A table the player names is kept. Set
        // before SDL or the decoder's loading thread reads the environment, and left set (the game starts no
        // other program).
        setenv("XCOMPOSEFILE", "/dev/null", 0);
        AvoidStartingSessionBus();
        // Without a Wayland session the Wayland probe can only fail, and its library says so on standard error.
        if (!SDL_GetHint(SDL_HINT_VIDEODRIVER) && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("XDG_RUNTIME_DIR"))
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,KMSDRM");
        vpx::LoadAhead();  // for the splash, while SDL opens the window
        ttf::LoadAhead();  // for the labels, likewise
        x11::BatchSdlAtoms(true);
    }

    void AfterSdlInit() override {
        x11::BatchSdlAtoms(false);
        _wakeEvent.store(SDL_RegisterEvents(1));
    }

    Uint32 WindowFlags() const override { return 0; }  // the renderer may be the software one
    RendererChoice ChooseRenderer(SDL_Window* window) override {
        return platform::ChooseRenderer(ProbeRenderer(X11Display(window)));
    }

    void Attach(engine::Engine& engine) override { engine.SetShareDevice(&_clipboard); }
    void Detach() override {}
    SafeArea Insets() const override { return {}; }
    void ReleaseFreedMemory() override { malloc_trim(0); }
    void WhenIdle(void (*job)(void*), void* arg) override { job(arg); }

    int Run(std::function<void()> turn, const bool& quit) override {
        while (!quit) turn();
        return 0;
    }

    bool PacedByDisplay() const override { return false; }
    bool DrawsNewSceneNextFrame() const override { return false; }

    // Rounded up to a millisecond, so the wait never ends before the time asked for.
    bool WaitEvent(double seconds, SDL_Event& event) override {
        if (seconds == std::numeric_limits<double>::infinity()) return SDL_WaitEvent(&event) != 0;
        return SDL_WaitEventTimeout(&event, static_cast<int>(std::ceil(seconds * 1000))) != 0;
    }

    // An event of the game's own: SDL's wait wakes for any event pushed from any thread.
    void Wake() override {
        const Uint32 type = _wakeEvent.load();
        if (type == static_cast<Uint32>(-1) || type == 0) return;  // before SDL started, or no event type left
        SDL_Event event{};
        event.type = type;
        SDL_PushEvent(&event);
    }

    bool WatchPresence(std::function<void(engine::Presence)>) override { return false; }

private:
    std::atomic<Uint32> _wakeEvent{0};
    Clipboard _clipboard;
};

}  // namespace

std::unique_ptr<PlatformHost> PlatformHost::Create() { return std::make_unique<DesktopHost>(); }

}  // namespace platform
