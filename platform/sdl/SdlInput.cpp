// The SDL back end's input: mouse clicks and finger lifts as canvas taps, keys and gamepad buttons as the game's
// keys, and the window's own events.
#include "platform/sdl/SdlInput.h"

#include <optional>

#include "platform/sdl/Renderer.h"

namespace platform {

namespace {

// Keys without a mapping give nullopt, which Handle drops. The match is on the key's symbol, so it
// follows the keyboard layout and not the physical position.
std::optional<engine::Key> KeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_LEFT: return engine::Key::Left;
        case SDLK_RIGHT: return engine::Key::Right;
        case SDLK_UP: return engine::Key::Up;
        case SDLK_DOWN: return engine::Key::Down;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE: return engine::Key::Submit;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return engine::Key::Cancel;
        default: return std::nullopt;
    }
}

std::optional<engine::Key> PadKeyOf(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return engine::Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return engine::Key::Right;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return engine::Key::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return engine::Key::Down;
        case SDL_CONTROLLER_BUTTON_A: return engine::Key::Submit;
        case SDL_CONTROLLER_BUTTON_START:
        case SDL_CONTROLLER_BUTTON_B: return engine::Key::Cancel;
        default: return std::nullopt;
    }
}

// Decided by exclusion: a key added to engine::Key would count as an arrow here, and so repeat
// while held, until it is named.
bool IsArrow(engine::Key key) { return key != engine::Key::Submit && key != engine::Key::Cancel; }

}  // namespace

SdlInput::~SdlInput() {
    for (SDL_GameController* pad : _pads) SDL_GameControllerClose(pad);
}

// The view is worked out again on each call, so a tap after a resize is placed by the new fit.
engine::Vec2 SdlInput::PixelToCanvas(float x, float y) const {
    return _renderer.View(_engine.CanvasSize()).ToCanvas(x, y);
}

// Mouse events count in window points but the renderer's view in output pixels, which differ on
// high-DPI displays. With a window 540 wide and an output 1080 wide, sx is 2 and x = 270 becomes
// pixel 540. A window size of 0 falls back to a scale of 1 instead of dividing by zero.
engine::Vec2 SdlInput::WindowToCanvas(float x, float y) const {
    int windowW = 0, windowH = 0, pixelW = 0, pixelH = 0;
    SDL_GetWindowSize(_window, &windowW, &windowH);
    SDL_GetRendererOutputSize(_sdlRenderer, &pixelW, &pixelH);
    float sx = windowW > 0 ? static_cast<float>(pixelW) / static_cast<float>(windowW) : 1;
    float sy = windowH > 0 ? static_cast<float>(pixelH) / static_cast<float>(windowH) : 1;
    return PixelToCanvas(x * sx, y * sy);
}

void SdlInput::AddTap(engine::Vec2 point) {
    engine::Vec2 size = _engine.CanvasSize();
    // The edges are inclusive: a point exactly at size.x or size.y still counts as a tap.
    if (point.x < 0 || point.y < 0 || point.x > size.x || point.y > size.y) return;  // on a letterbox bar
    taps.push_back(point);
}

void SdlInput::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: quit = true; break;
        case SDL_WINDOWEVENT: WindowChanged(event.window.event); break;
        case SDL_MOUSEBUTTONUP:
            // Touches also arrive as mouse events; those are taken from the finger events below.
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
                AddTap(WindowToCanvas(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            break;
        case SDL_KEYDOWN:
            // A held arrow key goes on adding presses through the system's key repeat, while a
            // held Submit or Cancel key adds just one.
            if (auto key = KeyOf(event.key.keysym.sym); key && (!event.key.repeat || IsArrow(*key)))
                keys.push_back(*key);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            if (auto key = PadKeyOf(event.cbutton.button)) keys.push_back(*key);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, good for opening the pad; in the removal event it is
            // the joystick instance id, hence the different lookup there. A pad that fails to open
            // is not kept.
            if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) _pads.push_back(pad);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            for (auto it = _pads.begin(); it != _pads.end(); ++it)
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == event.cdevice.which) {
                    SDL_GameControllerClose(*it);
                    // The erase invalidates the iterator, so the loop has to end here.
                    _pads.erase(it);
                    break;
                }
            break;
        case SDL_FINGERUP: {
            // Finger positions come as fractions of the window from 0 to 1, so they scale directly
            // to output pixels: 0.5 across an output 1080 wide is pixel 540.
            int pixelW = 0, pixelH = 0;
            SDL_GetRendererOutputSize(_sdlRenderer, &pixelW, &pixelH);
            AddTap(PixelToCanvas(event.tfinger.x * static_cast<float>(pixelW),
                                 event.tfinger.y * static_cast<float>(pixelH)));
            break;
        }
        default: break;
    }
}

// Away while hidden, minimised or out of focus; back once shown and focused again. Only changes are passed on:
// a minimised window reports both its hiding and its focus going.
void SdlInput::WindowChanged(Uint8 change) {
    // Checked before the presence test below, so redraws are still asked for where the host
    // reports presence itself.
    if (change == SDL_WINDOWEVENT_EXPOSED || change == SDL_WINDOWEVENT_SIZE_CHANGED ||
        change == SDL_WINDOWEVENT_RESTORED)
        redraw = true;
    if (!windowPresence) return;
    const bool wasAway = _hidden || _unfocused;
    switch (change) {
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED: _hidden = true; break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: _hidden = false; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: _unfocused = true; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: _unfocused = false; break;
        default: return;
    }
    // Minimising a focused window adds one Away, and the focus loss that follows changes nothing.
    // On the way back, a restore alone leaves _unfocused set; Back is added once the focus returns
    // too.
    if (const bool away = _hidden || _unfocused; away != wasAway)
        presence.push_back(away ? engine::Presence::Away : engine::Presence::Back);
}

// Events queued behind a quit stay in SDL's queue, and since nothing here clears `quit`, later
// calls read none.
void SdlInput::Poll() {
    SDL_Event event;
    while (!quit && SDL_PollEvent(&event)) Handle(event);
}

}  // namespace platform
