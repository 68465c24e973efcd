// memory-game and memory-game-headless: read the command line, pick a back end, load scene 0 and run the loop or a
// script.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "app/AssetCheck.h"
#include "app/CommandLine.h"
#include "app/DataFolder.h"
#include "app/Game.h"
#include "app/Recorder.h"
#include "app/Script.h"
#include "engine/SceneLoader.h"
#include "engine/Settings.h"
#include "game/Registration.h"
#include "platform/headless/HeadlessBackend.h"
#if MEMORY_GAME_HAS_SDL
#include "platform/sdl/SdlBackend.h"
#endif

namespace fs = std::filesystem;

namespace {

// $XDG_DATA_HOME/memory-game, else ~/.local/share/memory-game.
fs::path DefaultDataDir() {
    // A variable that is set but empty counts as unset. With neither variable usable, the data
    // goes in a folder under the current directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "memory-game";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/memory-game";
    return fs::current_path() / "memory-game-data";
}

// The assets of an installed game (PREFIX/share/memory-game/assets beside PREFIX/bin/memory-game), wherever the
// prefix was moved; else those of the source tree this build was made from.
fs::path DefaultAssetsDir() {
    std::error_code ec;
    // On Linux this link names the running executable. Where it cannot be read, `ec` is set and
    // the source tree's assets are used.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path installed = (exe.parent_path() / MEMORY_GAME_INSTALLED_ASSETS).lexically_normal();
        // The scene list stands for the whole folder: if it is there, the game counts as
        // installed. Passing `ec` keeps a failed check from throwing.
        if (fs::is_regular_file(installed / "scenes/build.json", ec)) return installed;
    }
    return MEMORY_GAME_ASSETS_DIR;
}

// Returns the exit code so that callers can print and leave in one statement. The default of 2
// covers bad arguments, files and folders; main passes 1 when scene 0 does not load.
int Fail(const std::string& message, int code = 2) {
    std::cerr << "memory-game: " << message << "\n";
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto parsed = app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!parsed) return Fail(error + "\n" + app::Usage());
    app::Options options = *parsed;
#if !MEMORY_GAME_HAS_SDL
    options.headless = true;  // a build without a window (memory-game-headless) always runs headless
#endif
    if (options.help) {
        std::cout << app::Usage();
        return 0;
    }
    if (options.version) {
        std::cout << "memory-game " << MEMORY_GAME_VERSION << "\n";
        return 0;
    }
    engine::TypeRegistry types;
    game::RegisterComponents(types);
    if (options.checkAssets) {
        const fs::path folder = !options.checkAssets->empty() ? fs::path(*options.checkAssets)
                                : !options.assetsDir.empty()  ? fs::path(options.assetsDir)
                                                              : fs::path(MEMORY_GAME_ASSETS_DIR);
        return app::CheckAssets(folder, types, std::cout) == 0 ? 0 : 1;
    }
    const std::uint64_t seed = options.seed ? *options.seed : std::random_device{}();

    const fs::path dataDir = options.dataDir.empty() ? DefaultDataDir() : fs::path(options.dataDir);
    if (!app::MakeDataFolder(dataDir, error)) return Fail(error);
    const fs::path assets = options.assetsDir.empty() ? DefaultAssetsDir() : fs::path(options.assetsDir);

    std::vector<app::ScriptLine> lines;
    if (!options.script.empty()) {
        auto loaded = app::LoadScript(options.script, error);
        if (!loaded) return Fail(error);
        lines = std::move(*loaded);
    }

    auto makeBackend = [&options](engine::EngineConfig config, const engine::TypeRegistry& registry,
                                  std::string& reason) -> std::unique_ptr<platform::Backend> {
        if (options.headless)
            return std::make_unique<platform::HeadlessBackend>(std::move(config), registry, options.fps);
#if MEMORY_GAME_HAS_SDL
        platform::SdlOptions window{options.windowWidth, options.windowHeight};
        // A script or a recording plays frames of one fixed length that never stop, so that it repeats exactly.
        window.fixedFrameTime = app::FixedFrameTime(options);
        auto sdl = platform::CreateSdlBackend(std::move(config), registry, window, reason);
        if (!sdl) reason += "; use --headless to run without a window";
        return sdl;
#else
        reason = "this build has no window";
        return nullptr;
#endif
    };
    int failure = 0;
    const std::unique_ptr<app::Game> game =
        app::Game::Start(options, seed, dataDir, assets, types, makeBackend, error, failure);
    if (!game) return Fail(error, failure);
    platform::Backend& backend = game->GetBackend();
    engine::Engine& engine = game->GetEngine();

    std::unique_ptr<app::Recorder> recorder;
    if (!options.record.empty()) {
        // The replay plays on the recorded day, which deals the same daily game.
        app::Options replay = options;
        if (!replay.date) replay.date = engine.GetCalendar()->Today();
        recorder = app::Recorder::Start(options.record, app::ReplayOptions(replay, seed), app::FixedFrameTime(options),
                                        engine.GetSettings(), error);
        if (!recorder) return Fail(error);
        recorder->Attach(engine);
    }

    try {
        engine.LoadSceneNow(0);
    } catch (const engine::SceneError& e) {
        return Fail(e.what(), 1);
    }

    if (!options.script.empty()) {
        int code = app::RunScript(lines, backend, options.script, error);
        if (recorder) recorder->Finish();
        if (code != 0) return Fail(error, code);
        return 0;
    }
    if (options.headless) {
        // No script: play the start-up as a player would see it, and say what happened.
        backend.Advance(10);
        std::cout << "memory-game (headless): after " << engine.Time() << " s the game is in scene "
                  << engine.SceneIndex() << "; run with --script FILE to play, or without --headless for a window\n";
        return 0;
    }
    const int code = backend.Run();
    if (recorder) recorder->Finish();
    return code;
}
