// The engine alone on the headless back end: loading each scene and one frame of it, with no drawing.
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

void BM_HeadlessLoadScene(benchmark::State& state) {
    std::string label;
    platform::HeadlessBackend backend(bench::GameConfig(label), bench::GameTypes());
    const int scene = static_cast<int>(state.range(0));
    if (scene >= backend.GetEngine().SceneCount()) {
        state.SkipWithError("no such scene yet");
        return;
    }
    for (auto _ : state) backend.GetEngine().LoadSceneNow(scene);
    state.SetLabel(label + " scene " + std::to_string(scene));
}
BENCHMARK(BM_HeadlessLoadScene)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_HeadlessFrame(benchmark::State& state) {
    std::string label;
    platform::HeadlessBackend backend(bench::GameConfig(label), bench::GameTypes());
    engine::Engine& engine = backend.GetEngine();
    const int scene = static_cast<int>(state.range(0));
    if (scene >= engine.SceneCount()) {
        state.SkipWithError("no such scene yet");
        return;
    }
    engine.LoadSceneNow(scene);
    for (auto _ : state) {
        backend.Frame();
        if (engine.SceneIndex() != scene) {
            state.PauseTiming();
            engine.LoadSceneNow(scene);
            state.ResumeTiming();
        }
    }
    state.SetLabel(label + " scene " + std::to_string(scene));
}
BENCHMARK(BM_HeadlessFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
