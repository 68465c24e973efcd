// Fuzz target: a level definition file read as the game reads it (and as the designers' check does), then
// dealt by the game scene's board, with two cards turned and the comparison played out.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "app/Script.h"
#include "core/MemoryGameBoard.h"
#include "core/MemoryGameController.h"
#include "core/MemoryGameSettings.h"
#include "engine/ui/Ui.h"
#include "fuzz/FuzzGame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::Game game(fuzz::AssetsCopy(), {"scenes/splash.json", "scenes/game.json"});
    static MemoryGameController* controller = [] {
        game->LoadSceneNow(1);
        game.Frames(2);
        auto found = game->FindObjectsOfType<MemoryGameController>();
        if (found.empty()) return static_cast<MemoryGameController*>(nullptr);
        found[0]->IniciarJogo();  // the gameplay screen, where the board's cards take taps
        return found[0];
    }();
    static std::unique_ptr<MemoryGameSettings> dealt;  // the record the board plays now

    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string path = "levels/fuzz.json";
    std::ofstream(fuzz::AssetsCopy() / path, std::ios::binary) << text;
    MemoryGameSettings::Check(game->Assets(), path);

    const std::optional<engine::Json> json = engine::ParseJson(text);
    if (!json || !json->is_object() || !controller) return 0;
    std::vector<MemoryGameSettings::Problem> problems;
    std::unique_ptr<MemoryGameSettings> next;
    try {
        next = MemoryGameSettings::FromJson(game->Assets(), *json, path, problems);
    } catch (const engine::AssetError&) {
        return 0;
    }
    controller->StartGame(next.get());
    dealt = std::move(next);  // the board has let go of the previous record
    game.Frames(3);
    std::string error;
    for (int index : {0, 1}) {
        if (auto button = app::CardButton(*game, index, error); button && *button)
            if (auto* click = (*button)->GetComponent<engine::Button>()) click->Click();
        game.Frames(1);
    }
    game.Frames(30);  // the comparison delay and the fades
    return 0;
}
