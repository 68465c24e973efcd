// Won level-1 games in one process: a fresh headless engine loads the game scene, Play is tapped and every pair
// is taken as soon as the cards take taps (items per second = games per second).
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "bench/BenchSupport.h"
#include "core/MemoryGameBoard.h"
#include "core/MemoryGameCard.h"
#include "engine/GameObject.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

constexpr int kMaxFrames = 6000;  // 100 s of game time: a game that takes longer is not won

void TapCentre(platform::HeadlessBackend& backend, const engine::GameObject& object) {
    const engine::Rect rect = object.WorldRect();
    backend.Frame({{rect.x + rect.width / 2, rect.y + rect.height / 2}});
}

// Frames until `done`, at most kMaxFrames in all; false when they ran out.
template <class Done>
bool FramesUntil(platform::HeadlessBackend& backend, int& frames, Done done) {
    while (!done()) {
        if (++frames > kMaxFrames) return false;
        backend.Frame();
    }
    return true;
}

// One game from a fresh engine to the last pair found; the frames it ran, or 0 when it was not won.
int PlayWonLevel(const engine::EngineConfig& config) {
    platform::HeadlessBackend backend(config, bench::GameTypes());
    engine::Engine& engine = backend.GetEngine();
    engine.LoadSceneNow(1);
    engine::GameObject* play = engine.Find("Canvas/Menu/Play");
    auto* board = engine.Find("Canvas/Gameplay/Board")->GetComponent<MemoryGameBoard>();
    bool won = false;
    board->AllCardsMatched.Add(&won, "won", [&won] { won = true; });
    int frames = 0;
    const auto takesTaps = [&](int card) {
        MemoryGameCard* c = board->CardAt(card);
        return c && c->canClick && c->CardButton()->Interactable();
    };
    // The screen fades in before Play takes a tap: it is tapped once the fade has run.
    if (!FramesUntil(backend, frames, [&] { return engine.Routines().Count() == 0; })) return 0;
    TapCentre(backend, *play);
    if (board->CardCount() == 0) return 0;
    std::map<engine::Sprite*, int> unmatched;
    for (int card = 0; card < board->CardCount(); ++card) {
        auto [open, added] = unmatched.try_emplace(board->CardAt(card)->FrontSprite(), card);
        if (added) continue;
        const int first = open->second;
        unmatched.erase(open);
        for (int tap : {first, card}) {
            if (!FramesUntil(backend, frames, [&] { return takesTaps(tap); })) return 0;
            TapCentre(backend, *board->CardAt(tap)->ButtonObject());
            ++frames;
        }
        if (!FramesUntil(backend, frames, [&] { return !board->Comparing(); })) return 0;
    }
    return won ? frames : 0;
}

void BM_HeadlessWonLevel1(benchmark::State& state) {
    const engine::EngineConfig config = bench::GameConfig();
    int frames = 0;
    for (auto _ : state) {
        frames = PlayWonLevel(config);
        if (frames == 0) {
            state.SkipWithError("level 1 was not won");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(std::to_string(frames) + " frames a game");
}
BENCHMARK(BM_HeadlessWonLevel1)->Unit(benchmark::kMicrosecond);

}  // namespace
