// Registers the card game core's component types.
#include "core/Registration.h"

#include "core/MemoryGameCard.h"
#include "core/Timer.h"

namespace core {

void RegisterComponents(engine::TypeRegistry& registry) {
    registry.Register<MemoryGameCard>("MemoryGameCard");
    registry.Register<Timer>("Timer");
}

}  // namespace core
