#include "app/runner.h"

#include "app/scripted_player.h"

#include <filesystem>
#include <iostream>
#include <memory>

#include "engine/assets/bundle.h"
#include "engine/assets/template.h"
#include "engine/assets/type_registry.h"
#include "engine/audio/audio_types.h"
#include "engine/physics/physics_types.h"
#include "engine/platform/application.h"
#include "engine/platform/settings.h"
#include "engine/scene/engine.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "engine/services/local_games_service.h"
#include "engine/services/services.h"
#include "engine/ui/ui_types.h"
#include "game/core/asset_bundle_manager.h"
#include "game/flow/game_types.h"

namespace app {

int RunHeadless(const Options& options) {
    if (!options.dataDir.empty()) engine::Application::SetPersistentDataPath(options.dataDir);
    if (!options.assetsDir.empty()) engine::Application::SetStreamingAssetsPath(options.assetsDir);
    // By default the pretend cloud sits beside the data folder: "<data folder>-cloud".
    const std::filesystem::path cloudDir =
        !options.cloudDir.empty()
            ? std::filesystem::path(options.cloudDir)
            : std::filesystem::path(engine::Application::persistentDataPath() + "-cloud");
    // Who signs in: the user named on the command line, else the one this data folder last
    // signed in as, else the service's own default.
    engine::LocalGamesServiceOptions games{.folder = cloudDir};
    if (options.signIn) {
        games.signInUser = *options.signIn;
    } else if (const std::string stored = engine::Settings::GetString("LoginID"); !stored.empty()) {
        games.signInUser = stored;
    }
    engine::Services::SetGames(std::make_unique<engine::LocalGamesService>(std::move(games)));

    engine::TypeRegistry registry;
    engine::RegisterUiTypes(registry);
    engine::RegisterAudioTypes(registry);
    engine::RegisterPhysicsTypes(registry);
    game::RegisterGameTypes(registry);
    engine::Engine engine({.frameStep = options.frameStep, .seed = options.seed});
    const auto firstScene = engine::LoadBuiltinScene("FirstScene");
    if (!firstScene) {
        std::cerr << "starsquad: the asset pack in " << engine::Application::streamingAssetsPath()
                  << " is broken: its first scene could not be read (see the log above)\n";
        return 1;
    }
    engine::LoadScene(*firstScene, engine::LoadSceneMode::Single);

    const auto choice = options.guest    ? ScriptedPlayer::Choice::Guest
                        : options.signIn ? ScriptedPlayer::Choice::SignIn
                                         : ScriptedPlayer::Choice::None;
    ScriptedPlayer player(choice, options.battle);
    for (long long frame = 0; !options.frames || frame < *options.frames; ++frame) {
        if (engine::Application::IsQuitRequested()) break;
        engine.Tick();
        player.Step();
    }
    engine::Settings::Save();
    // The loader's bundles go before the run time and its static tables do.
    game::AssetBundles::AssetBundleManager::Reset();
    return 0;
}

}  // namespace app
