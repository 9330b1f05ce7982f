#include <benchmark/benchmark.h>

#include <limits>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "game/battle/game_pawn.h"
#include "game/battle/world_manager.h"

namespace {

using game::ActorSide;
using game::GamePawn;
using game::WorldManager;

// 600 units on the battle scene's grid: two armies of 300 in blocks of 20 x 15, 40 rows apart,
// every unit on its own tile.
struct Battlefield {
    Battlefield() {
        engine::SceneObject* world = engine::SceneObject::CreateInactive("World");
        grid = world->AddComponent<WorldManager>();
        grid->tileXCount = 144;
        grid->tileYCount = 256;
        world->SetActive(true);
        for (int side = 0; side < 2; ++side) {
            for (int i = 0; i < 300; ++i) {
                auto* pawn = engine::SceneObject::Create("Unit")->AddComponent<GamePawn>();
                pawn->ActorType = side == 0 ? ActorSide::Player : ActorSide::Enemy;
                pawn->Init();
                pawn->centerY = 138;
                const float x = 42.0f + static_cast<float>(i % 20) * 3.0f;
                const float z = (side == 0 ? 90.0f : 150.0f) + static_cast<float>(i / 20) * 2.0f;
                pawn->transform()->SetPosition({x, 0, z});
                grid->AddActor(pawn, true);
                units.push_back(pawn);
            }
        }
    }
    void Replace() {
        for (GamePawn* unit : units)
            grid->AddActor(unit, true);
    }
    engine::Engine engine;
    WorldManager* grid = nullptr;
    std::vector<GamePawn*> units;
};

// The nearest-enemy search of every unit, at the units' starting search range.
void FindActorWave(benchmark::State& state) {
    Battlefield field;
    for (auto _ : state) {
        for (GamePawn* unit : field.units) {
            benchmark::DoNotOptimize(
                field.grid->FindActor(unit->TileX, unit->TileY, unit->EnemySide(), 15));
        }
    }
    state.SetItemsProcessed(state.iterations() * 600);
}
BENCHMARK(FindActorWave)->Unit(benchmark::kMicrosecond);

// One decision wave: every unit searches, then steps toward its enemy or the centre row.
void DecisionWave(benchmark::State& state) {
    Battlefield field;
    engine::Vector3 next;
    for (auto _ : state) {
        for (GamePawn* unit : field.units) {
            GamePawn* enemy = field.grid->FindActor(unit->TileX, unit->TileY, unit->EnemySide(),
                                                    unit->SearchRange);
            if (enemy) {
                field.grid->TargetNextPosition(unit, enemy->TileX, enemy->TileY, next, false);
            } else {
                field.grid->TargetNextPosition(unit, unit->TileX, unit->centerY, next, false);
            }
        }
        state.PauseTiming();
        field.Replace();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 600);
}
BENCHMARK(DecisionWave)->Unit(benchmark::kMicrosecond);

// A unit that has idled until its search range passed 10,000 and still finds nobody: the
// rings stop at the grid's edge.
void IdleSearch(benchmark::State& state) {
    Battlefield field;
    const std::int32_t range = static_cast<std::int32_t>(state.range(0));
    for (GamePawn* unit : field.units) {
        if (unit->ActorType == ActorSide::Enemy) field.grid->RemoveActor(unit);
    }
    GamePawn* idler = field.units.front();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            field.grid->FindActor(idler->TileX, idler->TileY, ActorSide::Enemy, range));
}
BENCHMARK(IdleSearch)
    ->Arg(15)
    ->Arg(10015)
    ->Arg(std::numeric_limits<std::int32_t>::max())
    ->Unit(benchmark::kMicrosecond);

}  // namespace
