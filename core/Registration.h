// The card game core's component types, registered under the names scene files use.
#pragma once

#include "engine/Reflection.h"

namespace core {

void RegisterComponents(engine::TypeRegistry& registry);

}  // namespace core
