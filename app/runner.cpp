#include "app/runner.h"

#include "app/scripted_player.h"

#include <filesystem>
#include <iostream>
#include <memory>

#include "engine/assets/bundle.h"
#include "engine/assets/template.h"
#include "engine/assets/type_registry.h"
#include "engine/platform/application.h"
#include "engine/platform/settings.h"
#include "engine/runtime/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/services/local_games_service.h"
#include "engine/services/local_rewarded_ad_service.h"
#include "engine/services/services.h"
#include "game/flow/process.h"

namespace app {

namespace {

// The engine's life: the first scene, then the frames.
int RunFrames(const Options& options) {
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
    return 0;
}

}  // namespace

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
    engine::Services::SetAdverts(std::make_unique<engine::LocalRewardedAdService>(
        engine::LocalRewardedAdOptions{.outcome = options.advert}));

    engine::TypeRegistry registry;
    game::RegisterTypes(registry);
    const int status = RunFrames(options);
    // Everything the run set up goes now, the loader's bundles with it, before the static
    // tables they use do.
    game::ResetProcessState();
    return status;
}

}  // namespace app
