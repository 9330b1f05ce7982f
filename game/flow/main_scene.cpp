/*
 * Brings the lobby or battle scene up as a task. LoadingStart chooses the path by PlayerInfo's
 * IsInit: FirstEntry loads bundles, tables and the player, registers the windows and opens the
 * lobby, while LaterEntry loads a scene behind the wormhole. The callbacks of the player load and
 * the device check report to FirstEntry through a shared EntryState, whose flags it awaits in
 * turn, isLogin before isLoadUID. Both paths lower GameEngine's IsLoading, but for a new player
 * that waits until the login window closes.
 */
#include "game/flow/main_scene.h"

#include <string>

#include "engine/assets/template.h"
#include "engine/platform/device.h"
#include "engine/platform/settings.h"
#include "engine/render/render_settings.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/services/deadline.h"
#include "engine/services/services.h"
#include "game/battle/world_manager.h"
#include "game/control/player_controller.h"
#include "game/core/asset_bundle_manager.h"
#include "game/core/sound_manager.h"
#include "game/flow/game_engine.h"
#include "game/localization/window_languages.h"
#include "game/player/player_info.h"
#include "game/screens/window_battle.h"
#include "game/screens/window_lobby.h"
#include "game/screens/window_message_box.h"
#include "game/screens/window_planets.h"
#include "game/screens/window_result.h"
#include "game/screens/window_state.h"
#include "game/shop/window_advertising.h"
#include "game/shop/window_reward.h"
#include "game/shop/window_shop.h"
#include "game/tables/anim_data.h"
#include "game/tables/fighter_data.h"
#include "game/tables/stage_data.h"
#include "game/ui/gui_controller.h"
#include "game/ui/window_loading.h"
#include "game/ui/window_login.h"
#include "game/ui/window_waiting.h"

