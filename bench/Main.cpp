// memory_game_bench: runs the benchmarks on SDL's dummy drivers unless the environment names others (set
// DISPLAY and SDL_VIDEODRIVER=x11 to measure under Xvfb).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/Log.h"

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
