/*
 * Plays one whole battle in a private engine and returns what was measured. Run resets the
 * process-wide state, hooks a sink into the log, builds the engine and passes it to RunIn, which
 * loads bundles and tables, opens the scene and presses Start. RunIn then ticks frame by frame
 * until the result has been shown for a second, the callback stops it or the time cap is reached.
 * Both fill the same Outcome: the sink adds log lines and the music time while RunIn's ticks
 * produce them, and RunIn adds hashes, result and counts.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/type_registry.h"
#include "engine/audio/audio_listener.h"
#include "engine/platform/application.h"
#include "engine/platform/platform.h"
#include "engine/runtime/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/services/services.h"
#include "game/battle/game_pawn.h"
#include "game/battle/pawn_manager.h"
#include "game/control/player_controller.h"
#include "game/control/state_hash.h"
#include "game/core/asset_bundle_manager.h"
#include "game/core/sound_manager.h"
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
#include "support/temp_folder.h"

namespace battle_test {

// A battle scene run headless from scratch, with its own engine: the default pack, the battle
// and result windows, the player's squads and stage as given, the controller initialised as the
// scene entry does; then frames until the result window opens (and a little after), or until
// the game-time cap. Each frame's battle state is hashed (game::BattleStateHash).
struct HeadlessBattle {
    struct Options {
        std::uint32_t seed = 1;
        std::uint16_t stage = 0;
        std::vector<game::PawnInfo> squads = {{0, 78, 90}};
        float maxGameSeconds = 600;
        float frameStep = 0.04f;
        // Called once the scene is loaded, before the controller's Init.
        std::function<void()> beforeInit;
        // Called after every frame; return false to stop.
        std::function<bool()> eachFrame;
    };
    struct Outcome {
        bool ended = false;  // the result window opened within the cap
        std::optional<bool> win;
        // Stays empty when the controller gave no result, so a stopped or capped run can be told
        // from a lost one.
        std::uint32_t iron = 0;
        // The -1 here and in resultMusicTime means not seen yet; the code writes each time only
        // while it is negative, so the first occurrence is kept.
        float resultTime = -1;       // game time of the result
        float resultMusicTime = -1;  // game time "Win" or "Lost" began
        std::uint32_t units[2] = {0, 0};
        std::uint32_t deathsLeft[2] = {0, 0};
        // One entry per tick after Start; ticks spent loading and settling are not hashed.
        std::vector<std::uint64_t> frameHashes;
        std::vector<std::string> log;
    };

    static Outcome Run(const Options& options) {
        engine::ResetServices();
        engine::ResetPlatform();
        engine::ResetAudio();
        engine::testing::TempFolder data;
        engine::Application::SetPersistentDataPath(data.path().string());
        engine::Application::SetStreamingAssetsPath(STARSQUAD_PACKED_ASSETS);
        game::AssetBundles::AssetBundleManager::Reset();
        Outcome outcome;
        // Holds raw pointers into outcome, so it has to be off the log before Run returns.
        struct Sink : engine::LogSink {
            std::vector<std::string>* lines;
            float* musicTime;
            void Write(const engine::LogLine& line) override {
                lines->push_back(line.text);
                if (*musicTime < 0 && (line.text.starts_with("Sound Win plays") ||
                                       line.text.starts_with("Sound Lost plays")))
                    *musicTime = engine::Time::time();
            }
        } sink;
        sink.lines = &outcome.log;
        sink.musicTime = &outcome.resultMusicTime;
        engine::Log::AddSink(&sink);
        {
            // Declared before the engine so that it is destroyed after it.
            engine::TypeRegistry registry;
            game::RegisterTypes(registry);
            engine::Engine engine({.frameStep = options.frameStep, .seed = options.seed});
            RunIn(engine, options, outcome);
        }
        // Comes after the engine's block, so lines logged while the engine shuts down are still
        // collected.
        engine::Log::RemoveSink(&sink);
        game::AssetBundles::AssetBundleManager::Reset();
        engine::ResetServices();
        engine::ResetPlatform();
        return outcome;
    }

private:
    class Host : public engine::Component {};

    // Gives up after 50 ticks and returns as if finished, so a stuck load cannot hang the run; a
    // null operation returns at once.
    template <class Operation>
    static void Await(engine::Engine& engine, const std::shared_ptr<Operation>& op) {
        for (int i = 0; i < 50 && op && !op->IsFinished(); ++i)
            engine.Tick();
    }

    static void RunIn(engine::Engine& engine, const Options& options, Outcome& outcome) {
        using game::AssetBundles::AssetBundleManager;
        AssetBundleManager::SetSourceAssetBundleDirectory("/AssetBundles/Linux/");
        Await(engine, AssetBundleManager::Initialize());
        auto* host = engine::SceneObject::Create("Host")->AddComponent<Host>();
        // The host runs the loading tasks and has to outlive the scene change below.
        engine::DontDestroyOnLoad(host->gameObject());
        for (const char* bundle : {"gui", "sounds", "pawns", "effects"}) {
            engine::TaskHandle task =
                host->StartTask(AssetBundleManager::LoadAssetBundleAsync(bundle));
            for (int i = 0; i < 50 && task.IsRunning(); ++i)
                engine.Tick();
        }
        game::FighterData::InitFighterData();
        game::StageData::InitStageData();
        game::SAnimationController::InitRotation();
        game::SoundManager::Instance()->LoadSound({"MainBgm", "BattleBgm", "Win", "Lost"});
        game::GUIController* gui = game::GUIController::Instance();
        gui->RegistWindow<game::Window_Battle>("Battle", game::WindowType::Battle, false);
        gui->RegistWindow<game::Window_Result>("Result", game::WindowType::Result, false);
        game::PlayerInfo* player = game::PlayerInfo::Instance();
        player->basicData.BattleStage = options.stage;
        player->mapData.Pawns = options.squads;
        player->CenterY = 138;
        Await(engine, AssetBundleManager::LoadLevelAsync("scenes", "BattleScene", false));
        engine.Tick();
        engine::SceneObject* game = engine::SceneObject::Find("Game");
        auto* controller = game ? game->GetComponent<game::PlayerController>() : nullptr;
        // Leaves the outcome at its defaults apart from the log: not ended, no win value, no
        // hashes.
        if (!controller) return;
        if (options.beforeInit) options.beforeInit();
        game::SoundManager::Instance()->Play("MainBgm", 0.1f, true);
        controller->Init();
        auto* window = dynamic_cast<game::Window_Battle*>(gui->GetWindow(game::WindowType::Battle));
        // The player presses Start once the scene has settled.
        engine.Tick();
        if (window) window->StartBattle();
        float closeAt = -1;
        // The clock has also run through the loading ticks, so they use up part of the cap. It is
        // tested before the tick, so the last frame may end up to one step past it.
        while (engine::Time::time() < options.maxGameSeconds) {
            engine.Tick();
            // Hashed before the callback is asked, so the frame that stops the run is included.
            outcome.frameHashes.push_back(game::BattleStateHash());
            if (controller->result() && outcome.resultTime < 0) {
                outcome.resultTime = engine::Time::time();
                outcome.win = controller->result();
            }
            if (gui->GetOpenWindow(game::WindowType::Result) && closeAt < 0) {
                outcome.ended = true;
                // With the default step of 0.04, a window first seen open at 30.0 sets 31.0, which
                // gives about 25 more frames.
                closeAt = engine::Time::time() + 1.0f;
            }
            if (options.eachFrame && !options.eachFrame()) break;
            if (closeAt >= 0 && engine::Time::time() >= closeAt) break;
        }
        // Runs after each way out of the loop, so a stopped or capped battle reports its counts
        // too. Index 0 is the player, 1 the enemy.
        if (window) {
            outcome.iron = window->earnedIron;
            outcome.deathsLeft[0] = window->playerPawnCount;
            outcome.deathsLeft[1] = window->enemyPawnCount;
            for (const auto& group : window->playerGroups)
                outcome.units[0] += group ? group->PawnCount() : 0;
            for (const auto& group : window->enemyGroups)
                outcome.units[1] += group ? group->PawnCount() : 0;
        }
    }
};

}  // namespace battle_test
