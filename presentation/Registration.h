// The presentation folder's component types, registered under the names scene files use.
#pragma once

#include "engine/Reflection.h"

namespace presentation {

void RegisterComponents(engine::TypeRegistry& registry);

}  // namespace presentation
