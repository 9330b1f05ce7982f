// From the start of the run time to the lobby, as the app starts: the asset pack checked, the
// services set up, the engine made, the first scene loaded and frames run on the virtual clock
// until the lobby window is open and the player's records are in (the first entry has ended).
// Argument 0 is a new player (an empty data folder: the login window opens over the lobby),
// 1 a returning guest (the records and settings a first run saved). The engine's teardown and
// the reset between starts are not timed. Also the per-frame state hash of that lobby, and a
// frame of it with and without the scene behaviours its backdrop places (the sea's reflection,
// the gas giant's light, the skybox viewer): the difference is what they cost every frame.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/bundle.h"
#include "engine/assets/pack_check.h"
#include "engine/assets/type_registry.h"
#include "engine/platform/application.h"
#include "engine/runtime/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/state_hash.h"
#include "engine/services/local_games_service.h"
#include "engine/services/local_rewarded_ad_service.h"
#include "engine/services/services.h"
#include "engine/ui/controls.h"
#include "game/control/state_hash.h"
#include "game/core/asset_bundle_manager.h"
#include "game/effects/behaviours/light_source.h"
#include "game/effects/behaviours/reflection_pass.h"
#include "game/effects/behaviours/skybox_rotator.h"
#include "game/flow/game_engine.h"
#include "game/flow/process.h"
#include "game/player/player_info.h"
#include "game/ui/gui_controller.h"
#include "game/ui/window_login.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own under the system's temporary folder, removed at the end.
class Folder {
public:
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "starsquad-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
    // Empties the folder again.
    void Clear() const {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(path_, ec))
            fs::remove_all(entry.path(), ec);
    }

private:
    fs::path path_;
};

// One start of the game on a data folder, up to the lobby.
class Start {
public:
    Start(const fs::path& data, const fs::path& cloud) {
        game::ResetProcessState();
        engine::Log::SetConsoleEnabled(false);
        engine::Application::SetPersistentDataPath(data.string());
        engine::Application::SetStreamingAssetsPath(STARSQUAD_PACKED_ASSETS);
        const std::string platform = game::AssetBundles::BundlePlatform::GetPlatformName();
        packProblem =
            engine::CheckAssetPack(fs::path(STARSQUAD_PACKED_ASSETS) /
                                       game::AssetBundles::BundlePlatform::OutputFolder / platform,
                                   platform);
        engine::Services::SetGames(std::make_unique<engine::LocalGamesService>(
            engine::LocalGamesServiceOptions{.folder = cloud}));
        engine::Services::SetAdverts(
            std::make_unique<engine::LocalRewardedAdService>(engine::LocalRewardedAdOptions{}));
        game::RegisterTypes(registry_);
        engine_ = std::make_unique<engine::Engine>(
            engine::EngineOptions{.frameStep = 1.0f / 25.0f, .seed = 1u});
    }
    ~Start() {
        engine_.reset();
        game::ResetProcessState();
    }

    // Loads the first scene and runs frames until the lobby is open and the entry has ended;
    // the frames it took, or -1 when it did not get there within a minute of game time.
    int RunToLobby() {
        const auto firstScene = engine::LoadBuiltinScene("FirstScene");
        if (!firstScene || packProblem) return -1;
        engine::LoadScene(*firstScene, engine::LoadSceneMode::Single);
        for (int frame = 0; frame < 1500; ++frame) {
            if (InLobby()) return frame;
            engine_->Tick();
        }
        return -1;
    }

    engine::Engine& engine() { return *engine_; }
    std::optional<std::string> packProblem;

private:
    static bool InLobby() {
        game::PlayerInfo* player = game::PlayerInfo::Existing();
        game::GameEngine* flow = game::GameEngine::Existing();
        game::GUIController* gui = game::GUIController::Existing();
        return player && player->IsInit && flow && !flow->IsEntering() && gui &&
               gui->GetOpenWindow(game::WindowType::Lobby);
    }

    engine::TypeRegistry registry_;
    std::unique_ptr<engine::Engine> engine_;
};

void BM_StartToLobby(benchmark::State& state) {
    const bool returning = state.range(0) == 1;
    Folder data, cloud;
    if (returning) {
        // A first run: the new player chooses to play as a guest, and the records are saved.
        Start first(data.path(), cloud.path());
        if (first.RunToLobby() < 0) return state.SkipWithError("the first start did not end");
        auto* login = dynamic_cast<game::Window_Login*>(
            game::GUIController::Instance()->GetOpenWindow(game::WindowType::Login));
        if (!login || !login->guestButton) return state.SkipWithError("no login window");
        login->guestButton->GetComponent<engine::Button>()->Click();
        first.engine().RunFrames(50);
    }
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!returning) {
            data.Clear();
            cloud.Clear();
        }
        state.ResumeTiming();
        auto start = std::make_unique<Start>(data.path(), cloud.path());
        frames = start->RunToLobby();
        state.PauseTiming();
        start.reset();
        state.ResumeTiming();
        if (frames < 0) return state.SkipWithError("the lobby did not open");
    }
    state.counters["frames"] = frames;
    state.counters["game_seconds"] = frames / 25.0;
}
BENCHMARK(BM_StartToLobby)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The per-frame state hash (--frame-hashes) of the lobby a new player sees.
void BM_GameStateHashInLobby(benchmark::State& state) {
    Folder data, cloud;
    Start start(data.path(), cloud.path());
    if (start.RunToLobby() < 0) return state.SkipWithError("the lobby did not open");
    engine::StateHasher hasher;
    std::size_t objects = 0;
    const auto count = [&objects](const auto& self, const engine::SceneObject& object) -> void {
        ++objects;
        for (std::size_t i = 0; i < object.childCount(); ++i)
            self(self, *object.GetChild(i));
    };
    for (const engine::Scene* scene : engine::Engine::Current().loadedScenes()) {
        for (std::size_t i = 0; scene && i < scene->rootCount(); ++i)
            count(count, *scene->GetRoot(i));
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(game::GameStateHash(hasher));
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_GameStateHashInLobby)->Unit(benchmark::kMicrosecond);

// One frame of the lobby a new player sees; argument 1 switches the backdrop's scene behaviours
// off first.
void BM_LobbyFrame(benchmark::State& state) {
    Folder data, cloud;
    Start start(data.path(), cloud.path());
    if (start.RunToLobby() < 0) return state.SkipWithError("the lobby did not open");
    engine::SceneObject* backdrop = engine::SceneObject::Find("Backdrop");
    if (!backdrop) return state.SkipWithError("no backdrop");
    int placed = 0;
    const auto place = [&placed, &state](engine::Component* behaviour) {
        if (!behaviour) return;
        ++placed;
        if (state.range(0) == 1) behaviour->SetEnabled(false);
    };
    for (const char* name : {"Sea", "Giant", "Sky"}) {
        engine::Transform* part = backdrop->transform()->Find(name);
        if (!part) continue;
        place(part->GetComponent<game::Reflection_pass>());
        place(part->GetComponent<game::LightSource>());
        place(part->GetComponent<game::Skybox_rotator>());
    }
    if (placed != 3) return state.SkipWithError("the backdrop lacks a scene behaviour");
    start.engine().RunFrames(250);  // the dust has filled up, the windows have settled
    for (auto _ : state)
        start.engine().Tick();
    state.counters["behaviours_on"] = state.range(0) == 1 ? 0 : placed;
}
BENCHMARK(BM_LobbyFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
