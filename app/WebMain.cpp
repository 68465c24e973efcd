// memory-game in the browser: the page's game, with no command line. Its data folder is /data, kept in the
// page's IndexedDB (platform/web/pre.js mounts it), and its assets are /assets, in the site's package.
#include <random>

#include "app/Game.h"
#include "core/MenuInicial.h"
#include "engine/Log.h"
#include "engine/SceneLoader.h"
#include "game/Registration.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/web/Page.h"

int main() {
    app::Options options;
    options.dataDir = "/data";
    options.assetsDir = "/assets";
    // The start menu shows while its component is on an active object: the levels' and the modes' menu alike.
    platform::SetStartMenuTest(
        [](const engine::Engine& engine) { return !engine.FindObjectsOfType<MenuInicial>().empty(); });
    engine::TypeRegistry types;
    game::RegisterComponents(types);
    auto makeBackend = [](engine::EngineConfig config, const engine::TypeRegistry& registry, std::string& reason) {
        return platform::CreateSdlBackend(std::move(config), registry, platform::SdlOptions{}, reason);
    };
    std::string error;
    int failure = 0;
    const std::unique_ptr<app::Game> game = app::Game::Start(options, std::random_device{}(), options.dataDir,
                                                             options.assetsDir, types, makeBackend, error, failure);
    if (!game) {
        engine::Log::Error(error);
        platform::ShowStartFailure();
        return failure;
    }
    try {
        game->GetEngine().LoadSceneNow(0);
    } catch (const engine::SceneError& e) {
        engine::Log::Error(e.what());
        platform::ShowStartFailure();
        return 1;
    }
    // Hands the loop to the browser and never returns: what this function holds lives as long as the page.
    return game->GetBackend().Run();
}
