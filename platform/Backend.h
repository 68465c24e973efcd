// The back-end interface both back ends implement: they own the real-time clock and the engine, run frames,
// deliver taps and (the SDL one) draw.
#pragma once

#include <functional>
#include <string>

#include "engine/Engine.h"

namespace platform {

class Backend {
public:
    virtual ~Backend() = default;

    virtual engine::Engine& GetEngine() = 0;
    virtual const engine::Clock& RealtimeClock() const = 0;

    // Runs frames until `seconds` of frame time have passed (headless: as fast as the CPU allows).
    virtual void Advance(double seconds) = 0;
    // Delivers a tap at a canvas point (top-left origin) with the next frame and runs that frame.
    virtual void Tap(engine::Vec2 point) = 0;
    // Delivers a key press with the next frame and runs that frame.
    virtual void PressKey(engine::Key key) = 0;
    // Delivers the app going away or coming back with the next frame and runs that frame (scripts' `hide` and
    // `show`; the window and the page report their own).
    virtual void ChangePresence(engine::Presence presence) = 0;
    // Writes a PNG of the current frame; false with a reason where the back end cannot draw.
    virtual bool Screenshot(const std::string& file, std::string& error) = 0;
    // Plays until the player quits; returns the exit code. Headless returns at once.
    virtual int Run() = 0;

    // Called before every frame with its frame time; the app keeps the services' stand-ins in step here.
    void SetBeforeFrame(std::function<void(double)> hook) { _beforeFrame = std::move(hook); }
    // Asked by the SDL back end whenever the engine is idle, before it waits for input: true keeps frames
    // coming (the app's services' stand-ins are counting down an ad or finishing a load). Headless never asks.
    void SetBusyCheck(std::function<bool()> check) { _busyCheck = std::move(check); }

protected:
    void BeforeFrame(double deltaTime) {
        if (_beforeFrame) _beforeFrame(deltaTime);
    }
    bool Busy() const { return _busyCheck && _busyCheck(); }

private:
    std::function<void(double)> _beforeFrame;
    std::function<bool()> _busyCheck;
};

}  // namespace platform
