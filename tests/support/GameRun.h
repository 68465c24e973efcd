// Runs the memory-game executable (headless, unless another binary is given) on an automation script, the way
// a developer does, and reads the dumps, settings and analytics it leaves behind.
#pragma once

#include <string>
#include <vector>

#include "engine/Reflection.h"
#include "support/TestEngine.h"

namespace testing_support {

class GameRun {
public:
    GameRun();  // memory-game-headless
    explicit GameRun(std::string binary) : _binary(std::move(binary)) {}

    // Runs `script` with a fixed seed in this run's data folder; `settings`, when given, is written to
    // settings.json first. `options` go on the command line (the default runs headless). Returns the exit code;
    // the game's output goes to log.txt in the work folder, which is the script's current folder.
    int Run(const std::string& script, const std::string& settings = "", int seed = 3,
            const std::string& options = "--headless");

    // A file the script wrote (relative paths in scripts land in the work folder), as JSON.
    engine::Json Dump(const std::string& name) const;
    // A file of the work folder as text.
    std::string WorkFile(const std::string& name) const;
    // A file of the data folder as text ("settings.json", "analytics.jsonl").
    std::string DataFile(const std::string& name) const;

    static const engine::Json* Object(const engine::Json& dump, const std::string& path);
    // The fields of component `type` on the object at `path`, or null.
    static const engine::Json& Component(const engine::Json& dump, const std::string& path, const std::string& type);
    // The fields of the first component of `type` in the scene, or none.
    static const engine::Json* FindComponent(const engine::Json& dump, const std::string& type);
    // The faces of the dealt cards in the board's order, the order tap-card counts.
    static std::vector<std::string> Faces(const engine::Json& dump);
    // Script lines that turn two cards and let the turn resolve.
    static std::string Turn(int first, int second);
    // Script lines that clear a dealt board with perfect memory.
    static std::string PlayPerfectly(const engine::Json& deal);

    const TempDir& Data() const { return _data; }

private:
    std::string _binary;
    TempDir _data, _work;
};

}  // namespace testing_support
