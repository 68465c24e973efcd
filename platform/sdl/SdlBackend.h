// The SDL2 back end: a portrait window with the canvas scaled to fit, mouse and touch taps, SDL_mixer sound,
// VP9 video (libvpx) and SDL_ttf text. It owns the steady real-time clock and the engine, and waits for input
// instead of drawing while nothing animates. The app creates it unless it runs headless.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/sdl/Png.h"

namespace platform {

struct SdlOptions {
    int windowWidth = 540;  // window size in points; the drawable area is larger on high-DPI displays
    int windowHeight = 960;
    // Above 0: every frame lasts exactly this long, the engine's real-time clock moves with the frames (as
    // headless), frames never stop on a still screen and `Advance` counts frames, so a script or a recorded
    // game plays the same in the window as headless. Frames are still paced to real time, except under SDL's
    // dummy and offscreen video drivers, where nobody watches them.
    double fixedFrameTime = 0;
};

// Opens the window and fonts; the audio output opens once the first frame is shown. Null with a one-line reason
// when there is no display (the app prints it and exits non-zero, naming --headless). No audio device is not
// an error: the game runs silent.
std::unique_ptr<Backend> CreateSdlBackend(engine::EngineConfig config, const engine::TypeRegistry& types,
                                          const SdlOptions& options, std::string& error);

class SdlBackend : public Backend {
public:
    // As CreateSdlBackend, for callers that drive frames themselves (tests, the benchmark).
    static std::unique_ptr<SdlBackend> Create(engine::EngineConfig config, const engine::TypeRegistry& types,
                                              const SdlOptions& options, std::string& error);
    ~SdlBackend() override;

    engine::Engine& GetEngine() override;
    const engine::Clock& RealtimeClock() const override;
    // Plays real frames (window events read, still screens waited out) until `seconds` of real time have
    // passed or the window is closed: the `wait` of automation scripts.
    void Advance(double seconds) override;
    // Runs one frame at once, with the real time since the last frame and the tap at `point` (canvas units).
    void Tap(engine::Vec2 point) override;
    void PressKey(engine::Key key) override;
    void ChangePresence(engine::Presence presence) override;
    // Draws the current frame again and writes it as a PNG of the drawable area's size.
    bool Screenshot(const std::string& file, std::string& error) override;
    // Plays until the window is closed; returns 0.
    int Run() override;

    // One frame of exactly `deltaTime` seconds with `taps` (canvas units, top-left origin), drawn and
    // presented at once: no window events are read and nothing waits. Tests and the benchmark use it.
    void Frame(double deltaTime, std::vector<engine::Vec2> taps = {});
    // Draws the current frame again and reads its pixels back.
    bool ReadFrame(RgbaImage& image, std::string& error);
    // Frames drawn since the start; a still screen adds none.
    std::uint64_t FramesDrawn() const;
    // A point in window coordinates (as mouse events give them) on the canvas.
    engine::Vec2 WindowToCanvas(float x, float y) const;
    // An audio output is open (from the first frame drawn on).
    bool HasAudio() const;
    // The renderer SDL chose ("software", "opengl", ...).
    std::string RendererName() const;

private:
    struct Impl;
    explicit SdlBackend(std::unique_ptr<Impl> impl);
    // One turn of the loop: read events, then either run and draw a frame or, on a still screen, wait for
    // input or posted work no later than `until` (seconds on the real-time clock).
    void Step(double until);
    void RunFrame(double deltaTime, std::vector<engine::Vec2> taps, std::vector<engine::Key> keys = {},
                  std::vector<engine::Presence> presence = {});

    std::unique_ptr<Impl> _impl;
};

}  // namespace platform
