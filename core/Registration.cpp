// Registers the card game core's component types and its rules for which stored settings are progress.
#include "core/Registration.h"

#include "core/LevelSettings.h"
#include "core/MemoryGameBoard.h"
#include "core/MemoryGameCard.h"
#include "core/MemoryGameController.h"
#include "core/MenuInicial.h"
#include "core/PainelResultados.h"
#include "core/Records.h"
#include "core/Spoken.h"
#include "core/StoredProgress.h"
#include "core/Timer.h"

namespace core {

// Ties each component class to the string that scene files use for it, so changing a string here
// breaks the scenes that hold the old one, while a class can be renamed without touching them.
void RegisterComponents(engine::TypeRegistry& registry) {
    registry.Register<MemoryGameCard>("MemoryGameCard");
    registry.Register<MemoryGameBoard>("MemoryGameBoard");
    registry.Register<Timer>("Timer");
    registry.Register<LevelSettings>("LevelSettings");
    registry.Register<MemoryGameController>("MemoryGameController");
    registry.Register<MenuInicial>("MenuInicial");
    registry.Register<PainelResultados>("PainelResultados");
    registry.Register<NomeFalado>("NomeFalado");
    registry.Register<FalaAoMostrar>("FalaAoMostrar");
    // Both sets of rules go to the same registry; the second one groups just the "Played." and
    // "Won." keys.
    registry.AddProgressRules(StoredProgressRules());
    registry.AddProgressRules(records::ProgressRules());
}

}  // namespace core
