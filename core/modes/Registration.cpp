// Registers the modes' component types and their rules for which stored settings are progress.
#include "core/modes/Registration.h"

#include "core/Spoken.h"
#include "core/modes/Daily.h"
#include "core/modes/ModeBoard.h"
#include "core/modes/ModeSettings.h"
#include "core/modes/ModesController.h"
#include "core/modes/PictureNames.h"
#include "core/modes/RecordsScreen.h"

namespace core_modes {

void RegisterComponents(engine::TypeRegistry& registry) {
    registry.Register<ModeBoard>("ModeBoard");
    registry.Register<ModesController>("ModesController");
    registry.Register<RecordsScreen>("RecordsScreen");
    registry.AddProgressRules(mode_settings::FreePlayProgressRules());
    registry.AddProgressRules(daily::ProgressRules());
    InstallPictureNamer(&PictureName);
}

}  // namespace core_modes
