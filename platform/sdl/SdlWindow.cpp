// Starting SDL for the back end: the environment it reads, its video driver checked, the window and the renderer.
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/Log.h"
#include "platform/sdl/PlatformHost.h"

namespace platform {

namespace {

constexpr int kMinWindowWidth = 270, kMinWindowHeight = 480;

}  // namespace

bool StartSdlVideo(PlatformHost& host, bool& unseen, std::string& error) {
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    host.BeforeSdlInit();
    const int init = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    host.AfterSdlInit();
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

bool OpenWindow(PlatformHost& host, int width, int height, SDL_Window*& window, SDL_Renderer*& sdlRenderer,
                std::string& error) {
    window = SDL_CreateWindow("Memory Match", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | host.WindowFlags());
    if (!window) {
        error = std::string("cannot open a window (") + SDL_GetError() + ")";
        return false;
    }
    SDL_SetWindowMinimumSize(window, kMinWindowWidth, kMinWindowHeight);
    const RendererChoice choice = host.ChooseRenderer(window);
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
