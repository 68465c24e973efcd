// memory-game in the browser: the page's game, with no command line. Its data folder is /data, kept in the
// page's IndexedDB (platform/web/pre.js mounts it), and its assets are /assets, in the site's package.
#include <emscripten.h>

#include <random>

#include "app/Game.h"
#include "core/MenuInicial.h"
#include "core/ports/GameTexts.h"
#include "engine/Log.h"
#include "engine/SceneLoader.h"
#include "game/Registration.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/web/Page.h"

// The start is four tasks of the page, each short enough on a slow phone for the page to stay responsive
// between them: the runtime's own start and `main`, the component types, the game and its window, then its
// first scene and the loop; each step queues the next with `emscripten_async_call` (written last to first).
namespace {

engine::TypeRegistry gTypes;       // the component types the scenes may name; for as long as the page lives
std::unique_ptr<app::Game> gGame;  // the page's game, once started; lives as long as the page

void LoadFirstScene(void*) {
    try {
        gGame->GetEngine().LoadSceneNow(0);
    } catch (const engine::SceneError& e) {
        engine::Log::Error(e.what());
        platform::ShowStartFailure();
        return;
    }
    // Hands the loop to the browser and never returns.
    gGame->GetBackend().Run();
}

void StartGame(void*) {
    app::Options options;
    options.dataDir = "/data";
    options.assetsDir = "/assets";
    // The start menu shows while its component is on an active object: the levels' and the modes' menu alike.
    platform::SetStartMenuTest(
        [](const engine::Engine& engine) { return !engine.FindObjectsOfType<MenuInicial>().empty(); });
    // The page's language is the game's, from the one reader of the stored one.
    platform::SetLanguageReader([](engine::Engine& engine) {
        return IdiomaGuardado(engine.GetSettings()) == Idiomas::PORTUGUES ? "pt" : "en";
    });
    auto makeBackend = [](engine::EngineConfig config, const engine::TypeRegistry& registry, std::string& reason) {
        return platform::CreateSdlBackend(std::move(config), registry, platform::SdlOptions{}, reason);
    };
    std::string error;
    int failure = 0;
    gGame = app::Game::Start(options, std::random_device{}(), options.dataDir, options.assetsDir, gTypes, makeBackend,
                             error, failure);
    if (!gGame) {
        engine::Log::Error(error);
        platform::ShowStartFailure();
        return;
    }
    emscripten_async_call(LoadFirstScene, nullptr, 0);
}

void RegisterTypes(void*) {
    game::RegisterComponents(gTypes);
    emscripten_async_call(StartGame, nullptr, 0);
}

}  // namespace

int main() {
    emscripten_async_call(RegisterTypes, nullptr, 0);
    return 0;
}
