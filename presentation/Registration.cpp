// Registers the presentation folder's component types.
#include "presentation/Registration.h"

namespace presentation {

void RegisterComponents(engine::TypeRegistry&) {}

}  // namespace presentation
