// The fuzz targets' shared harness.
#include "fuzz/FuzzGame.h"

#include <cstdlib>
#include <random>

#include "engine/ui/Ui.h"
#include "game/Registration.h"

namespace fuzz {

namespace fs = std::filesystem;

const fs::path& WorkDir() {
    static const fs::path dir = [] {
        // The random number in the name makes it unlikely that processes running at once share a
        // folder.
        fs::path made = fs::temp_directory_path() / ("memory-game-fuzz-" + std::to_string(std::random_device{}()));
        fs::create_directories(made);
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(WorkDir(), ec);
        });
        return made;
    }();
    return dir;
}

const fs::path& AssetsCopy() {
    // The copy is made on the first call; later calls return the same folder, including files that
    // targets have written there since.
    static const fs::path copy = [] {
        fs::path target = WorkDir() / "assets";
        fs::copy(MEMORY_GAME_ASSETS_DIR, target, fs::copy_options::recursive);
        return target;
    }();
    return copy;
}

const engine::TypeRegistry& GameTypes() {
    // Registration happens inside the initialiser, so callers only ever get the filled registry,
    // and every Game shares it.
    static const engine::TypeRegistry types = [] {
        engine::TypeRegistry registry;
        game::RegisterComponents(registry);
        return registry;
    }();
    return types;
}

Game::Game(const fs::path& assetsRoot, std::vector<std::string> scenes) {
    engine::EngineConfig config;
    config.assetsRoot = assetsRoot;
    config.buildScenes = std::move(scenes);
    // The engine is handed _clock, which the class declares first so that it is built before the
    // engine and destroyed after it.
    _engine = std::make_unique<engine::Engine>(std::move(config), GameTypes(), _clock);
}

void Game::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        // The clock moves by the same step the tick reports, so clock time and frame time agree:
        // 60 frames make one second.
        _clock.Advance(1.0 / 60);
        _engine->Tick({1.0 / 60, {}});
    }
}

void Game::TapEveryButton() {
    // Layout is updated first because the tap points are read from the buttons' rectangles. They
    // are all gathered before the tick, so nothing a tap sets off can change which buttons are
    // tapped.
    _engine->UpdateLayout();
    engine::FrameInput input{1.0 / 60, {}};
    for (engine::Button* button : _engine->FindObjectsOfType<engine::Button>())
        input.taps.push_back(button->gameObject()->WorldRect().Center());
    _clock.Advance(input.deltaTime);
    _engine->Tick(input);
    Frames(1);
}

}  // namespace fuzz