namespace game {

namespace {

constexpr float kMusicVolume = 0.1f;
constexpr std::uint8_t kCenterY = 138;
constexpr float kMinimumEntrySeconds = 1.0f;
constexpr float kEntryPollSeconds = 0.1f;
constexpr float kFlashSeconds = 0.5f;

void PlayMainMusic() {
    SoundManager::Instance()->Play("MainBgm", kMusicVolume, true);
}

}  // namespace

engine::Task MainScene::LoadingStart() {
    // A new state for each entry, so that a late callback of an earlier entry sets flags nobody
    // waits for any more.
    auto state = std::make_shared<EntryState>();
    wormhole = nullptr;
    // The first entry raises DoneTaskCount three times, after the tables, the scene and the
    // windows, which adds up to this maximum. Another counted step there needs a higher number
    // here.
    Window_Loading::MaxTaskCount = 3;
    Window_Loading::DoneTaskCount = 0;
    engine::Log::Info("Scene " + SceneName + " entry");
    if (!PlayerInfo::Instance()->IsInit) {
        co_await FirstEntry(state);
    } else {
        co_await LaterEntry();
    }
    engine::Log::Info("Scene " + SceneName + " entered");
}

engine::Task MainScene::FirstEntry(std::shared_ptr<EntryState> state) {
    using AssetBundles::AssetBundleManager;
    // Each bundle is awaited before the next is asked for, and nothing below starts until the last
    // one has ended.
    for (const char* bundle : {"gui", "shaders", "pawns", "effects", "sounds"})
        co_await AssetBundleManager::LoadAssetBundleAsync(bundle);

    GUIController* gui = GUIController::Instance();
    // Registered ahead of the other windows, because it has to cover the player and scene loads
    // that come before them.
    gui->RegistWindow<Window_Loading>("Loading", WindowType::Loading, true);
    FighterData::InitFighterData();
    StageData::InitStageData();
    co_await AnimData::InitAnimData();
    ++Window_Loading::DoneTaskCount;

    LoadStoredPlayer(state);
    co_await engine::WaitUntil{[state] { return state->isLogin; }};

    // The check asks whether the signed-in account is the player's, so it has to follow the
    // sign-in and the local load that isLogin stands for.
    CheckDevice(state);
    SoundManager::Instance()->LoadSound(
        {"Click1", "Collection", "MainBgm", "BattleBgm", "Win", "Lost"});
    co_await engine::WaitUntil{[state] { return state->isLoadUID; }};

    co_await RunTaskOn(this, LoadSceneBundle());
    ++Window_Loading::DoneTaskCount;

    gui->RegistWindow<Window_Lobby>("Lobby", WindowType::Lobby, false);
    gui->RegistWindow<Window_Planets>("Planets", WindowType::Planets, false);
    gui->RegistWindow<Window_Battle>("Battle", WindowType::Battle, false);
    gui->RegistWindow<WindowBase>("Flash", WindowType::Flash, false);
    gui->RegistWindow<Window_MessageBox>("MessageBox", WindowType::MessageBox, false);
    gui->RegistWindow<Window_Languages>("Languages", WindowType::Languages, false);
    gui->RegistWindow<Window_Login>("Login", WindowType::Login, false);
    gui->RegistWindow<Window_Waiting>("Waiting", WindowType::Waiting, false);
    gui->RegistWindow<Window_Result>("Result", WindowType::Result, false);
    gui->RegistWindow<Window_State>("State", WindowType::State, false);
    gui->RegistWindow<Window_Shop>("Shop", WindowType::Shop, false);
    gui->RegistWindow<Window_Advertising>("Waiting", WindowType::Advertising, false);
    gui->RegistWindow<Window_Reward>("Reward", WindowType::Reward, false);
    ++Window_Loading::DoneTaskCount;

    // The lobby is not opened until the loading window reports that it has finished, even though
    // the three counted steps are done.
    co_await engine::WaitUntil{[] { return !Window_Loading::isLoading; }};

    PlayerInfo* player = PlayerInfo::Instance();
    gui->CloseWindow(WindowType::Loading);
    gui->OpenWindow(WindowType::Lobby);
    // From now on LoadingStart takes LaterEntry. Setting it earlier would let code that asks for
    // IsInit take a half-loaded game for a ready one.
    player->IsInit = true;
    player->CenterY = kCenterY;

    if (PlayerInfo::IsReturningPlayer()) {
        GameEngine::Instance()->IsLoading = false;
    } else {
        engine::Log::Info("신규");
        auto* login = dynamic_cast<Window_Login*>(gui->OpenWindow(WindowType::Login));
        if (login) {
            // This task ends while the login window is still open. Lowering IsLoading is left to
            // OnLoginClosed, so the callback has to be set on this path.
            login->OnCloseCallback = Window_Login::Callback(this, &MainScene::OnLoginClosed);
        } else {
            // Without the window nobody could choose; the lobby is all there is.
            engine::Log::Error("The login window is not registered; the lobby opens without it");
            GameEngine::Instance()->IsLoading = false;
        }
    }
    PlayMainMusic();
}

void MainScene::OnLoginClosed() {
    GameEngine::Instance()->IsLoading = false;
    if (auto* lobby =
            dynamic_cast<Window_Lobby*>(GUIController::Instance()->GetWindow(WindowType::Lobby)))
        lobby->InitLobby();
}

// Guest is looked at before Login, so it wins when both settings are 1. The flag isLogin means
// that the attempt has ended, not that anybody is signed in: it is set whatever the load's result,
// and FirstEntry would wait forever on a path that left it unset.
void MainScene::LoadStoredPlayer(const std::shared_ptr<EntryState>& state) {
    auto loadLocal = [state] {
        PlayerInfo::Instance()->LoadPlayer(false, [state](LoadResult) { state->isLogin = true; });
    };
    if (engine::Settings::GetInt(PlayerSetting::Guest, 0) == 1) {
        engine::Log::Info("Guest");
        loadLocal();
    } else if (engine::Settings::GetInt(PlayerSetting::Login, 0) == 1) {
        engine::Log::Info("Login");
        engine::GamesService& games = engine::Services::Games();
        if (games.IsAuthenticated()) {
            // Nothing to wait for: signed in already.
            loadLocal();
        } else {
            // Both outcomes go on to the local load, so a player without a connection still gets
            // in; a failure holds the cloud writes first. The deadline keeps an unanswered sign-in
            // from holding up the start-up.
            games.Authenticate(engine::WithDeadline<engine::GamesService::SignInCallback>(
                "The start-up's sign-in",
                [loadLocal](bool success) {
                    if (!success) {
                        engine::Log::Info("LoadGameAll fail");
                        // A sign-in that answers after its time-out signs the player in with
                        // no device check: nothing goes up until a take-over has had one.
                        PlayerInfo::Instance()->HoldCloudWrites(
                            "the sign-in at start-up failed; whose the cloud save is, is unknown");
                    }
                    loadLocal();
                },
                false));
        }
    } else {
        state->isLogin = true;
    }
}

// Settles whose save the cloud holds before the lobby shows the player. The owner's save is
// mended, an unproven or foreign one is loaded from the cloud, and an unreadable one is left alone
// with writes held. Each way out has to set isLoadUID, directly or in a callback, or FirstEntry
// never goes on.
void MainScene::CheckDevice(const std::shared_ptr<EntryState>& state) {
    if (PlayerInfo::Instance()->IsAnotherAccountSignedIn()) {
        // That account's save would replace this player's progress: the cloud is left alone.
        engine::Log::Warning(
            "Another account than the player's is signed in; its cloud save is not loaded");
        // Should the player's own account sign in later, it does so without a device check.
        PlayerInfo::Instance()->HoldCloudWrites(
            "another account was signed in at start-up; whose the cloud save is, is unknown");
        state->isLoadUID = true;
        return;
    }
    PlayerInfo::Instance()->LoadData(
        DataKey::UID,
        [state](LoadResult read) {
            PlayerInfo* player = PlayerInfo::Instance();
            if (read.status == LoadStatus::Error) {
                if (player->UsesCloud()) {
                    // Who owns the cloud save is unknown: nothing goes up until that is known.
                    player->HoldCloudWrites("the cloud save's device could not be read");
                }
                state->isLoadUID = true;
                return;
            }
            // The identifiers are compared after a successful read alone; without one this stays
            // false and the next test decides.
            const bool otherDevice =
                read && player->uidData.UID != engine::DeviceUniqueIdentifier();
            // A save that names no device is not shown to be this one's; and after a take-over
            // whose claim went unanswered the local files are not the account's, whatever the
            // cloud names now.
            const bool unproven =
                player->UsesCloud() && (read.status == LoadStatus::NoSavedGame ||
                                        engine::Settings::GetInt(PlayerSetting::TakeOver, 0) == 1);
            // Example: the cloud is in use and the read gives NoSavedGame. Then unproven is true,
            // so this branch is passed over even with otherDevice false; the cloud load below
            // finds no save either, and MendCloudSave makes one from this device.
            if (!otherDevice && !unproven) {
                // The owner's save: a set cut short is completed and records whose local file
                // failed to load come back from the cloud, before the lobby shows them.
                if (!player->UsesCloud()) {
                    state->isLoadUID = true;
                    return;
                }
                player->MendCloudSave([state](LoadResult) { state->isLoadUID = true; });
                return;
            }
            engine::Log::Info(otherDevice
                                  ? "The cloud save belongs to another device; it is loaded here"
                                  : "The cloud save is not shown to be this device's; it is "
                                    "loaded here");
            // The windows are not registered yet at this point of the start-up.
            GUIController::Instance()->RegistWindow<Window_Waiting>("Waiting", WindowType::Waiting,
                                                                    false);
            Window_Waiting::Open("Waiting");
            // Has to run exactly once on each path below: it both releases FirstEntry and closes
            // the waiting window.
            auto done = [state] {
                state->isLoadUID = true;
                GUIController::Instance()->CloseWindow(WindowType::Waiting);
            };
            player->LoadPlayer(true, [done](LoadResult loaded) {
                PlayerInfo* player = PlayerInfo::Instance();
                // No save there at all: the owner's set is made again from this device.
                if (loaded.status == LoadStatus::NoSavedGame && player->UsesCloud()) {
                    // The waiting window stays open until the mend answers too. If the mend fails,
                    // the sign-in settings are not stored, but the start-up goes on.
                    player->MendCloudSave([done](LoadResult mended) {
                        // This device's records are the account's save now.
                        if (mended) PlayerInfo::StoreSignInSettings();
                        done();
                    });
                    return;
                }
                done();
            });
        },
        true);
}

engine::Task MainScene::LaterEntry() {
    GUIController* gui = GUIController::Instance();
    // The wormhole is decoration: if its layout is missing, the entry goes on without it.
    if (auto layout =
            AssetBundles::AssetBundleManager::LoadAsset<engine::Template>("gui", "Wormhole")) {
        wormhole = engine::Instantiate(*layout, gui->transform());
    }
    engine::RenderSettings::SetFog(true);
    // Lets a frame pass with the wormhole in place before the scene load begins.
    co_await engine::NextFrame{};

    co_await RunTaskOn(this, LoadSceneBundle());
    ++Window_Loading::DoneTaskCount;
    co_await engine::WaitUntil{[] { return !Window_Loading::isLoading; }};

    // The clock starts after the load, so this second comes on top of the loading time. It is
    // polled every 0.1 s, so the wait usually ends a little after 1 s.
    const float startTime = engine::Time::realtimeSinceStartup();
    while (engine::Time::realtimeSinceStartup() - startTime < kMinimumEntrySeconds)
        co_await engine::WaitForSeconds{kEntryPollSeconds};

    GameEngine* gameEngine = GameEngine::Instance();
    if (gameEngine->CurrSceneKey == SceneKey::Battle) {
        InitBattle();
    } else {
        gui->OpenWindow(WindowType::Lobby);
    }
    PlayerInfo::Instance()->CenterY = kCenterY;
    gui->OpenWindow(WindowType::Flash);
    // Asked through the Ref, since the layout may have been missing or the object destroyed in the
    // meantime.
    if (engine::SceneObject* tunnel = wormhole.get()) engine::Destroy(tunnel);
    wormhole = nullptr;
    co_await engine::WaitForSeconds{kFlashSeconds};

    gui->CloseWindow(WindowType::Flash);
    // The task still has the music to start, and until it ends ChangedScene refuses a switch,
    // because it goes by entryTask and not by this flag.
    gameEngine->IsLoading = false;
    PlayMainMusic();
}

// A missing "Game" object or controller ends the set-up with an error, while a missing grid is
// logged and the controller is still initialised. The caller is not told, so the entry finishes in
// each case.
void MainScene::InitBattle() {
    engine::SceneObject* game = engine::SceneObject::Find("Game");
    if (!game) {
        engine::Log::Error("The battle scene has no object \"Game\"; the battle cannot start");
        return;
    }
    // Squads stand up to half a 12-unit cell around their centres: the stages place enemy
    // squads at x 30 to 114, z 162 to 246, and the deployment zone reaches 30 to 114.
    if (WorldManager* grid = WorldManager::WorldMgr.get()) {
        // The bounds are the squad centres widened by half a cell, 6 units: x 30 to 114 becomes 24
        // to 120, and z 162 to 246 becomes 156 to 252. They have to be changed together with the
        // stages.
        grid->CheckCovers(24, 120, 156, 252, "the squads the stages place");
        grid->CheckCovers(24, 120, 24, 120, "the deployment zone");
    } else {
        engine::Log::Error("The battle scene has no battle grid (WorldManager)");
    }
    auto* controller = game->GetComponent<PlayerController>();
    if (!controller) {
        engine::Log::Error("The object \"Game\" has no battle controller; the battle cannot start");
        return;
    }
    controller->Init();
}

}  // namespace game
