// Registration of the fixture components.
#include "engine/Probes.h"

namespace fixture {

std::vector<std::string>& Journal() {
    // Built on the first call and shared by all callers, so entries outlast a test.
    static std::vector<std::string> journal;
    return journal;
}

void RegisterProbes(engine::TypeRegistry& registry) {
    // "Probe" stands for all four: a repeated call registers nothing.
    if (registry.Find("Probe")) return;
    registry.Register<Probe>("Probe");
    registry.Register<Stepper>("Stepper");
    registry.Register<Ticker>("Ticker");
    registry.Register<Watcher>("Watcher");
}

}  // namespace fixture
