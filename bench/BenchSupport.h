// What the benchmarks share: the game's scenes and engine types, and a loop of frames on one scene.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "engine/Engine.h"

namespace bench {

// The game's assets and build scenes (assets/scenes/build.json).
engine::EngineConfig GameConfig();

// The engine's components and the game's (core, presentation, services).
const engine::TypeRegistry& GameTypes();

// Times `frame` on scene `state.range(0)`, loading the scene again (untimed) whenever it hands over to another.
void RunSceneFrames(benchmark::State& state, engine::Engine& engine, const std::function<void()>& frame);

}  // namespace bench
