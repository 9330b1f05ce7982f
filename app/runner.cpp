#include "app/runner.h"

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <thread>
#include <vector>

#include "app/autoplay.h"
#include "app/player_hands.h"
#include "app/script.h"
#include "app/scripted_player.h"
#include "engine/assets/bundle.h"
#include "engine/assets/pack_check.h"
#include "engine/assets/template.h"
#include "engine/assets/type_registry.h"
#include "engine/platform/application.h"
#include "engine/platform/clock.h"
#include "engine/platform/device.h"
#include "engine/platform/files.h"
#include "engine/platform/folder_lock.h"
#include "engine/platform/settings.h"
#include "engine/runtime/log.h"
#include "engine/runtime/text.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/state_hash.h"
#include "engine/scene/time.h"
#include "engine/services/local_games_service.h"
#include "engine/services/local_rewarded_ad_service.h"
#include "engine/services/services.h"
#include "engine/ui/event_system.h"
#include "game/control/dev_scenes.h"
#include "game/control/state_hash.h"
#include "game/core/asset_bundle_manager.h"
#include "game/flow/process.h"
#include "game/player/player_persistence.h"
#include "game/screens/window_layouts.h"

namespace app {

namespace {

namespace fs = std::filesystem;

volatile std::sig_atomic_t stopSignal = 0;

void OnStopSignal(int signal) {
    stopSignal = signal;
}

// `start` moved on by `seconds` (local time as a calendar, without time zone changes).
engine::DateTime Later(const engine::DateTime& start, double seconds) {
    using namespace std::chrono;
    const sys_days day = year_month_day{year(start.year), month(static_cast<unsigned>(start.month)),
                                        std::chrono::day(static_cast<unsigned>(start.day))};
    const sys_time<milliseconds> at =
        day + hours(start.hour) + minutes(start.minute) + std::chrono::seconds(start.second) +
        milliseconds(start.millisecond) + milliseconds(std::llround(seconds * 1000.0));
    const sys_days atDay = floor<days>(at);
    const year_month_day date{atDay};
    const hh_mm_ss<milliseconds> time{at - atDay};
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(time.hours().count()),
            static_cast<int>(time.minutes().count()),
            static_cast<int>(time.seconds().count()),
            static_cast<int>(time.subseconds().count())};
}

// "[frame 12 0.48s] ": where in the run a line was written.
std::string LinePrefix() {
    if (!engine::Engine::HasCurrent()) return {};
    char text[64];
    std::snprintf(text, sizeof text, "[frame %llu %.2fs] ",
                  static_cast<unsigned long long>(engine::Time::frameCount()),
                  static_cast<double>(engine::Time::time()));
    return text;
}

// The engine's life: the first scene, then the frames. The exit code: 1 when the first scene
// could not be read or a save failed.
// `firstLines` open the log, at frame 0.
int RunFrames(const Options& options, const std::vector<std::string>& firstLines,
              ScriptRunner* script) {
    std::ofstream hashes;
    if (options.frameHashes) {
        hashes.open(*options.frameHashes, std::ios::out | std::ios::trunc);
        if (!hashes) {
            std::cerr << "starsquad: --frame-hashes: " << *options.frameHashes
                      << " could not be opened for writing\n";
            return 1;
        }
    }
    engine::StateHasher hasher;
    engine::Engine engine({.frameStep = options.frameStep, .seed = options.seed});
    for (const std::string& line : firstLines)
        engine::Log::Info(line);
    const auto firstScene = engine::LoadBuiltinScene("FirstScene");
    if (!firstScene) {
        std::cerr << "starsquad: the asset pack in " << engine::Application::streamingAssetsPath()
                  << " is broken: its first scene could not be read (see the log above)\n";
        return 1;
    }
    engine::LoadScene(*firstScene, engine::LoadSceneMode::Single);
    // The pointer's way into the windows, made before anything that reads the input so that the
    // windows see each frame's touches first; it lasts across scene loads, as the windows do.
    engine::SceneObject* events = engine::SceneObject::Create("EventSystem");
    events->AddComponent<engine::EventSystem>()->pressGate = PressRefusal;
    engine::DontDestroyOnLoad(events);

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    const auto choice = options.guest    ? ScriptedPlayer::Choice::Guest
                        : options.signIn ? ScriptedPlayer::Choice::SignIn
                                         : ScriptedPlayer::Choice::None;
    ScriptedPlayer player(choice, options.battle, options.hangar);
    std::optional<Autoplay> autoplay;
    if (options.autoplay)
        autoplay.emplace(*options.autoplay, options.signIn.has_value(), std::cout);
    // A run without a frame count keeps time as a device would, instead of spinning.
    const auto step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(options.frameStep));
    auto due = std::chrono::steady_clock::now();
    long long frames = 0;
    while (!options.frames || frames < *options.frames) {
        if (engine::Application::IsQuitRequested() || stopSignal != 0) break;
        engine.Tick();
        if (autoplay) {
            autoplay->Step();
        } else if (!script) {
            player.Step();
        }
        ++frames;
        if (script) script->Step();
        if (hashes.is_open()) {
            char line[48];
            std::snprintf(line, sizeof line, "%llu %016llx\n",
                          static_cast<unsigned long long>(engine::Time::frameCount()),
                          static_cast<unsigned long long>(game::GameStateHash(hasher)));
            hashes << line;
        }
        if (script && script->Done()) break;
        // The automatic player runs as fast as the frames go.
        if (!options.frames && !autoplay) {
            due += step;
            std::this_thread::sleep_until(due);
        }
    }
    if (stopSignal != 0) {
        engine::Log::Info(engine::Format("Stopped by {0} after the current frame",
                                         stopSignal == SIGINT ? "SIGINT" : "SIGTERM"));
    }
    engine::Settings::Save();
    const int failedSaves = engine::FailedWriteCount();
    const std::string last =
        engine::Format("{0} frames ran; {1} saves failed", frames, failedSaves);
    if (failedSaves > 0) {
        engine::Log::Error(last);
    } else {
        engine::Log::Info(last);
    }
    int exitCode = failedSaves > 0 ? 1 : 0;
    if (autoplay) {
        if (!autoplay->Done()) {
            autoplay->Finish("the run ended before the battles were played");
            std::cerr << "starsquad: the run ended before the automatic player's battles were "
                         "played\n";
            exitCode = 1;
        } else if (autoplay->ExitCode() != 0) {
            exitCode = autoplay->ExitCode();
        }
    }
    if (hashes.is_open()) {
        hashes.close();
        if (!hashes) {
            std::cerr << "starsquad: --frame-hashes: writing " << *options.frameHashes
                      << " failed\n";
            exitCode = 1;
        }
    }
    if (script && !script->Done()) {
        const ScriptCommand* at = script->Current();
        std::cerr << "starsquad: the run ended before the script did"
                  << (at ? " (at line " + std::to_string(at->line) + ": " + at->source + ")" : "")
                  << "\n";
        exitCode = 1;
    } else if (script && script->ExitCode() != 0) {
        exitCode = script->ExitCode();
    }
    return exitCode;
}

}  // namespace

