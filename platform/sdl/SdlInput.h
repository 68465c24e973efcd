// The window's events in the game's terms: taps on the canvas, key and gamepad presses, the player leaving and
// coming back, closing and redrawing.
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/Engine.h"

namespace platform {

class Renderer;

// Reads the window's events into what the next frame is given, and keeps the gamepads plugged in open. The back
// end makes it with its window, once the engine is made, and lets it go first (its pads close before SDL does).
class SdlInput {
public:
    // Taps land on the engine's canvas as `renderer` fits it into `window`, drawn by `sdlRenderer`.
    SdlInput(SDL_Window* window, SDL_Renderer* sdlRenderer, const Renderer& renderer, const engine::Engine& engine)
        : _window(window), _sdlRenderer(sdlRenderer), _renderer(renderer), _engine(engine) {}
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Reads every event waiting, stopping at a quit.
    void Poll();
    void Handle(const SDL_Event& event);
    // A point in window coordinates (as mouse events give them) on the canvas.
    engine::Vec2 WindowToCanvas(float x, float y) const;
    // A gamepad is open: SDL can then wait for events only by polling.
    bool HasGamepads() const { return !_pads.empty(); }

    std::vector<engine::Vec2> taps;  // canvas points waiting for the next frame
    std::vector<engine::Key> keys;   // key and gamepad presses waiting for the next frame
    // The player leaving (the window hidden, minimised or out of focus) and coming back, for the next frame.
    std::vector<engine::Presence> presence;
    bool redraw = false;  // the window needs the current frame again (exposed, resized)
    bool quit = false;
    // The window's events tell of leaving and coming back; false where the host reports them (the page).
    bool windowPresence = true;

private:
    engine::Vec2 PixelToCanvas(float x, float y) const;
    void AddTap(engine::Vec2 point);
    void WindowChanged(Uint8 change);

    SDL_Window* _window;
    SDL_Renderer* _sdlRenderer;
    const Renderer& _renderer;
    const engine::Engine& _engine;
    std::vector<SDL_GameController*> _pads;
    bool _hidden = false;     // hidden or minimised
    bool _unfocused = false;  // another window has the keyboard
};

}  // namespace platform
