#include <benchmark/benchmark.h>

#include <memory>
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

// The largest battle the tables make: a stage of the last band (64 enemy squads) against 64
// player squads filling the widest deployment zone, on the battle scene, its controller
// initialised and the fight started.
struct LargestBattle {
    LargestBattle() {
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
        player->basicData.BattleStage = 2999;
        player->mapData.Pawns.clear();
        // Every kind the player can field, round the 8 x 8 cells of the zone.
        const std::uint8_t kinds[] = {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 13, 14, 15, 17, 19, 20, 21};
        int n = 0;
        for (int z = 36; z <= 120 - 6; z += 12) {
            for (int x = 36; x <= 120 - 6; x += 12) {
                player->mapData.Pawns.push_back({kinds[n++ % std::size(kinds)],
                                                 static_cast<std::int16_t>(x),
                                                 static_cast<std::int16_t>(z)});
            }
        }
        player->CenterY = 138;
        auto load = AssetBundleManager::LoadLevelAsync("scenes", "BattleScene", false);
        for (int i = 0; i < 50 && load && !load->IsFinished(); ++i)
            engine->Tick();
        engine->Tick();
        controller = engine::SceneObject::Find("Game")->GetComponent<game::PlayerController>();
        controller->Init();
        window = dynamic_cast<game::Window_Battle*>(gui->GetWindow(game::WindowType::Battle));
        engine->Tick();
        engine->Tick();
    }
    ~LargestBattle() {
        engine.reset();
        AssetBundleManager::Reset();
    }
    bool Over() const { return controller->result().has_value(); }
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

// One logic frame (effects, then units) while the armies are engaged.
void BattleFrame(benchmark::State& state) {
    auto battle = std::make_unique<LargestBattle>();
    // Up to contact: shots in flight.
    while (battle->ShotsInFlight() < 50 && !battle->Over())
        battle->engine->Tick();
    std::size_t units = battle->window->playerCount + battle->window->enemyCount;
    std::size_t shots = 0;
    for (auto _ : state) {
        game::EffectManager::Instance()->UpdateEffects();
        game::PawnManager::Instance()->UpdateActors();
        state.PauseTiming();
        shots += battle->ShotsInFlight();
        battle->engine->Tick();  // the rest of the frame: time, destroys
        if (battle->Over()) {
            battle = std::make_unique<LargestBattle>();
            while (battle->ShotsInFlight() < 50 && !battle->Over())
                battle->engine->Tick();
        }
        state.ResumeTiming();
    }
    state.counters["units_at_start"] = static_cast<double>(units);
    state.counters["shots_in_flight"] =
        static_cast<double>(shots) / static_cast<double>(state.iterations());
}
BENCHMARK(BattleFrame)->Unit(benchmark::kMicrosecond)->Iterations(300);

// A whole largest battle, from the start of the fight to the result.
void WholeBattle(benchmark::State& state) {
    double gameSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto battle = std::make_unique<LargestBattle>();
        const float start = engine::Time::time();
        state.ResumeTiming();
        while (!battle->Over() && engine::Time::time() - start < 3600)
            battle->engine->Tick();
        state.PauseTiming();
        gameSeconds += engine::Time::time() - start;
        battle.reset();
        state.ResumeTiming();
    }
    state.counters["game_seconds"] = gameSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(WholeBattle)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