int RunHeadless(const Options& options) {
    std::optional<ScriptRunner> script;
    if (options.script) {
        std::string error;
        auto parsed = LoadScript(*options.script, error);
        if (!parsed) {
            std::cerr << "starsquad: " << error << "\n";
            return 2;
        }
        script.emplace(std::move(*parsed));
    }
    engine::Log::SetConsoleLevel(options.logLevel);
    if (!options.dataDir.empty()) {
        std::error_code ec;
        if (fs::exists(options.dataDir, ec) && !fs::is_directory(options.dataDir, ec)) {
            std::cerr << "starsquad: the data folder " << options.dataDir << " is not a folder\n";
            return 1;
        }
        engine::Application::SetPersistentDataPath(options.dataDir);
    }
    if (!options.assetsDir.empty()) engine::Application::SetStreamingAssetsPath(options.assetsDir);
    const fs::path dataDir = engine::Application::persistentDataPath();
    // By default the pretend cloud sits beside the data folder: "<data folder>-cloud".
    const fs::path cloudDir = !options.cloudDir.empty() ? fs::path(options.cloudDir)
                                                        : fs::path(dataDir.string() + "-cloud");

    // One run per data folder: two would race for its device identifier and its saves.
    const auto lock = engine::FolderLock::Acquire(dataDir);
    if (!lock) {
        std::cerr << "starsquad: " << lock.Error() << "\n";
        return 1;
    }
    const std::string assets = engine::Application::streamingAssetsPath();
    const std::string platform = game::AssetBundles::BundlePlatform::GetPlatformName();
    if (auto problem = engine::CheckAssetPack(
            fs::path(assets) / game::AssetBundles::BundlePlatform::OutputFolder / platform,
            platform, game::WindowLayouts())) {
        std::cerr << "starsquad: the asset pack in " << assets << " is broken: " << *problem
                  << "\n";
        return 1;
    }

    // A repeatable run: the wall clock follows the frames' real time (the virtual clock's with
    // --frames) from the given start, and the device is the one named.
    if (options.clock) {
        engine::Clock::SetSource([start = *options.clock] {
            return Later(start, engine::Engine::HasCurrent()
                                    ? engine::Engine::Current().frameClock().realtime
                                    : 0.0);
        });
    }
    if (options.deviceId) engine::SetDeviceUniqueIdentifierOverride(*options.deviceId);

    // What a killed run left behind: its commits are finished, its temporaries removed.
    engine::RecoverFileCommits(dataDir);
    engine::RemoveStaleTemporaries(dataDir, false);
    engine::RemoveStaleTemporaries(cloudDir, true);
    // The save flows' kill test stops the run at one of its file operations.
    if (const char* killAt = std::getenv("STARSQUAD_KILL_AT_FILE_OP")) {
        engine::KillAtFileOperation(std::atoll(killAt));
    }

    // Who signs in: the user named on the command line, else the one this data folder last
    // signed in as, else the service's own default.
    engine::LocalGamesServiceOptions games{.folder = cloudDir};
    if (options.signIn) {
        games.signInUser = *options.signIn;
    } else if (const std::string stored = engine::Settings::GetString(game::PlayerSetting::LoginID);
               !stored.empty()) {
        games.signInUser = stored;
    }
    const std::string user = games.signInUser.value_or("nobody");
    engine::Services::SetGames(std::make_unique<engine::LocalGamesService>(std::move(games)));
    engine::Services::SetAdverts(std::make_unique<engine::LocalRewardedAdService>(
        engine::LocalRewardedAdOptions{.outcome = options.advert}));

    engine::TypeRegistry registry;
    game::RegisterTypes(registry);
    engine::Log::SetConsolePrefix(LinePrefix);
    const int status =
        options.scene
            ? game::RunDevScene(
                  *options.scene,
                  {.frames = options.frames, .frameStep = options.frameStep, .seed = options.seed},
                  std::cout)
            : RunFrames(options,
                        {"Data folder: " + dataDir.string(), "Cloud folder: " + cloudDir.string(),
                         "Games service user: " + user},
                        script ? &*script : nullptr);
    // Everything the run set up goes now, the loader's bundles with it, before the static
    // tables they use do.
    game::ResetProcessState();
    engine::Log::SetConsolePrefix(nullptr);
    return status;
}

}  // namespace app
