// The engine alone on the headless back end: loading each scene, one frame of it, a still game screen and a
// board of fading cards.
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "core/MemoryGameCard.h"
#include "engine/GameObject.h"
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

namespace {

// Level 1 dealt from the menu, its board grown to `cards` cards (the level's and copies of them) and left a
// second to settle; null (the bench skipped) when no board was dealt.
engine::GameObject* DealtBoard(platform::HeadlessBackend& backend, benchmark::State& state, int cards) {
    engine::Engine& engine = backend.GetEngine();
    engine.LoadSceneNow(1);
    backend.Advance(2);
    const engine::Rect play = engine.Find("Canvas/Menu/Play")->WorldRect();
    backend.Tap({play.x + play.width / 2, play.y + play.height / 2});
    backend.Advance(3);
    engine::GameObject* grid = engine.Find("Canvas/Gameplay/Board/Grid");
    if (!grid || grid->ChildCount() == 0) {
        state.SkipWithError("no board was dealt");
        return nullptr;
    }
    while (grid->ChildCount() < cards) engine.Instantiate(*grid->Child(0), grid);
    backend.Advance(1);
    return grid;
}

}  // namespace

// A still game screen: a dealt board of `state.range(0)` cards (the level's cards and copies of them), no
// animation running. Nothing changes from frame to frame, so a frame should cost next to nothing.
void BM_HeadlessIdleFrame(benchmark::State& state) {
    platform::HeadlessBackend backend(bench::GameConfig(), bench::GameTypes());
    engine::Engine& engine = backend.GetEngine();
    engine::GameObject* grid = DealtBoard(backend, state, static_cast<int>(state.range(0)));
    if (!grid) return;
    if (!engine.IsIdle()) {
        state.SkipWithError("the board does not come to rest");
        return;
    }
    for (auto _ : state) backend.Frame();
    state.SetLabel(std::to_string(grid->ChildCount()) + " cards");
}
BENCHMARK(BM_HeadlessIdleFrame)->Arg(6)->Arg(64)->Unit(benchmark::kMicrosecond);

// A frame of `state.range(0)` cards fading at once (a long fade, so that every frame is one of its steps): every
// card draws on its button's image at a new alpha.
void BM_HeadlessFadeFrame(benchmark::State& state) {
    platform::HeadlessBackend backend(bench::GameConfig(), bench::GameTypes());
    engine::GameObject* grid = DealtBoard(backend, state, static_cast<int>(state.range(0)));
    if (!grid) return;
    for (int i = 0; i < grid->ChildCount(); ++i)
        if (auto* card = grid->Child(i)->GetComponent<MemoryGameCard>()) card->DisableCard(1e6f);
    for (auto _ : state) backend.Frame();
    state.SetLabel(std::to_string(grid->ChildCount()) + " cards");
}
BENCHMARK(BM_HeadlessFadeFrame)->Arg(400)->Unit(benchmark::kMicrosecond);
