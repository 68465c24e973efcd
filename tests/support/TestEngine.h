// A headless engine for tests: fixed frame time, a manual real-time clock, taps by object path.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"

namespace testing_support {

class TestEngine {
public:
    // `scenes` are asset paths under `assetsRoot`; the data folder is a fresh temporary one unless given.
    TestEngine(std::filesystem::path assetsRoot, std::vector<std::string> scenes, double fps = 60,
               std::filesystem::path dataDir = {});
    ~TestEngine();

    engine::Engine& operator*() { return *_engine; }
    engine::Engine* operator->() { return _engine.get(); }
    engine::Engine& Get() { return *_engine; }
    engine::TypeRegistry& Types() { return _types; }
    const std::filesystem::path& DataDir() const { return _dataDir; }
    double FrameTime() const { return _frameTime; }

    // One frame of the fixed frame time (the real-time clock moves with it).
    void Frame();
    // Frames until `seconds` of frame time have passed (rounded up to whole frames).
    void Advance(double seconds);
    // A tap at the centre of the object at `path`, through the normal input path, delivered with one frame.
    // Returns false if there is no such object.
    bool Tap(const std::string& path);
    // One frame with a key press.
    void Press(engine::Key key);

    engine::ManualClock& Clock() { return _clock; }

private:
    engine::TypeRegistry _types;
    engine::ManualClock _clock;
    std::filesystem::path _dataDir;
    bool _ownsDataDir = false;
    double _frameTime;
    std::unique_ptr<engine::Engine> _engine;
};

// A fresh, empty temporary folder, removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace testing_support
