// The benchmarks' scenes and types.
#include "bench/BenchSupport.h"

#include <filesystem>
#include <fstream>

#include "core/Registration.h"
#include "presentation/Registration.h"
#include "services/Registration.h"

namespace bench {

namespace fs = std::filesystem;

engine::EngineConfig GameConfig(std::string& label) {
    engine::EngineConfig config;
    fs::path root = MEMORY_GAME_ASSETS_DIR;
    label = "game";
    if (!fs::exists(root / "scenes/build.json")) {
        root = MEMORY_GAME_SDL_FIXTURES;
        label = "fixture";
    }
    std::ifstream in(root / "scenes/build.json");
    for (auto& scene : engine::Json::parse(in)) config.buildScenes.push_back(scene.get<std::string>());
    config.assetsRoot = root;
    config.version = "1.0.0";
    return config;
}

const engine::TypeRegistry& GameTypes() {
    static engine::TypeRegistry types;
    static const bool registered = [] {
        engine::RegisterEngineComponents(types);
        core::RegisterComponents(types);
        presentation::RegisterComponents(types);
        services::RegisterComponents(types);
        return true;
    }();
    (void)registered;
    return types;
}

}  // namespace bench
