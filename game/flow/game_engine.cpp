/*
 * Runs the start-up and, after it, the switches between scenes. StartEngine applies the platform
 * and player settings, installs the hooks through which other code reaches the engine, builds the
 * scene table, waits for the bundle manifest and enters the lobby. EnterScene makes a scene
 * current and keeps its entry task in entryTask; ChangedScene looks at that handle first, so a
 * switch cannot overlap an entry.
 */
#include "game/flow/game_engine.h"

#include <string>

#include "engine/audio/audio_listener.h"
#include "engine/platform/application.h"
#include "engine/platform/settings.h"
#include "engine/runtime/log.h"
#include "engine/runtime/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/services/services.h"
#include "game/battle/pawn_manager.h"
#include "game/core/asset_bundle_manager.h"
#include "game/core/language.h"
#include "game/flow/main_scene.h"
#include "game/player/player_info.h"
#include "game/ui/animation/sprite_animation.h"

namespace game {

namespace {

constexpr int kPhoneFrameRate = 25;

// The stored language; one that names no language of the text tables is English.
Language StoredLanguage() {
    const int stored = engine::Settings::GetInt("Language", 0);
    // Checked before the cast, since a stored number may lie outside the enum. The test relies on
    // English being the lowest value and Korean the highest.
    if (stored < static_cast<int>(Language::English) ||
        stored > static_cast<int>(Language::Korean)) {
        engine::Log::Warning(
            engine::Format("The stored Language {0} names no language; English is used", stored));
        return Language::English;
    }
    return static_cast<Language>(stored);
}

}  // namespace

SceneBase* GameEngine::GetScene(SceneKey key) const {
    const auto it = scenes.find(key);
    return it == scenes.end() ? nullptr : it->second.get();
}

engine::Task GameEngine::StartEngine() {
    engine::Log::Info("GameEngine start");
    engine::Application::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    // Sign-in, saved games and the leaderboard all go through the one games service.
    engine::Services::Games();
    SAnimationController::InitRotation();
    const engine::RuntimePlatform platform = engine::Application::platform();
    if (platform == engine::RuntimePlatform::Android ||
        platform == engine::RuntimePlatform::IPhonePlayer) {
        engine::Application::SetTargetFrameRate(kPhoneFrameRate);
    }

    PlayerInfo* player = PlayerInfo::Instance();
    player->IsSound = engine::Settings::HasKey("Sound") && engine::Settings::GetInt("Sound") != 0;
    engine::AudioListener::SetPause(player->IsSound);
    player->CurrLanguage.Value(StoredLanguage());
    player->sceneChanger = [](SceneKey key) { return GameEngine::Instance()->ChangedScene(key); };
    // The hook holds a Ref instead of a bare pointer, so it answers false once this object is
    // destroyed.
    PawnManager::IsSceneLoading = [self = engine::Ref<GameEngine>(this)] {
        return self && self->IsLoading;
    };

    // Both scenes are the same class and differ in SceneName, the level name that LoadSceneBundle
    // asks for.
    for (const auto& [key, name] :
         {std::pair{SceneKey::Lobby, "LobbyScene"}, std::pair{SceneKey::Battle, "BattleScene"}}) {
        auto* scene = gameObject()->AddComponent<MainScene>();
        scene->SceneName = name;
        scenes[key] = scene;
    }
    for (auto& [key, scene] : scenes) {
        if (SceneBase* live = scene.get()) live->SetEnabled(false);
    }

    // The lobby's entry begins by loading bundles, so the manifest has to be dealt with before it
    // starts.
    co_await RunTaskOn(this, InitAssetBundles());

    EnterScene(SceneKey::Lobby);
    co_await engine::WaitUntil{[this] { return !entryTask.IsRunning(); }};
}

engine::Task GameEngine::InitAssetBundles() {
    using AssetBundles::AssetBundleManager;
    AssetBundleManager::SetSourceAssetBundleDirectory(
        "/" + AssetBundles::BundlePlatform::OutputFolder + "/" +
        AssetBundles::BundlePlatform::GetPlatformName() + "/");
    auto operation = AssetBundleManager::Initialize();
    if (operation) co_await engine::WaitFor(operation);
}

// The key is set before the entry starts because MainScene::LaterEntry reads CurrSceneKey to
// choose between battle and lobby. Without a scene for the key nothing is started, and entryTask
// keeps its earlier handle.
void GameEngine::EnterScene(SceneKey key) {
    CurrSceneKey = key;
    currScene = GetScene(key);
    if (SceneBase* scene = currScene.get()) entryTask = StartTask(scene->LoadingStart());
}

// Both refusals come before the first change, so a refused switch leaves the current scene, the
// time scale and IsLoading as they were.
bool GameEngine::ChangedScene(SceneKey key) {
    if (!GetScene(key)) {
        engine::Log::Warning(engine::Format("GameEngine.ChangedScene: there is no scene {0}",
                                            static_cast<int>(key)));
        return false;
    }
    if (entryTask.IsRunning()) {
        engine::Log::Warning(std::string("GameEngine.ChangedScene ") + engine::ToText(key) +
                             " refused: the entry of " + engine::ToText(CurrSceneKey) +
                             " is still under way");
        return false;
    }
    engine::Log::Info(std::string("GameEngine.ChangedScene ") + engine::ToText(CurrSceneKey) +
                      " -> " + engine::ToText(key));
    engine::Time::SetTimeScale(1.0f);
    // The old scene has to clean up before EnterScene replaces currScene.
    if (SceneBase* scene = currScene.get()) scene->LeaveScene();
    // Raised before the entry starts, since it is the entry that lowers it again.
    IsLoading = true;
    EnterScene(key);
    return true;
}

}  // namespace game
