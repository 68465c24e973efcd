// Registers the card game core's component types.
#include "core/Registration.h"

#include "core/MemoryGameCard.h"

namespace core {

void RegisterComponents(engine::TypeRegistry& registry) {
    registry.Register<MemoryGameCard>("MemoryGameCard");
}

}  // namespace core
