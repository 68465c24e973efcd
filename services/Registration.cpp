// Registers the services folder's component types.
#include "services/Registration.h"

namespace services {

void RegisterComponents(engine::TypeRegistry&) {}

}  // namespace services
