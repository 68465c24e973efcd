// Registers the presentation folder's component types.
#include "presentation/Registration.h"

#include "presentation/AudioController.h"
#include "presentation/MoverPanel.h"
#include "presentation/UITextsHelper.h"
#include "presentation/SplashController.h"
#include "presentation/TransicaoController.h"

namespace presentation {

void RegisterComponents(engine::TypeRegistry& registry) {
    registry.Register<AudioController>("AudioController");
    registry.Register<MoverPanel>("MoverPanel");
    registry.Register<UITextsHelper>("UITextsHelper");
    registry.Register<TransicaoController>("TransicaoController");
    registry.Register<SplashController>("SplashController");
}

}  // namespace presentation
