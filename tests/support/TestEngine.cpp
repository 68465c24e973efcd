// The headless test engine.
#include "support/TestEngine.h"

#include <random>

#include "engine/Reflection.h"
#include "game/Registration.h"

namespace testing_support {

namespace fs = std::filesystem;

// Builds a headless engine with the game's components and gives it a data folder, either the
// caller's or a randomly named temporary one that it deletes itself. Frames, time, key presses and
// taps are passed on to the back end. TempDir offers the same kind of temporary folder on its own.
TempDir::TempDir() {
    static std::mt19937_64 rng(std::random_device{}());
    _path = fs::temp_directory_path() / ("memory-game-test-" + std::to_string(rng()));
    fs::create_directories(_path);
}

TempDir::~TempDir() {
    std::error_code ec;
    fs::remove_all(_path, ec);
}

TestEngine::TestEngine(fs::path assetsRoot, std::vector<std::string> scenes, double fps, fs::path dataDir)
    : _dataDir(std::move(dataDir)) {
    if (_dataDir.empty()) {
        static std::mt19937_64 rng(std::random_device{}());
        _dataDir = fs::temp_directory_path() / ("memory-game-data-" + std::to_string(rng()));
        fs::create_directories(_dataDir);
        _ownsDataDir = true;
    }
    game::RegisterComponents(_types);
    engine::EngineConfig config;
    config.assetsRoot = std::move(assetsRoot);
    config.dataDir = _dataDir;
    config.buildScenes = std::move(scenes);
    config.version = "1.2.3";
    _backend = std::make_unique<platform::HeadlessBackend>(std::move(config), _types, fps);
}

TestEngine::~TestEngine() {
    // The engine goes before its folder is deleted, so it is no longer running when its files
    // disappear.
    _backend.reset();
    if (_ownsDataDir) {
        std::error_code ec;
        fs::remove_all(_dataDir, ec);
    }
}

void TestEngine::Frame() { _backend->Frame(); }

void TestEngine::Advance(double seconds) { _backend->Advance(seconds); }

bool TestEngine::Tap(const std::string& path) {
    engine::GameObject* object = Get().Find(path);
    if (!object) return false;
    // The layout is brought up to date first, so the tap lands on the object's current centre.
    Get().UpdateLayout();
    _backend->Tap(object->WorldRect().Center());
    return true;
}

void TestEngine::Press(engine::Key key) { _backend->PressKey(key); }

}  // namespace testing_support
