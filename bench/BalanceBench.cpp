// The balance simulator: whole simulated games a second on one core, over the shipped level set, for the
// average player and for perfect memory (items per second = games per second).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "tools/balance/Simulator.h"

namespace {

void BM_BalanceGames(benchmark::State& state) {
    engine::AssetStore store(MEMORY_GAME_ASSETS_DIR);
    std::vector<std::filesystem::path> files;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(MEMORY_GAME_ASSETS_DIR) / "levels"))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<balance::Level> levels;
    levels.reserve(files.size());
    for (const auto& file : files)
        levels.push_back(balance::Level::From(*store.Load<MemoryGameSettings>("levels/" + file.filename().string()),
                                              file.stem().string()));
    const balance::Player player = *balance::Player::Parse(state.range(0) ? "perfect" : "6:0.05");
    std::uint64_t seed = 0;
    for (auto _ : state) {
        const balance::Level& level = levels[seed % levels.size()];
        benchmark::DoNotOptimize(balance::Play(level, player, ++seed, {}).turns);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(player.name + ", every shipped definition in turn");
}
BENCHMARK(BM_BalanceGames)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
