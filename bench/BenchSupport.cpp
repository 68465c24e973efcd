// The benchmarks' scenes and types.
#include "bench/BenchSupport.h"

#include <filesystem>
#include <fstream>

#include "game/Registration.h"

namespace bench {

namespace fs = std::filesystem;

engine::EngineConfig GameConfig() {
    engine::EngineConfig config;
    const fs::path root = MEMORY_GAME_ASSETS_DIR;
    std::ifstream in(root / "scenes/build.json");
    // The scenes keep the order they have in the file.
    for (auto& scene : engine::Json::parse(in)) config.buildScenes.push_back(scene.get<std::string>());
    config.assetsRoot = root;
    config.version = "1.0.0";
    return config;
}

const engine::TypeRegistry& GameTypes() {
    static engine::TypeRegistry types;
    // The initialiser of a static local runs once, so the components are registered on the first
    // call and later calls return the same registry.
    static const bool registered = [] {
        game::RegisterComponents(types);
        return true;
    }();
    (void)registered;
    return types;
}

void RunSceneFrames(benchmark::State& state, engine::Engine& engine, const std::function<void()>& frame) {
    const int scene = static_cast<int>(state.range(0));
    engine.LoadSceneNow(scene);
    for (auto _ : state) {
        frame();
        // The frame that caused the handover is timed like the others; only the reload is left
        // out. Without it, the remaining frames would measure a different scene.
        if (engine.SceneIndex() != scene) {
            state.PauseTiming();
            engine.LoadSceneNow(scene);
            state.ResumeTiming();
        }
    }
}

}  // namespace bench
