#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/bundle.h"
#include "engine/assets/template.h"
#include "engine/assets/type_registry.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"
#include "engine/platform/platform.h"
#include "engine/platform/settings.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/services/local_games_service.h"
#include "engine/services/services.h"
#include "engine/ui/controls.h"
#include "game/core/asset_bundle_manager.h"
#include "game/core/language.h"
#include "game/core/sound_manager.h"
#include "game/flow/game_engine.h"
#include "game/flow/process.h"
#include "game/player/player_info.h"
#include "game/screens/window_lobby.h"
#include "game/tables/anim_data.h"
#include "game/ui/gui_controller.h"
#include "game/ui/window_loading.h"
#include "game/ui/window_login.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"

namespace game::testing {

// Forwards to a local games service of its own until the cut: once `landed` commits have
// landed (at the first commit request when 0), the run is over as if the process had been
// killed there. The service signs out, so that nothing still in flight lands, and no answer
// reaches the game any more.
class CutOffGames : public engine::GamesService {
public:
    CutOffGames(engine::LocalGamesServiceOptions options, int landed)
        : target(std::make_unique<engine::LocalGamesService>(std::move(options))), left(landed) {}

    bool Cut() const { return cut; }
    engine::LocalGamesService& Target() { return *target; }

    void Authenticate(SignInCallback callback) override {
        if (!cut) target->Authenticate(Guard(std::move(callback)));
    }
    bool IsAuthenticated() const override { return target->IsAuthenticated(); }
    std::string UserId() const override { return target->UserId(); }
    void SignOut() override { target->SignOut(); }
    void ReportScore(long long score, std::string id, ScoreCallback callback) override {
        if (!cut) target->ReportScore(score, std::move(id), Guard(std::move(callback)));
    }
    void ShowLeaderboardUI(std::string id) override { target->ShowLeaderboardUI(std::move(id)); }
    void OpenWithAutomaticConflictResolution(std::string name, OpenCallback callback) override {
        if (!cut) target->OpenWithAutomaticConflictResolution(std::move(name), Guard(callback));
    }
    void ReadBinaryData(engine::SavedGameMetadata metadata, ReadCallback callback) override {
        if (!cut) target->ReadBinaryData(std::move(metadata), Guard(callback));
    }
    void CommitUpdate(engine::SavedGameMetadata metadata, std::string description, double played,
                      std::vector<std::uint8_t> bytes, CommitCallback callback) override {
        if (!cut && left == 0) Kill();
        if (cut) return;
        target->CommitUpdate(
            std::move(metadata), std::move(description), played, std::move(bytes),
            [this, callback](engine::SavedGameStatus status, engine::SavedGameMetadata result) {
                if (cut) return;
                if (status == engine::SavedGameStatus::Success && --left == 0) {
                    return Kill();
                }
                if (callback) callback(status, std::move(result));
            });
    }

private:
    void Kill() {
        cut = true;
        target->SignOut();
    }
    template <class Callback>
    Callback Guard(Callback callback) {
        return [this, callback](auto... args) {
            if (!cut && callback) callback(std::move(args)...);
        };
    }

    std::unique_ptr<engine::LocalGamesService> target;
    int left;
    bool cut = false;
};

// The game launched from the engine's first scene on the packed default assets, with its own
// data folder and a local games service in a folder of its own.
class StartupTest : public engine::testing::EngineTest {
protected:
    static constexpr const char* kDevice = "device-here";

    StartupTest() {
        RegisterTypes(registry);
        engine::SetDeviceUniqueIdentifierOverride(kDevice);
        UseGames({});
    }
    ~StartupTest() override { EndEngine(); }

    // Games whose run is cut after `landed` commits have landed (CutOffGames).
    CutOffGames* UseCutOffGames(int landed) {
        auto service = std::make_unique<CutOffGames>(
            engine::LocalGamesServiceOptions{.folder = cloud.path()}, landed);
        CutOffGames* cutOff = service.get();
        games = &cutOff->Target();
        engine::Services::SetGames(std::move(service));
        return cutOff;
    }

