// The services folder's component types, registered under the names scene files use.
#pragma once

#include "engine/Reflection.h"

namespace services {

void RegisterComponents(engine::TypeRegistry& registry);

}  // namespace services
