// Recording a game as an automation script: every tap, key and leaving or return the game takes becomes a
// frame-exact wait and a tap-card, tap, key, hide or show line, so running the file again with its seed plays the same
// game to the same state.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/Engine.h"

namespace app {

class Recorder {
public:
    // Creates `file` and writes its comment lines: the options that replay it (`replayOptions`, the seed
    // first) and the stored settings the game starts from. `frameTime` is the run's fixed frame. None, with a
    // reason, if the file cannot be written.
    static std::unique_ptr<Recorder> Start(const std::filesystem::path& file, const std::string& replayOptions,
                                           double frameTime, const engine::Settings& settings, std::string& error);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Listens to the engine's input from now on (its frame count is the recording's start).
    void Attach(engine::Engine& engine);
    // Writes the final wait, up to the engine's current frame, and stops listening.
    void Finish();

private:
    Recorder(std::ofstream out, double frameTime) : _out(std::move(out)), _frameTime(frameTime) {}
    void Tapped(engine::Vec2 point, const engine::Button* button);
    void Pressed(engine::Key key);
    void PresenceChanged(engine::Presence presence);
    // The wait up to the frame of an input about to be taken, then its line.
    void Write(const std::string& line);
    void Wait(std::uint64_t frames);

    std::ofstream _out;
    double _frameTime;
    engine::Engine* _engine = nullptr;
    std::uint64_t _lastFrame = 0;  // the frame of the last input written (or the start)
};

}  // namespace app
