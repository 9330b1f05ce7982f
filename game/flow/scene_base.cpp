/*
 * Holds what the scenes share: a default entry, the clean-up on leaving, and the loading of a
 * level from the "scenes" bundle. RunTaskOn lets an entry wait for a task that belongs to another
 * component.
 */
#include "game/flow/scene_base.h"

#include "engine/runtime/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "game/battle/pawn_manager.h"
#include "game/core/asset_bundle_manager.h"
#include "game/core/sound_manager.h"
#include "game/effects/effect_manager.h"
#include "game/ui/gui_controller.h"

namespace game {

// The task is started on the host and its handle polled until it stops running. With a null host
// it is not started, and the caller goes on at once.
engine::Task RunTaskOn(engine::Component* host, engine::Task task) {
    if (!host) co_return;
    engine::TaskHandle handle = host->StartTask(std::move(task));
    co_await engine::WaitUntil{[handle] { return !handle.IsRunning(); }};
}

engine::Task SceneBase::LoadingStart() {
    co_await engine::NextFrame{};
}

void SceneBase::LeaveScene() {
    engine::Log::Info("Scene " + SceneName + " left");
    GUIController::Instance()->RemoveAll(false);
    EffectManager::Instance()->RemoveAll();
    SoundManager::Instance()->RemoveAll();
    PawnManager::Instance()->RemoveAll();
}

engine::Task SceneBase::LoadSceneBundle() {
    auto operation = AssetBundles::AssetBundleManager::LoadLevelAsync("scenes", SceneName, false);
    if (operation) co_await engine::WaitFor(operation);
    // The entry goes on either way; a scene missing from a loaded bundle is reported by nobody
    // else, and the scene left behind stays on screen.
    const engine::Scene* active = engine::Engine::Current().activeScene();
    // Success is judged by the active scene's name, so SceneName has to match the level's name
    // exactly.
    if (active && active->name() == SceneName) {
        engine::Log::Info("Scene " + SceneName + " loaded");
    } else {
        engine::Log::Error("Scene " + SceneName +
                           " could not be loaded from the bundle \"scenes\"");
    }
}

}  // namespace game