    // The game started again on `folder` (this device's own when empty) as device `device`:
    // as after a kill, or on another device of the same account.
    void Restart(const std::filesystem::path& folder = {}, const std::string& device = kDevice) {
        RestartEngine(folder);
        engine::SetDeviceUniqueIdentifierOverride(device);
        UseGames({});
    }

    // A fresh local games service on the test's cloud folder.
    engine::LocalGamesService* UseGames(engine::LocalGamesServiceOptions options) {
        options.folder = cloud.path();
        auto service = std::make_unique<engine::LocalGamesService>(std::move(options));
        games = service.get();
        engine::Services::SetGames(std::move(service));
        return games;
    }

    // Loads the first scene, as the app does.
    void Launch() {
        const auto firstScene = engine::LoadBuiltinScene("FirstScene");
        ASSERT_TRUE(firstScene);
        engine::LoadScene(*firstScene, engine::LoadSceneMode::Single);
    }

    // Ticks until the condition holds, at most `frames` frames; whether it came to hold.
    bool TickUntil(const std::function<bool()>& condition, int frames = 2000) {
        for (int frame = 0; frame < frames; ++frame) {
            if (condition()) return true;
            Tick();
        }
        return condition();
    }

    static bool StartedUp() {
        return PlayerInfo::Instance()->IsInit && !GameEngine::Instance()->IsEntering();
    }

    // Launches and runs frames until the first entry has ended.
    void StartUp() {
        Launch();
        ASSERT_TRUE(TickUntil(StartedUp)) << "the start-up did not end";
    }

    static GUIController* Gui() { return GUIController::Instance(); }
    static WindowBase* Open(WindowType type) { return Gui()->GetOpenWindow(type); }
    static Window_Lobby* Lobby() {
        return dynamic_cast<Window_Lobby*>(Gui()->GetWindow(WindowType::Lobby));
    }
    // How often the lobby has been refreshed, as the log tells.
    int LobbyRefreshes() const { return static_cast<int>(log.Count("Window_Lobby.InitLobby")); }
    static Window_Login* Login() {
        return dynamic_cast<Window_Login*>(Gui()->GetWindow(WindowType::Login));
    }

    static void Press(const engine::Ref<engine::SceneObject>& button) {
        ASSERT_TRUE(button);
        button->GetComponent<engine::Button>()->Click();
    }

    // Signs the service's user in and waits for it.
    void SignIn() {
        bool done = false;
        engine::Services::Games().Authenticate([&done](bool) { done = true; });
        ASSERT_TRUE(TickUntil([&done] { return done; }, 50));
        ASSERT_TRUE(engine::Services::Games().IsAuthenticated());
    }

    // Puts a player with `iron` into the cloud as device `owner`'s save, then signs out.
    void SeedCloud(std::uint64_t iron, const std::string& owner) {
        SignIn();
        PlayerInfo* player = PlayerInfo::Instance();
        player->InitPlayer();
        player->basicData.Iron = iron;
        player->uidData.UID = owner;
        bool saved = false;
        player->SaveDataAll([&saved](SaveResult) { saved = true; }, true);
        ASSERT_TRUE(TickUntil([&saved] { return saved; }, 50));
        engine::DestroyImmediate(player->gameObject());
        engine::Services::Games().SignOut();
    }

    // A playing channel of the clip, or none.
    static engine::AudioSource* Playing(const std::string& clip) {
        for (const auto& channel : SoundManager::Instance()->channels) {
            if (channel && channel->isPlaying() && channel->clip && channel->clip->name() == clip)
                return channel.get();
        }
        return nullptr;
    }

    // The lines of the log that start with `prefix`, in order.
    std::vector<std::string> LinesStartingWith(const std::string& prefix) const {
        std::vector<std::string> lines;
        for (const auto& line : log.Lines())
            if (line.text.rfind(prefix, 0) == 0) lines.push_back(line.text);
        return lines;
    }
    // The index of the first line equal to `text`, or -1.
    int IndexOf(const std::string& text) const {
        const auto& lines = log.Lines();
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].text == text) return static_cast<int>(i);
        return -1;
    }

    engine::TypeRegistry registry;
    engine::testing::TempFolder cloud;
    engine::LocalGamesService* games = nullptr;
};

}  // namespace game::testing
