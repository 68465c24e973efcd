// Registers the services folder's component types.
#include "services/Registration.h"

#include "services/AnunciosHelper.h"
#include "services/BotaoMaisJogadas.h"
#include "services/FirebaseController.h"
#include "services/FirebaseInitialize.h"
#include "services/ReviewController.h"

namespace services {

// Ties each component type to the name by which scene files find it, so renaming a class must
// leave its string unchanged.
void RegisterComponents(engine::TypeRegistry& registry) {
    registry.Register<AnunciosHelper>("AnunciosHelper");
    // A derived type needs its own entry: a scene picks the editor variant by this name.
    registry.Register<AnunciosHelperEditorProxy>("AnunciosHelperEditorProxy");
    registry.Register<BotaoMaisJogadas>("BotaoMaisJogadas");
    registry.Register<FirebaseController>("FirebaseController");
    registry.Register<FirebaseInitialize>("FirebaseInitialize");
    registry.Register<ReviewController>("ReviewController");
}

}  // namespace services
