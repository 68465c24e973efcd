// The headless frame loop.
#include "platform/headless/HeadlessBackend.h"

namespace platform {

// The clock member is declared before the engine, so it exists when the engine is given it and is
// destroyed after it.
HeadlessBackend::HeadlessBackend(engine::EngineConfig config, const engine::TypeRegistry& types, double framesPerSecond)
    : _frameTime(1.0 / framesPerSecond), _engine(std::make_unique<engine::Engine>(std::move(config), types, _clock)) {}

void HeadlessBackend::Frame(std::vector<engine::Vec2> taps, std::vector<engine::Key> keys,
                            std::vector<engine::Presence> presence) {
    // The hook runs first, while the clock still shows the previous frame's time; Tick then runs
    // with the clock already moved on.
    BeforeFrame(_frameTime);
    _clock.Advance(_frameTime);
    _engine->Tick({_frameTime, std::move(taps), std::move(keys), std::move(presence)});
}

void HeadlessBackend::Advance(double seconds) {
    // Whole frames only; what is left over is carried to the next wait, so waits add up exactly.
    _owed += seconds;
    // The tolerance keeps rounding in the repeated subtraction from losing a due frame. At 60
    // frames a second, Advance(0.04) runs two frames and carries about 0.0067 s.
    while (_owed >= _frameTime - 1e-9) {
        _owed -= _frameTime;
        Frame();
    }
}

void HeadlessBackend::Tap(engine::Vec2 point) {
    _engine->UpdateLayout();
    Frame({point});
}

void HeadlessBackend::PressKey(engine::Key key) {
    _engine->UpdateLayout();
    Frame({}, {key});
}

void HeadlessBackend::ChangePresence(engine::Presence presence) { Frame({}, {}, {presence}); }

bool HeadlessBackend::Screenshot(const std::string&, std::string& error) {
    error = "screenshots need the SDL back end (run without --headless, e.g. under Xvfb or with SDL_VIDEODRIVER=dummy)";
    return false;
}

}  // namespace platform
