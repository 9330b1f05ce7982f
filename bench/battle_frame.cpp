#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/assets/template.h"
#include "engine/assets/type_registry.h"
#include "engine/platform/application.h"
#include "engine/runtime/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "game/battle/pawn_manager.h"
#include "game/control/player_controller.h"
#include "game/core/asset_bundle_manager.h"
#include "game/effects/effect_manager.h"
#include "game/effects/game_effect.h"
#include "game/flow/process.h"
#include "game/player/player_info.h"
#include "game/screens/window_battle.h"
#include "game/screens/window_result.h"
#include "game/tables/fighter_data.h"
#include "game/tables/stage_data.h"
#include "game/ui/animation/sprite_animation.h"
#include "game/ui/gui_controller.h"

namespace {

using game::AssetBundles::AssetBundleManager;

class Host : public engine::Component {};

// A battle scene as the game sets it up: the given stage against the player's squads, on the
// battle scene, its controller initialised and the fight started.
struct Battle {
    Battle(int stage, std::vector<game::PawnInfo> squads) {
        engine::Log::SetConsoleEnabled(false);
        engine::Application::SetStreamingAssetsPath(STARSQUAD_PACKED_ASSETS);
        AssetBundleManager::Reset();
        game::RegisterTypes(registry);
        engine =
            std::make_unique<engine::Engine>(engine::EngineOptions{.frameStep = 0.04f, .seed = 3});
        AssetBundleManager::SetSourceAssetBundleDirectory("/AssetBundles/Linux/");
        auto manifest = AssetBundleManager::Initialize();
        for (int i = 0; i < 50 && !manifest->IsFinished(); ++i)
            engine->Tick();
        auto* host = engine::SceneObject::Create("Host")->AddComponent<Host>();
        engine::DontDestroyOnLoad(host->gameObject());
        for (const char* bundle : {"pawns", "effects"}) {
            engine::TaskHandle task =
                host->StartTask(AssetBundleManager::LoadAssetBundleAsync(bundle));
            for (int i = 0; i < 50 && task.IsRunning(); ++i)
                engine->Tick();
        }
        game::FighterData::InitFighterData();
        game::StageData::InitStageData();
        game::SAnimationController::InitRotation();
        game::GUIController* gui = game::GUIController::Instance();
        gui->LoadLayout = [](const std::string& name) {
            return engine::ReadTemplate(R"({"components": []})", name);
        };
        gui->RegistWindow<game::Window_Battle>("Battle", game::WindowType::Battle, false);
        gui->RegistWindow<game::Window_Result>("Result", game::WindowType::Result, false);
        game::PlayerInfo* player = game::PlayerInfo::Instance();
        player->basicData.BattleStage = static_cast<std::uint16_t>(stage);
        player->mapData.Pawns = std::move(squads);
        player->CenterY = 138;
        auto load = AssetBundleManager::LoadLevelAsync("scenes", "BattleScene", false);
        for (int i = 0; i < 50 && load && !load->IsFinished(); ++i)
            engine->Tick();
        engine->Tick();
        controller = engine::SceneObject::Find("Game")->GetComponent<game::PlayerController>();
        controller->Init();
        window = dynamic_cast<game::Window_Battle*>(gui->GetWindow(game::WindowType::Battle));
        engine->Tick();
        if (window) window->StartBattle();
        engine->Tick();
    }
    ~Battle() {
        engine.reset();
        AssetBundleManager::Reset();
    }
    bool Over() const { return controller->result().has_value(); }
    // Beams held and interceptors out.
    std::size_t Beams() const {
        std::size_t count = 0;
        for (const auto& effect : game::EffectManager::Instance()->activeEffects)
            count +=
                effect && effect->Key.starts_with("Laser") && effect->gameObject()->activeSelf();
        return count;
    }
    std::size_t InterceptorsOut() const {
        std::size_t count = 0;
        for (const auto& pawn : game::PawnManager::Instance()->pawnActors)
            count += pawn &&
                     (pawn->PawnType == game::PawnKind::Interceptor1 ||
                      pawn->PawnType == game::PawnKind::Interceptor2) &&
                     pawn->gameObject()->activeSelf();
        return count;
    }
    std::size_t ShotsInFlight() const {
        std::size_t count = 0;
        for (const auto& effect : game::EffectManager::Instance()->activeEffects)
            count += effect && effect->Key.ends_with("Shot") && effect->gameObject()->activeSelf();
        return count;
    }

