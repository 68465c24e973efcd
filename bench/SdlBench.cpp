// The SDL back end's costs: opening it, start-up to the first drawn frame, and a frame of the splash (video
// decoding and drawing) and of the game scene, all drawn with the renderer SDL picks.
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "engine/Log.h"
#include "platform/sdl/SdlBackend.h"

namespace {

std::unique_ptr<platform::SdlBackend> Open(benchmark::State& state) {
    std::string error;
    auto backend = platform::SdlBackend::Create(bench::GameConfig(), bench::GameTypes(), {}, error);
    if (!backend) state.SkipWithError(error.c_str());
    return backend;
}

// Window, renderer, fonts and audio, then closing them again.
void BM_SdlOpen(benchmark::State& state) {
    for (auto _ : state) {
        auto backend = Open(state);
        if (!backend) return;
        state.SetLabel(backend->RendererName());
    }
}
BENCHMARK(BM_SdlOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// Open, load scene 0 and draw its first frame: what a player waits for after the process has loaded.
void BM_SdlStartUpToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        auto backend = Open(state);
        if (!backend) return;
        backend->GetEngine().LoadSceneNow(0);
        backend->Frame(1.0 / 60);
        state.PauseTiming();
        backend.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SdlStartUpToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// One frame of scene `state.range(0)` at 60 fps; the scene starts over whenever it hands over to another.
void BM_SdlSceneFrame(benchmark::State& state) {
    auto backend = Open(state);
    if (!backend) return;
    bench::RunSceneFrames(state, backend->GetEngine(), [&] { backend->Frame(1.0 / 60); });
    state.SetLabel("scene " + std::to_string(state.range(0)) + ", " + backend->RendererName());
}
BENCHMARK(BM_SdlSceneFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

// What a still screen costs each time it wakes: the engine's idle check.
void BM_SdlStillScreenCheck(benchmark::State& state) {
    auto backend = Open(state);
    if (!backend) return;
    engine::Engine& engine = backend->GetEngine();
    engine.LoadSceneNow(engine.SceneCount() - 1);
    for (int i = 0; i < 120; ++i) backend->Frame(1.0 / 60);
    bool idle = false;
    for (auto _ : state) benchmark::DoNotOptimize(idle = engine.IsIdle());
    state.SetLabel(idle ? "idle" : "not idle");
}
BENCHMARK(BM_SdlStillScreenCheck)->Unit(benchmark::kNanosecond);

}  // namespace
