// The app started on the real game scene, as the flow and results tests play it: a fresh texts table, an engine
// on the shipped assets with its own data folder, and the screen faded in.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/MemoryGameBoard.h"
#include "presentation/Textos.h"
#include "sdk/Services.h"
#include "support/TestEngine.h"

class GameScene : public ::testing::Test {
protected:
    GameScene() { Textos::Reset(); }
    ~GameScene() override {
        engine.reset();
        sdk::CurrentServices() = {};
        Textos::Reset();
    }
    // Starts the app on the game scene (the splash is tested on its own), in the same data folder every time.
    void Launch() {
        engine.reset();
        engine = std::make_unique<testing_support::TestEngine>(
            MEMORY_GAME_ASSETS_DIR, std::vector<std::string>{"scenes/splash.json", "scenes/game.json"}, 60,
            data.Path());
        (*engine)->LoadSceneNow(1);
        engine->Advance(1.0);  // the screen fades in
    }
    engine::Engine& E() { return engine->Get(); }
    MemoryGameBoard& Board() { return *E().Find("Canvas/Gameplay/Board")->GetComponent<MemoryGameBoard>(); }

    testing_support::TempDir data;
    std::unique_ptr<testing_support::TestEngine> engine;
};
