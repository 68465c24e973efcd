// The engine alone on the headless back end: loading each scene and one frame of it, with no drawing.
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

void BM_HeadlessLoadScene(benchmark::State& state) {
    platform::HeadlessBackend backend(bench::GameConfig(), bench::GameTypes());
    const int scene = static_cast<int>(state.range(0));
    for (auto _ : state) backend.GetEngine().LoadSceneNow(scene);
    state.SetLabel("scene " + std::to_string(scene));
}
BENCHMARK(BM_HeadlessLoadScene)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_HeadlessFrame(benchmark::State& state) {
    platform::HeadlessBackend backend(bench::GameConfig(), bench::GameTypes());
    bench::RunSceneFrames(state, backend.GetEngine(), [&] { backend.Frame(); });
    state.SetLabel("scene " + std::to_string(state.range(0)));
}
BENCHMARK(BM_HeadlessFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
