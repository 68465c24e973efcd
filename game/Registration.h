// Every component type the game's scenes may name: the engine's own, then those of core/, core/modes/,
// presentation/ and services/. The game, its tests, benchmarks and fuzz targets register through it.
#pragma once

#include "engine/Reflection.h"

namespace game {

void RegisterComponents(engine::TypeRegistry& registry);

}  // namespace game
