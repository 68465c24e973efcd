// Registers the services folder's component types.
#include "services/Registration.h"

#include "services/FirebaseController.h"
#include "services/FirebaseInitialize.h"
#include "services/ReviewController.h"

namespace services {

void RegisterComponents(engine::TypeRegistry& registry) {
    registry.Register<FirebaseController>("FirebaseController");
    registry.Register<FirebaseInitialize>("FirebaseInitialize");
    registry.Register<ReviewController>("ReviewController");
}

}  // namespace services
