// The game started from its options, the same way for both entries: the command line's (main.cpp) and the
// web page's (WebMain.cpp). It owns the services' stand-ins and the back end that plays the engine.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/LocalServices.h"
#include "app/Options.h"
#include "engine/Calendar.h"
#include "engine/Reflection.h"
#include "platform/Backend.h"

namespace app {

// Makes the back end that plays `config` with `types` (a window, the page's canvas, or headless); none, with a
// reason, when it cannot start.
using MakeBackend = std::function<std::unique_ptr<platform::Backend>(
    engine::EngineConfig config, const engine::TypeRegistry& types, std::string& error)>;

class Game {
public:
    // Sends the log to standard error, seeds the random generator with `seed`, reads the scene list of
    // `assets`, makes the back end with `makeBackend` and keeps the stand-ins in step with its frames. Scene 0
    // is not loaded yet. None, with `error` and the exit code `failure` (2: the scene list, 1: the back end),
    // when a step fails. `options`, `types` and the data folder `dataDir` (made by the caller) outlive the game.
    static std::unique_ptr<Game> Start(const Options& options, std::uint64_t seed, const std::filesystem::path& dataDir,
                                       const std::filesystem::path& assets, const engine::TypeRegistry& types,
                                       const MakeBackend& makeBackend, std::string& error, int& failure);

    platform::Backend& GetBackend() { return *_backend; }
    engine::Engine& GetEngine() { return _backend->GetEngine(); }

private:
    Game(const Options& options, const std::filesystem::path& dataDir) : _services(options, dataDir) {}

    LocalServices _services;                      // outlives the back end and its engine
    std::unique_ptr<engine::Calendar> _calendar;  // the device's date, or --date
    std::unique_ptr<platform::Backend> _backend;
};

}  // namespace app
