// The headless back end: a fixed frame time, a simulated real-time clock, no window. Tests, automation and
// simulation run on it as fast as the CPU allows.
#pragma once

#include <memory>

#include "platform/Backend.h"

namespace platform {

class HeadlessBackend : public Backend {
public:
    HeadlessBackend(engine::EngineConfig config, const engine::TypeRegistry& types, double framesPerSecond = 60);

    engine::Engine& GetEngine() override { return *_engine; }
    const engine::Clock& RealtimeClock() const override { return _clock; }
    void Advance(double seconds) override;
    void Tap(engine::Vec2 point) override;
    void PressKey(engine::Key key) override;
    void ChangePresence(engine::Presence presence) override;
    bool Screenshot(const std::string& file, std::string& error) override;
    int Run() override { return 0; }

    double FrameTime() const { return _frameTime; }
    // The simulated real-time clock; tests move it on its own for real time that passes outside frames.
    engine::ManualClock& Clock() { return _clock; }
    // One frame with the given taps, keys and changes of presence.
    void Frame(std::vector<engine::Vec2> taps = {}, std::vector<engine::Key> keys = {},
               std::vector<engine::Presence> presence = {});

private:
    engine::ManualClock _clock;
    double _frameTime;
    double _owed = 0;  // frame time asked for by Advance but not yet run, below one frame
    std::unique_ptr<engine::Engine> _engine;
};

}  // namespace platform
