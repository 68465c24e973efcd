// The fuzz targets' shared harness: the game's component types, a headless engine on a copy of the shipped
// assets, and taps on every button on screen.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Reflection.h"

namespace fuzz {

// A folder of its own under the system's temporary folder, made once per process and removed at exit.
const std::filesystem::path& WorkDir();

// A copy of the shipped assets in WorkDir()/assets, made once per process, so that targets may write scene
// files beside the shipped ones without touching the source tree.
const std::filesystem::path& AssetsCopy();

// The engine's and the game's component types, registered once.
const engine::TypeRegistry& GameTypes();

// A headless engine on `assetsRoot` at 60 frames a second, with no stored settings and no outside services.
class Game {
public:
    Game(const std::filesystem::path& assetsRoot, std::vector<std::string> scenes);
    engine::Engine& operator*() { return *_engine; }
    engine::Engine* operator->() { return _engine.get(); }
    void Frames(int count);
    // One frame with a tap at the centre of every active button, then one frame with none.
    void TapEveryButton();

private:
    engine::ManualClock _clock;
    std::unique_ptr<engine::Engine> _engine;
};

}  // namespace fuzz
