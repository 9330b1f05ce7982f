/*
 * Drives the lobby: its contents with their tabs, the sound and shop buttons, and the sign-in with
 * its cloud save. OnContent is the one switch between contents; it clears the old one, shows the
 * new one with its scene backdrop and stores the tab for the next opening. Sign-in is a chain of
 * callbacks from OnLogin to EndSignIn, which the waiting window covers. signInAttempt numbers the
 * attempts, and a callback that carries an older number is dropped. The chain writes to the cloud
 * only when no save was found there, and loads from it only after the player agrees.
 */
#include "game/screens/window_lobby.h"

#include <memory>

#include "engine/audio/audio_listener.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"
#include "engine/platform/settings.h"
#include "engine/render/render_settings.h"
#include "engine/runtime/log.h"
#include "engine/runtime/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/services/deadline.h"
#include "engine/services/games_service.h"
#include "engine/services/services.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "game/core/sound_manager.h"
#include "game/localization/localizing_data.h"
#include "game/player/player_info.h"
#include "game/screens/window_message_box.h"
#include "game/ui/gui_controller.h"
#include "game/ui/layout_parts.h"
#include "game/ui/window_waiting.h"

namespace game {

namespace {

constexpr float kClickVolume = 0.1f;
constexpr const char* kLobbyTab = "LobbyTab";
constexpr const char* kSound = "Sound";

void PlayClick() {
    SoundManager::Instance()->Play("Click1", kClickVolume, false);
}

// The contents by LobbyContent, and the bottom bar with a tab for each but ViewDetails.
const char* const kContentNames[] = {"Base", "Fighter", "Battle", "ViewDetails"};
const ChildPath kBottom{"Bottom"};
const ChildPath kSoundOn{"Base", "SoundOn"};
const ChildPath kSoundOff{"Base", "SoundOff"};
const ChildPath kIron{"Bottom", "PriceGroup", "Price"};
const ChildPath kIronShop{"Bottom", "PriceGroup", "IronShop"};
const ChildPath kLanguage{"Base", "Language"};
const ChildPath kQuit{"Base", "Quit"};
const ChildPath kLogin{"Base", "Login"};
const ChildPath kLeaderboard{"Base", "Leaderboard"};

// The index goes straight into kContentNames, so the caller must pass a valid content. The order
// of the names has to follow that of LobbyContent.
ChildPath ContentPath(int content) {
    return {kContentNames[content]};
}
ChildPath TabPath(int content) {
    return Below(kBottom, {kContentNames[content]});
}
// For example, TabLook(1, "Enable") gives Bottom, Fighter, Enable. ViewDetails has a name but no
// tab, which is why the tab loops stop before it.
ChildPath TabLook(int content, const char* look) {
    return Below(TabPath(content), {look});
}

}  // namespace

std::vector<ChildPath> Window_Lobby::BoundChildren() {
    std::vector<ChildPath> children{kSoundOn, kSoundOff};
    for (int i = 0; i < Max; ++i)
        children.push_back(ContentPath(i));
    children.push_back(kBottom);
    for (int i = 0; i < ViewDetails; ++i)
        children.push_back(TabLook(i, "Disable"));
    for (int i = 0; i < ViewDetails; ++i)
        children.push_back(TabLook(i, "Enable"));
    children.insert(children.end(), {kIron, kIronShop});
    for (int i = 0; i < ViewDetails; ++i)
        children.push_back(TabPath(i));
    children.insert(children.end(), {kLanguage, kQuit, kLogin, kLeaderboard});
    // These lists are relative to their own content. Each path gets the content's name in front,
    // so a child X of the battle content is listed as Battle, X.
    const std::pair<int, std::vector<ChildPath>> contentChildren[] = {
        {Battle, BattleChildren()},
        {Fighter, HangarChildren()},
        {ViewDetails, ViewDetailsChildren()},
    };
    for (const auto& [content, below] : contentChildren) {
        for (const ChildPath& path : below)
            children.push_back(Below(ContentPath(content), path));
    }
    return children;
}

// Wraps a step so that it runs only if its attempt is still the current one. The number is copied
// when the callback is made: made in attempt 4, it is ignored once EndSignIn has raised the
// counter to 5. The auto parameter lets one wrapper serve sign-in, load and save results. The
// return type is deduced, so this definition must stay above its first use.
template <class Step>
auto Window_Lobby::ForAttempt(Step step) {
    return [self = engine::Ref<Window_Lobby>(this), id = signInAttempt, step](auto result) {
        Window_Lobby* window = self.get();
        if (!window || window->signInAttempt != id) {
            engine::Log::Info("Window_Lobby: a late answer of an earlier sign-in is ignored");
            return;
        }
        (window->*step)(result);
    };
}

bool Window_Lobby::IsShown() const {
    return gameObject()->activeSelf();
}

void Window_Lobby::Init(engine::Transform* parent) {
    WindowBase::Init(parent);
    engine::Transform* root = transform();
    auto node = [&](const std::vector<std::string>& path) {
        return engine::Ref<engine::SceneObject>(FindControl<engine::SceneObject>(root, path));
    };

    soundOnButton = BindButton(kSoundOn, &Window_Lobby::OnSoundOn);
    soundOffButton = BindButton(kSoundOff, &Window_Lobby::OnSoundOff);
    for (int i = 0; i < Max; ++i)
        contents[i] = node(ContentPath(i));
    bottomBar = node(kBottom);
    for (int i = 0; i < ViewDetails; ++i)
        tabDisabled[i] = node(TabLook(i, "Disable"));
    for (int i = 0; i < ViewDetails; ++i)
        tabEnabled[i] = node(TabLook(i, "Enable"));
    ironText = FindControl<engine::Text>(root, kIron);
    BindButton(kIronShop, &Window_Lobby::OnIronShop);
    BindButton(TabPath(Base), &Window_Lobby::OnTabBase);
    BindButton(TabPath(Fighter), &Window_Lobby::OnTabFighter);
    BindButton(TabPath(Battle), &Window_Lobby::OnTabBattle);
    BindButton(kLanguage, &Window_Lobby::OnLanguage);
    BindButton(kQuit, &Window_Lobby::OnQuit);
    // OnLogin has two overloads; the cast picks the one without arguments, which starts a sign-in,
    // over the one that only switches buttons.
    loginButton = BindButton(kLogin, static_cast<void (Window_Lobby::*)()>(&Window_Lobby::OnLogin));
    leaderboardButton = BindButton(kLeaderboard, &Window_Lobby::OnLeaderboard);

    // All three tabs start in the unselected look with their contents hidden. InitLobby picks the
    // one to show when the window opens.
    for (int i = 0; i < ViewDetails; ++i) {
        SetShown(contents[i], false);
        SetShown(tabEnabled[i], false);
        SetShown(tabDisabled[i], true);
    }
    // Each content binds its children below its own node, so a content missing from the layout is
    // skipped as a whole.
    if (engine::SceneObject* battle = contents[Battle].get()) InitBattle(battle->transform());
    if (engine::SceneObject* fighter = contents[Fighter].get()) InitHangar(fighter->transform());
    if (engine::SceneObject* view = contents[ViewDetails].get()) InitViewDetails(view->transform());
    // Stands only until the window opens, when InitLobby writes the real amount through
    // UpdateIron.
    SetText(ironText, "500");
}

void Window_Lobby::OpenWindow() {
    WindowBase::OpenWindow();
    InitLobby();
}

void Window_Lobby::CloseWindow() {
    WindowBase::CloseWindow();
    // Clears what the content had built but keeps currentContent, which the next InitLobby needs
    // to hide the right page.
    CloseContent(currentContent);
}

void Window_Lobby::InitLobby() {
    engine::Log::Info("Window_Lobby.InitLobby");
    PlayerInfo* player = PlayerInfo::Instance();
    // Just one of the two sound buttons shows, the one that leads to the other state.
    SetShown(soundOnButton, !player->IsSound);
    SetShown(soundOffButton, player->IsSound);
    engine::SceneObject* anchors = engine::SceneObject::Find("LobbyInfo");
    lobbyInfo = anchors ? anchors->GetComponent<LobbyInfo>() : nullptr;
    if (!lobbyInfo)
        engine::Log::Warning("Window_Lobby: the scene has no \"LobbyInfo\"; no backdrop shows");
    // The scene entry's tunnel switched the fog on.
    engine::RenderSettings::SetFog(false);
    UpdateIron();

    int tab = engine::Settings::GetInt(kLobbyTab, Base);
    // Only the three tabs are ever stored; anything else is read as the home page.
    if (tab < Base || tab > Battle) tab = Base;
    if (tab != currentContent) {
        // The content shown last time is put away first, so that only one shows.
        SetShown(contents[currentContent], false);
        // ViewDetails has no entry in the tab arrays, so its index must not reach them.
        if (currentContent < ViewDetails) {
            SetShown(tabEnabled[currentContent], false);
            SetShown(tabDisabled[currentContent], true);
        }
    }
    // Set before the call, so OnContent meets the case where old and new content are the same: it
    // hides the page and then shows it again.
    currentContent = tab;
    OnContent(tab);

    const bool signedIn = engine::Services::Games().IsAuthenticated();
    // The login button shows for a stored guest, and also for a player whose service session is
    // not active. Only a signed-in player who is not a guest gets the leaderboard.
    OnLogin(engine::Settings::GetInt(PlayerSetting::Guest, 0) == 1 || !signedIn);
}

void Window_Lobby::OnContent(int n) {
    if (n < Base || n >= Max) {
        engine::Log::Warning(engine::Format("Window_Lobby.OnContent: no content {0}", n));
        return;
    }
    // The old content is switched off before the new one is switched on, here and for the tabs
    // below. When both are the same, as on opening the window, the reverse order would leave the
    // page hidden.
    CloseContent(currentContent);
    SetShown(contents[currentContent], false);
    SetShown(contents[n], true);
    // Only a change between two tabs alters their looks. Entering or leaving ViewDetails keeps the
    // highlight where it was.
    if (n <= Battle && currentContent <= Battle) {
        SetShown(tabEnabled[currentContent], false);
        SetShown(tabDisabled[currentContent], true);
        SetShown(tabEnabled[n], true);
        SetShown(tabDisabled[n], false);
    }
    LobbyInfo* info = Info();
    // All backdrops go off and the switch turns one on again. Without a LobbyInfo in the scene the
    // contents still work, just with no backdrop.
    if (info) {
        SetShown(info->Base, false);
        SetShown(info->Hangar, false);
        SetShown(info->Battle, false);
        SetShown(info->ViewDetails, false);
    }
    // currentContent is updated only after the work of the case, so methods called from here still
    // read the previous content.
    switch (n) {
        case Base:
            if (info) SetShown(info->Base, true);
            SetShown(bottomBar, true);
            break;
        case Fighter:
            if (info) SetShown(info->Hangar, true);
            SetShown(bottomBar, true);
            UpdateHangar();
            break;
        case Battle:
            if (info) SetShown(info->Battle, true);
            SetShown(bottomBar, true);
            UpdateBattleContent();
            break;
        default:
            if (info) SetShown(info->ViewDetails, true);
            SetShown(bottomBar, false);
            // Returns before the setting is written: a details page is not remembered, and the
            // next opening leads to the last tab stored.
            StartViewDetails();
            currentContent = ViewDetails;
            return;
    }
    currentContent = n;
    engine::Settings::SetInt(kLobbyTab, n);
}

void Window_Lobby::CloseContent(int content) {
    // Takes down only what a content has built up; showing and hiding is left to the callers. The
    // home page has nothing to clear.
    switch (content) {
        case Fighter:
            ClearHangarFighter();
            break;
        case Battle:
            ClearPlanet();
            break;
        case ViewDetails:
            ClearViewDetails();
            break;
        default:
            break;
    }
}

void Window_Lobby::OnTabBase() {
    PlayClick();
    OnContent(Base);
}

void Window_Lobby::OnTabFighter() {
    PlayClick();
    OnContent(Fighter);
}

void Window_Lobby::OnTabBattle() {
    PlayClick();
    OnContent(Battle);
}

void Window_Lobby::UpdateIron() {
    SetText(ironText, engine::ToGroupedText(PlayerInfo::Instance()->basicData.Iron));
    // On the hangar page the selected slot is selected once more, after the new amount is known.
    if (currentContent == Fighter) SelectFighter(selectedSlot);
}

void Window_Lobby::OnSoundOn() {
    PlayClick();
    // IsSound being true goes with a stored 1, a paused listener and a visible "SoundOff" button.
    // OnSoundOff sets the opposite of all four, and they have to change together.
    PlayerInfo::Instance()->IsSound = true;
    engine::Settings::SetInt(kSound, 1);
    engine::Settings::Save();
    engine::AudioListener::SetPause(true);
    SetShown(soundOnButton, false);
    SetShown(soundOffButton, true);
}

void Window_Lobby::OnSoundOff() {
    PlayClick();
    PlayerInfo::Instance()->IsSound = false;
    engine::Settings::SetInt(kSound, 0);
    engine::Settings::Save();
    engine::AudioListener::SetPause(false);
    SetShown(soundOnButton, true);
    SetShown(soundOffButton, false);
}

void Window_Lobby::OnLanguage() {
    PlayClick();
    GUIController::Instance()->OpenWindow(WindowType::Languages);
}

void Window_Lobby::OnIronShop() {
    OpenShop();
}

void Window_Lobby::OpenShop() {
    PlayClick();
    GUIController::Instance()->OpenWindow(WindowType::Shop);
}

void Window_Lobby::OnLeaderboard() {
    PlayClick();
    engine::Services::Games().ShowLeaderboardUI(LeaderboardId());
}

void Window_Lobby::OnQuit() {
    PlayClick();
    // Only OK ends the application; the cancel side has no callback.
    Window_MessageBox::Ask(
        std::string(LocalizingData::Localize(TextKey::Quit)),
        Window_MessageBox::MessageBoxType::OK_Cancle, [] { engine::Application::Quit(); }, nullptr);
}

void Window_Lobby::OnSkipAds() {
    SetShown(adSkipButton, false);
    PlayerInfo::Instance()->PurchasingSkipAds();
}

void Window_Lobby::OnLogin(bool showLogin) {
    // The two buttons exclude each other: the leaderboard is offered only where no login is.
    SetShown(loginButton, showLogin);
    SetShown(leaderboardButton, !showLogin);
}

// ---- sign-in ----

void Window_Lobby::OnLogin() {
    PlayClick();
    // A new attempt: whatever an earlier one still has under way reports to nobody.
    ++signInAttempt;
    // Stays open through all the steps that follow, so every way out of the chain has to pass
    // through EndSignIn.
    Window_Waiting::Open("Waiting");
    engine::Services::Games().Authenticate(
        engine::WithDeadline<engine::GamesService::SignInCallback>(
            "Window_Lobby: the sign-in", ForAttempt(&Window_Lobby::OnSignedIn), false));
}

void Window_Lobby::OnSignedIn(bool success) {
    if (!success) {
        engine::Log::Info("Login Fail -------------");
        EndSignIn();
        return;
    }
    PlayerInfo* player = PlayerInfo::Instance();
    // Reading the cloud record overwrites versionData, so the device's own is kept aside.
    // OnCloudVersionRead puts it back on each of its paths.
    versionBeforeSignIn = player->versionData;
    player->LoadData(DataKey::VersionData, ForAttempt(&Window_Lobby::OnCloudVersionRead), true);
}

void Window_Lobby::OnCloudVersionRead(LoadResult result) {
    PlayerInfo* player = PlayerInfo::Instance();
    engine::Log::Info(engine::Format("OnLogin  PlayerInfo.Instance.versionData.Version = {0}",
                                     player->versionData.Version));
    // Three cases follow: a readable save of the current version leads to the question, no record
    // leads to a look at the other records, and everything else ends the attempt. The version must
    // be compared before the device's own record is put back, or it would be compared with itself.
    if (result.status == LoadStatus::Loaded && player->versionData.Version == player->CurrVersion) {
        player->versionData = versionBeforeSignIn;
        auto* box = dynamic_cast<Window_MessageBox*>(
            GUIController::Instance()->OpenWindow(WindowType::MessageBox));
        if (!box) {
            engine::Log::Error("Window_Lobby: no message box to ask about the cloud save");
            EndSignIn();
            return;
        }
        const engine::Ref<Window_Lobby> self(this);
        const std::uint64_t attempt = signInAttempt;
        // The box calls back without arguments, so ForAttempt does not fit; this does the same
        // check, but drops a late answer without a log line.
        auto forAttempt = [self, attempt](void (Window_Lobby::*step)()) {
            return [self, attempt, step] {
                Window_Lobby* window = self.get();
                if (window && window->signInAttempt == attempt) (window->*step)();
            };
        };
        box->MessageBox(std::string(LocalizingData::Localize(TextKey::Overwrite)),
                        Window_MessageBox::MessageBoxType::OK_Cancle,
                        forAttempt(&Window_Lobby::OnOverwriteConfirmed),
                        forAttempt(&Window_Lobby::OnOverwriteCancelled));
        // The chain pauses here with the attempt still current and goes on with the player's
        // answer in the box.
        return;
    }
    // Whatever was read is not this device's: the device keeps its own version record.
    player->versionData = versionBeforeSignIn;
    if (result.status != LoadStatus::NoSavedGame) {
        // A save that could not be read, or one of another format, may hold the account's
        // progress: it is left as it is, and the player stays a guest.
        engine::Log::Warning(
            result.status == LoadStatus::Loaded
                ? "OnLogin: the cloud save is of another version; it is left as it is"
                : "OnLogin: the cloud save could not be read; it is left as it is");
        EndSignIn();
        return;
    }
    // No version record: the account has no save only when none of the other records is
    // there either (or only this device's own first save, cut short); a part of a set may be
    // all that is left of the account's progress.
    player->SurveyCloudForFirstSave(
        [self = engine::Ref<Window_Lobby>(this), attempt = signInAttempt](LoadResult survey) {
            Window_Lobby* window = self.get();
            if (!window || window->signInAttempt != attempt) return;
            // Only a clear NoSavedGame counts as empty. A failed survey is treated like a found
            // record, because taking an error for an empty cloud could overwrite progress.
            window->OnCloudLooked(survey.status == LoadStatus::NoSavedGame);
        });
}

void Window_Lobby::OnCloudLooked(bool empty) {
    PlayerInfo* player = PlayerInfo::Instance();
    if (!empty) {
        engine::Log::Warning(
            "OnLogin: the cloud holds part of a save, or could not be looked at; it is left as "
            "it is");
        EndSignIn();
        return;
    }
    engine::Log::Info("OnLogin: no cloud save; this device's data becomes the account's");
    // The waiting window is already open and only changes its message; if it is not there, the
    // upload goes on without one.
    if (auto* waiting = dynamic_cast<Window_Waiting*>(
            GUIController::Instance()->GetOpenWindow(WindowType::Waiting)))
        waiting->SetMessage("Saving");
    // Both values are set before SaveDataAll, so they belong to the data being saved. A later
    // sign-in recognises the save by this version.
    player->uidData.UID = engine::DeviceUniqueIdentifier();
    player->versionData.Version = player->CurrVersion;
    player->SaveDataAll(ForAttempt(&Window_Lobby::OnCloudUploaded), true);
}

void Window_Lobby::OnCloudUploaded(SaveResult result) {
    if (!result) {
        // Half an account is no account: the player stays a guest and may try again.
        engine::Log::Warning(
            engine::Format("OnLogin: the cloud save failed: {0}", engine::ToText(result.status)));
        EndSignIn();
        return;
    }
    // The account's save is now this device's: whatever held the cloud writes is settled.
    PlayerInfo::Instance()->ReleaseCloudWrites();
    PlayerInfo::StoreSignInSettings();
    EndSignIn();
    // With the lobby hidden there are no buttons to switch; InitLobby works them out again at the
    // next opening.
    if (IsShown()) OnLogin(false);
}

void Window_Lobby::OnOverwriteConfirmed() {
    // Nothing of the device's data has been replaced up to this point. The waiting window stays
    // until OnCloudPlayerLoaded.
    PlayerInfo::Instance()->LoadPlayer(true, ForAttempt(&Window_Lobby::OnCloudPlayerLoaded));
}

void Window_Lobby::OnOverwriteCancelled() {
    // The version record was put back before the question, so there is nothing to undo and the
    // player goes on with the local data.
    EndSignIn();
}

void Window_Lobby::OnCloudPlayerLoaded(LoadResult result) {
    // Comes before the test for a shown lobby, so the waiting window closes in either case.
    EndSignIn();
    if (!IsShown()) return;
    // The display is refreshed before the result is looked at, so it matches the player data after
    // a failed load too.
    UpdateIron();
    // The account's levels and stage replace the guest's: the slots follow at once.
    RefreshSlots();
    if (currentContent == Battle) UpdateBattleContent();
    if (!result) {
        engine::Log::Warning(
            "OnLogin: the cloud save could not be loaded; the player stays as the local files "
            "hold it");
        OnLogin(true);
        return;
    }
    OnLogin(false);
}

void Window_Lobby::EndSignIn() {
    // Raising the number makes every outstanding callback of this attempt a late one. After this
    // call a step must not hand out new work under the old attempt.
    ++signInAttempt;
    GUIController::Instance()->CloseWindow(WindowType::Waiting);
}

}  // namespace game
