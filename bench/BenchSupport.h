// What the benchmarks share: the scenes to run (the game's, or the SDL fixture until the game has scenes)
// and the engine types of the game.
#pragma once

#include <string>

#include "engine/Engine.h"

namespace bench {

// The game's assets and build scenes when assets/scenes/build.json exists, else the SDL smoke fixture.
// `label` says which ("game" or "fixture").
engine::EngineConfig GameConfig(std::string& label);

// The engine's components and the game's (core, presentation, services).
const engine::TypeRegistry& GameTypes();

}  // namespace bench
