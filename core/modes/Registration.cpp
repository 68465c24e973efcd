// Registers the modes' component types.
#include "core/modes/Registration.h"

#include "core/modes/ModeBoard.h"
#include "core/modes/ModesController.h"

namespace core_modes {

void RegisterComponents(engine::TypeRegistry& registry) {
    registry.Register<ModeBoard>("ModeBoard");
    registry.Register<ModesController>("ModesController");
}

}  // namespace core_modes