    engine::TypeRegistry registry;
    std::unique_ptr<engine::Engine> engine;
    game::PlayerController* controller = nullptr;
    game::Window_Battle* window = nullptr;
};

// The cells of the widest deployment zone, 8 x 8 of them, row by row.
std::vector<std::pair<std::int16_t, std::int16_t>> ZoneCells() {
    std::vector<std::pair<std::int16_t, std::int16_t>> cells;
    for (int z = 36; z <= 120 - 6; z += 12) {
        for (int x = 36; x <= 120 - 6; x += 12)
            cells.emplace_back(static_cast<std::int16_t>(x), static_cast<std::int16_t>(z));
    }
    return cells;
}

// The largest battle the tables make: a stage of the last band (64 enemy squads) against 64
// player squads filling the widest deployment zone. With `mixed`, the player's squads take
// every kind the player can field, rammers, beams, volleys and carriers included; without, the
// gun and area-fire kinds only.
struct LargestBattle : Battle {
    explicit LargestBattle(bool mixed = false) : Battle(2999, Squads(mixed)) {}
    static std::vector<game::PawnInfo> Squads(bool mixed) {
        const std::vector<std::uint8_t> guns = {0,  1,  2,  3,  4,  6,  7,  8, 9,
                                                10, 13, 14, 15, 17, 19, 20, 21};
        const std::vector<std::uint8_t> every = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                                 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
        const std::vector<std::uint8_t>& kinds = mixed ? every : guns;
        std::vector<game::PawnInfo> squads;
        std::size_t n = 0;
        for (const auto& [x, z] : ZoneCells())
            squads.push_back({kinds[n++ % kinds.size()], x, z});
        return squads;
    }
};

// A battle as a player meets it mid-game: stage 300, and the squads a player there fields
// with all the energy the wins up to it gave, the kinds unlocked by then taken in turn up to
// each kind's cap.
struct TypicalBattle : Battle {
    static constexpr int kStage = 300;
    TypicalBattle() : Battle(kStage, Squads()) {}
    static std::vector<game::PawnInfo> Squads() {
        game::FighterData::InitFighterData();
        game::StageData::InitStageData();
        std::uint32_t energy = 0;
        for (int stage = 0; stage < kStage; ++stage)
            energy += game::StageData::EnergyPoint(stage);
        const int kinds = game::StageData::FighterLock(kStage);
        const auto& caps = game::StageData::GetPawnCountInfo(kStage);
        std::vector<int> fielded(static_cast<std::size_t>(kinds), 0);
        std::vector<game::PawnInfo> squads;
        const auto cells = ZoneCells();
        for (bool added = true; added && squads.size() < cells.size();) {
            added = false;
            for (int kind = 0; kind < kinds && squads.size() < cells.size(); ++kind) {
                const auto* info = game::FighterData::Find(static_cast<game::PawnKind>(kind));
                auto& count = fielded[static_cast<std::size_t>(kind)];
                if (!info || info->energy > energy ||
                    count >= caps.counts[static_cast<std::size_t>(kind)])
                    continue;
                energy -= info->energy;
                ++count;
                const auto [x, z] = cells[squads.size()];
                squads.push_back({static_cast<std::uint8_t>(kind), x, z});
                added = true;
            }
        }
        return squads;
    }
};

// Up to contact (shots in flight), or for `busy` until carriers and beams are in full use.
void WarmUp(Battle& battle, bool busy) {
    auto ready = [&] {
        return busy ? battle.InterceptorsOut() >= 10 && battle.Beams() >= 2
                    : battle.ShotsInFlight() >= 50;
    };
    while (!ready() && !battle.Over())
        battle.engine->Tick();
}

// Steps the largest battle once engaged, one frame an iteration, timing what `step` times and
// running the rest of the frame in `untimed`; a battle that ends is set up again.
template <class Step, class Untimed>
void EngagedFrames(benchmark::State& state, Step step, Untimed untimed) {
    const bool mixed = state.range(0) != 0;
    const bool busy = state.range(0) == 2;
    auto battle = std::make_unique<LargestBattle>(mixed);
    WarmUp(*battle, busy);
    std::size_t units = battle->window->playerPawnCount + battle->window->enemyPawnCount;
    std::size_t shots = 0;
    std::size_t beams = 0;
    std::size_t interceptors = 0;
    for (auto _ : state) {
        step(*battle);
        state.PauseTiming();
        shots += battle->ShotsInFlight();
        beams += battle->Beams();
        interceptors += battle->InterceptorsOut();
        untimed(*battle);
        if (battle->Over()) {
            // The old engine goes first: engines nest, and one ending while a newer one runs
            // would leave none current.
            battle.reset();
            battle = std::make_unique<LargestBattle>(mixed);
            WarmUp(*battle, busy);
        }
        state.ResumeTiming();
    }
    state.counters["units_at_start"] = static_cast<double>(units);
    const auto frames = static_cast<double>(state.iterations());
    state.counters["shots_in_flight"] = static_cast<double>(shots) / frames;
    state.counters["beams"] = static_cast<double>(beams) / frames;
    state.counters["interceptors_out"] = static_cast<double>(interceptors) / frames;
}

// One whole engine frame of the engaged battle: time, the effects and units pass inside the
// frame steps, the other steps, the broad phase's upkeep for the ray casts, the destroys.
void BattleFrame(benchmark::State& state) {
    EngagedFrames(
        state, [](Battle& battle) { battle.engine->Tick(); }, [](Battle&) {});
}
// 0: the gun kinds; 1: every kind the player fields; 2: the same once 10 interceptors are out and
// two beams held (the most a battle of this size reaches is about 17 and 5).
BENCHMARK(BattleFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->Iterations(300);

// The effects and units pass alone; the rest of the frame runs untimed with the controller off,
// so that each iteration still advances the battle one step.
void BattleUnits(benchmark::State& state) {
    EngagedFrames(
        state,
        [](Battle&) {
            game::EffectManager::Instance()->UpdateEffects();
            game::PawnManager::Instance()->UpdateActors();
        },
        [](Battle& battle) {
            battle.controller->SetEnabled(false);
            battle.engine->Tick();
            battle.controller->SetEnabled(true);
        });
}
BENCHMARK(BattleUnits)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->Iterations(300);

// Fights battles made by `make` from the start of the fight to the result, timing only the
// fight; returns the mean game time a battle took and the last battle's unit count.
template <class Make>
std::pair<double, std::size_t> FightWhole(benchmark::State& state, Make make) {
    double gameSeconds = 0;
    std::size_t units = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto battle = make();
        units = battle->window->playerPawnCount + battle->window->enemyPawnCount;
        const float start = engine::Time::time();
        state.ResumeTiming();
        while (!battle->Over() && engine::Time::time() - start < 3600)
            battle->engine->Tick();
        state.PauseTiming();
        gameSeconds += engine::Time::time() - start;
        battle.reset();
        state.ResumeTiming();
    }
    return {gameSeconds / static_cast<double>(state.iterations()), units};
}

// A whole largest battle, from the start of the fight to the result.
void WholeBattle(benchmark::State& state) {
    const bool everyKind = state.range(0) != 0;
    state.counters["game_seconds"] =
        FightWhole(state, [&] { return std::make_unique<LargestBattle>(everyKind); }).first;
}
BENCHMARK(WholeBattle)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// A whole typical battle, from the start of the fight to the result.
void WholeTypicalBattle(benchmark::State& state) {
    const auto [gameSeconds, units] =
        FightWhole(state, [] { return std::make_unique<TypicalBattle>(); });
    state.counters["game_seconds"] = gameSeconds;
    state.counters["units_at_start"] = static_cast<double>(units);
}
BENCHMARK(WholeTypicalBattle)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
