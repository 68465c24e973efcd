// Starting SDL for the back end: the environment it reads, its video driver checked, the window and the renderer.
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>
#include <SDL_syswm.h>

#ifndef __EMSCRIPTEN__
#include <unistd.h>
#endif

#include <cstdlib>

#include "engine/Log.h"
#include "platform/sdl/RendererChoice.h"
#include "platform/sdl/Ttf.h"
#ifndef __EMSCRIPTEN__
#include "platform/sdl/Vpx.h"
#include "platform/sdl/X11Atoms.h"
#endif

namespace platform {

namespace {

constexpr int kMinWindowWidth = 270, kMinWindowHeight = 480;

#ifndef __EMSCRIPTEN__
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
#endif

}  // namespace

bool StartSdlVideo(bool& unseen, std::string& error) {
#ifndef __EMSCRIPTEN__
    // The game takes no typed text, so X's input method needs no compose table: reading the locale's (thousands
    // of lines) would be most of SDL_Init's work on X11. A table the player names is kept. Set before SDL or the
    // decoder's loading thread reads the environment, and left set (the game starts no other program).
    setenv("XCOMPOSEFILE", "/dev/null", 0);
    AvoidStartingSessionBus();
#endif
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Without a Wayland session the Wayland probe can only fail, and its library says so on standard error.
#ifndef __EMSCRIPTEN__
    if (!SDL_GetHint(SDL_HINT_VIDEODRIVER) && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("XDG_RUNTIME_DIR"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,KMSDRM");
    vpx::LoadAhead();  // for the splash, while SDL opens the window
#endif
    ttf::LoadAhead();  // for the labels, likewise
#ifndef __EMSCRIPTEN__
    x11::BatchSdlAtoms(true);
#endif
    const int init = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
#ifndef __EMSCRIPTEN__
    x11::BatchSdlAtoms(false);
#endif
    if (init != 0) {
        error = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")
                    ? "no display to open a window on (DISPLAY is not set)"
                    : std::string("cannot open a window (") + SDL_GetError() + ")";
        SDL_Quit();
        return false;
    }
    // With no display SDL falls back to drivers that draw nowhere; those only count when asked for by name
    // (SDL_VIDEODRIVER=dummy in tests and automation).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if ((driver == "offscreen" || driver == "dummy") &&
        !(asked && std::string(asked).find(driver) != std::string::npos)) {
        error = "no display to open a window on (DISPLAY is not set)";
        SDL_Quit();
        return false;
    }
    unseen = driver == "offscreen" || driver == "dummy";
    return true;
}

bool OpenWindow(int width, int height, SDL_Window*& window, SDL_Renderer*& sdlRenderer, std::string& error) {
    window = SDL_CreateWindow("Memory Match", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error = std::string("cannot open a window (") + SDL_GetError() + ")";
        return false;
    }
    SDL_SetWindowMinimumSize(window, kMinWindowWidth, kMinWindowHeight);
#ifdef __EMSCRIPTEN__
    const RendererChoice choice{false, "the browser draws it with WebGL"};  // its own choice of GPU or not
#else
    const RendererChoice choice = ChooseRenderer(ProbeRenderer(X11Display(window)));
#endif
    if (choice.software) {
        // The window's surface would otherwise be drawn through OpenGL as well.
        if (!SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION)) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    } else {
        sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    if (!sdlRenderer) sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer) {
        error = std::string("cannot draw in the window (") + SDL_GetError() + ")";
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdlRenderer, &info);
    engine::Log::Info(std::string("Renderer: ") + (info.name ? info.name : "?") + " (" + choice.reason + ")");
    return true;
}

}  // namespace platform
