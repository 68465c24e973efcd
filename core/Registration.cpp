// Registers the card game core's component types.
#include "core/Registration.h"

namespace core {

void RegisterComponents(engine::TypeRegistry&) {}

}  // namespace core
