// The game's component types, registered once for every caller.
#include "game/Registration.h"

#include "core/Registration.h"
#include "core/modes/Registration.h"
#include "presentation/Registration.h"
#include "services/Registration.h"

namespace game {

void RegisterComponents(engine::TypeRegistry& registry) {
    engine::RegisterEngineComponents(registry);
    core::RegisterComponents(registry);
    core_modes::RegisterComponents(registry);
    presentation::RegisterComponents(registry);
    services::RegisterComponents(registry);
}

}  // namespace game
