// A headless engine for tests on the headless back end (its fixed frame time, its carried remainder, its
// simulated real-time clock), with the game's types registered and taps by object path.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "platform/headless/HeadlessBackend.h"

namespace testing_support {

class TestEngine {
public:
    // `scenes` are asset paths under `assetsRoot`; the data folder is a fresh temporary one unless given.
    TestEngine(std::filesystem::path assetsRoot, std::vector<std::string> scenes, double fps = 60,
               std::filesystem::path dataDir = {});
    ~TestEngine();

    engine::Engine& operator*() { return _backend->GetEngine(); }
    engine::Engine* operator->() { return &_backend->GetEngine(); }
    engine::Engine& Get() { return _backend->GetEngine(); }
    platform::HeadlessBackend& Backend() { return *_backend; }
    engine::TypeRegistry& Types() { return _types; }
    const std::filesystem::path& DataDir() const { return _dataDir; }
    double FrameTime() const { return _backend->FrameTime(); }

    // One frame of the fixed frame time (the real-time clock moves with it).
    void Frame();
    // Whole frames for `seconds` of frame time; what is left below a frame is carried to the next call.
    void Advance(double seconds);
    // A tap at the centre of the object at `path`, through the normal input path, delivered with one frame.
    // Returns false if there is no such object.
    bool Tap(const std::string& path);
    // One frame with a key press.
    void Press(engine::Key key);

    engine::ManualClock& Clock() { return _backend->Clock(); }

private:
    engine::TypeRegistry _types;
    std::filesystem::path _dataDir;
    bool _ownsDataDir = false;
    std::unique_ptr<platform::HeadlessBackend> _backend;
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
