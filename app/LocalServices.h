// The three outside services as local stand-ins, kept in step with the frame loop, and their screens drawn
// over the game as engine objects under the persistent root "StandIns".
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "app/Options.h"
#include "engine/Engine.h"
#include "sdk/common/Clock.h"

namespace app {

class LocalServices {
public:
    // Runs of fixed frames (headless, or a script or a recording in the window) use a simulated clock moved by
    // the frame loop and settle the stand-ins every frame, so a run repeats exactly; a window played freely
    // uses the steady clock. A `clock` given replaces either and must outlive the services (tests move it
    // between frames the way real time moves).
    LocalServices(const Options& options, const std::filesystem::path& dataDir, const engine::Clock* clock = nullptr);
    ~LocalServices();

    // Before every frame: move the clock, let every stand-in finish what is due, then show their screens.
    void BeforeFrame(engine::Engine& engine, double deltaTime);
    // Work will finish without a tap (a load, a countdown), or a stand-in's screen has changed since it was
    // last shown: keep drawing frames.
    bool Busy() const;

private:
    void SyncScreens(engine::Engine& engine);

    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace app
