// Fuzz target: any scene file loaded beside the shipped assets, a few frames, then a tap on every button.
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "engine/SceneLoader.h"
#include "fuzz/FuzzGame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::ofstream(fuzz::AssetsCopy() / "scenes/fuzz.json", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    fuzz::Game game(fuzz::AssetsCopy(), {"scenes/fuzz.json", "scenes/fuzz.json"});
    try {
        game->LoadSceneNow(0);
    } catch (const engine::SceneError&) {
        return 0;
    }
    game.Frames(2);
    game.TapEveryButton();
    game.Frames(30);
    return 0;
}
