// Starting SDL and opening the game's window with an SDL renderer in it, with the machine set up for a quick start.
#pragma once

#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace platform {

class PlatformHost;

// Lets `host` set the environment up for SDL (and start loading the libraries it will need on threads of their
// own), and starts SDL's video. False with a one-line reason, SDL shut down again, when there is no display to
// open a window on. `unseen`: SDL's dummy or offscreen driver (asked for by name) draws nowhere.
bool StartSdlVideo(PlatformHost& host, bool& unseen, std::string& error);

// Opens the resizable window, `width` by `height` points, and the renderer `host` picks for this machine, and
// logs which one. False with a one-line reason; what was opened is left in `window` and `sdlRenderer` for the
// caller to destroy.
bool OpenWindow(PlatformHost& host, int width, int height, SDL_Window*& window, SDL_Renderer*& sdlRenderer,
                std::string& error);

}  // namespace platform
