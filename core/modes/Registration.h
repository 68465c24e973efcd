// The ways to play besides the levels: their component types, registered under the names scene files use.
#pragma once

#include "engine/Reflection.h"

namespace core_modes {

void RegisterComponents(engine::TypeRegistry& registry);

}  // namespace core_modes
