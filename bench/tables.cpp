#include <benchmark/benchmark.h>

#include <vector>

#include "engine/runtime/random.h"
#include "game/tables/fighter_data.h"
#include "game/tables/stage_data.h"

namespace {

// What the first loading builds: the unit table, then the stage tables.
void BuildAllTables(benchmark::State& state) {
    for (auto _ : state) {
        game::FighterData::InitFighterData();
        game::StageData::InitStageData();
        benchmark::DoNotOptimize(game::FighterData::FighterDatas().size());
        benchmark::DoNotOptimize(game::StageData::Planets().data());
    }
}
BENCHMARK(BuildAllTables)->Unit(benchmark::kMicrosecond);

// One formation as the battle window asks for it, for a stage of each band.
void ComposeStage(benchmark::State& state) {
    game::FighterData::InitFighterData();
    game::StageData::InitStageData();
    engine::Random::InitState(1);
    const int stage = static_cast<int>(state.range(0));
    std::vector<game::StageItem> items;
    for (auto _ : state) {
        items.clear();
        game::StageData::StageItems(stage, items);
        benchmark::DoNotOptimize(items.data());
    }
}
BENCHMARK(ComposeStage)->Arg(99)->Arg(200)->Arg(1200)->Arg(2999)->Unit(benchmark::kMicrosecond);

}  // namespace
