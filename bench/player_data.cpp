// Saving and loading the player's five records through their local files, as the game-state
// operations do: every write goes to a temporary file that is flushed and renamed. Argument 0
// puts the data folder on the system's temporary folder (a disk: the flush to storage is most of
// a save), 1 in memory (/dev/shm, where it exists: the game's own cost).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/platform/application.h"
#include "engine/runtime/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "game/player/player_info.h"
#include "game/tables/fighter_data.h"

namespace {

// An engine, a data folder of its own under the system's temporary folder, and a player with
// every record filled.
class Fixture {
public:
    explicit Fixture(bool inMemory) {
        engine::Log::SetConsoleEnabled(false);
        const std::filesystem::path base = inMemory && std::filesystem::is_directory("/dev/shm")
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "starsquad-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
        engine::Application::SetPersistentDataPath(folder_.string());
        player = engine::SceneObject::Create("player")->AddComponent<game::PlayerInfo>();
        game::FighterData::InitFighterData();
        player->InitPlayer();
        player->basicData = {2750, 9007199254740993ull, 480, 7, false};
        for (int i = 0; i < 12; ++i) {
            player->mapData.Pawns.push_back({static_cast<std::uint8_t>(i % 23),
                                             static_cast<std::int16_t>(30 + 12 * (i % 8)),
                                             static_cast<std::int16_t>(90 + 12 * (i / 8))});
        }
        for (std::size_t i = 0; i < player->fighterUpgradeData.Level.size(); ++i)
            player->fighterUpgradeData.Level[i] = static_cast<std::uint8_t>(i * 7);
        player->uidData.UID = "3f2a9c1e7b4d4e8a9c215d6f0a1b2c3d";
        player->SaveDataAll(nullptr, false);
    }
    ~Fixture() {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    game::PlayerInfo* player = nullptr;

private:
    engine::Engine engine_;
    std::filesystem::path folder_;
};

void BM_SaveAllLocally(benchmark::State& state) {
    Fixture fixture(state.range(0) == 1);
    bool ok = true;
    for (auto _ : state)
        fixture.player->SaveDataAll([&](bool saved) { ok = ok && saved; }, false);
    if (!ok) state.SkipWithError("a save failed");
}
BENCHMARK(BM_SaveAllLocally)->Arg(0)->Arg(1);

void BM_LoadAllLocally(benchmark::State& state) {
    Fixture fixture(state.range(0) == 1);
    bool ok = true;
    for (auto _ : state)
        fixture.player->LoadDataAll([&](bool loaded) { ok = ok && loaded; }, false);
    if (!ok) state.SkipWithError("a load failed");
}
BENCHMARK(BM_LoadAllLocally)->Arg(0)->Arg(1);

// What one game-state operation costs: reload, change, save of the basic record.
void BM_PurchasingIron(benchmark::State& state) {
    Fixture fixture(state.range(0) == 1);
    for (auto _ : state)
        fixture.player->PurchasingIron(1);
}
BENCHMARK(BM_PurchasingIron)->Arg(0)->Arg(1);

// Operations that change two records: a group placed and removed again saves the map and basic
// records twice.
void BM_PlaceAndRemoveGroup(benchmark::State& state) {
    Fixture fixture(state.range(0) == 1);
    bool ok = true;
    for (auto _ : state) {
        ok = ok && fixture.player->AddPawnGroup(game::PawnKind::Berserker1, 42, 90);
        fixture.player->RemovePawnGroup(
            static_cast<std::int32_t>(fixture.player->mapData.Pawns.size()) - 1);
    }
    if (!ok) state.SkipWithError("a placement failed");
}
BENCHMARK(BM_PlaceAndRemoveGroup)->Arg(0)->Arg(1);

}  // namespace
