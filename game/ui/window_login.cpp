#include "game/ui/window_login.h"

#include <string>

#include "engine/platform/device.h"
#include "engine/platform/settings.h"
#include "engine/runtime/log.h"
#include "engine/runtime/text.h"
#include "engine/scene/scene_object.h"
#include "engine/services/deadline.h"
#include "engine/services/services.h"
#include "engine/ui/controls.h"
#include "game/player/player_info.h"
#include "game/ui/gui_controller.h"
#include "game/ui/window_waiting.h"

namespace game {

namespace {

// The identifier lines of the sign-in of a player without a cloud save, numbered 1 to 3.
void LogIdentifier(int number) {
    engine::Log::Info(engine::Format("DeviceUniqueIdentifier{0} = {1}", number,
                                     MaskedIdentifier(engine::DeviceUniqueIdentifier())));
}

const ChildPath kServiceLogin{"ServiceLogin"};
const ChildPath kPlatformLogin{"PlatformLogin"};
const ChildPath kGuest{"Guest"};

// Why the window is offered although records are kept: the settings that said who the player
// was are lost, or the first choice was cut short.
std::string LostSettings() {
    const std::string damage = engine::Settings::damage();
    return damage.empty() ? "; the settings named no player"
                          : "; the stored settings were lost: " + damage;
}

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* live = object.get()) live->SetActive(shown);
}

}  // namespace

std::string MaskedIdentifier(const std::string& identifier) {
    constexpr std::size_t kShown = 4;
    if (identifier.size() <= kShown) return std::string(identifier.size(), '*');
    return identifier.substr(0, kShown) + std::string(identifier.size() - kShown, '*');
}

template <class Step>
auto Window_Login::ForAttempt(Step step) {
    return [self = engine::Ref<Window_Login>(this), id = attempt, step](auto result) {
        Window_Login* window = self.get();
        if (!window || window->attempt != id) {
            engine::Log::Info("Window_Login: a late answer of an earlier sign-in is ignored");
            return;
        }
        (window->*step)(result);
    };
}

std::vector<ChildPath> Window_Login::BoundChildren() {
    return {kServiceLogin, kPlatformLogin, kGuest};
}

void Window_Login::Init(engine::Transform* parent) {
    WindowBase::Init(parent);
    serviceLoginButton = BindButton(kServiceLogin, &Window_Login::OnLogin);
    platformLoginButton = BindButton(kPlatformLogin, &Window_Login::OnLogin);
    guestButton = BindButton(kGuest, &Window_Login::OnGuest);
    SetShown(serviceLoginButton, true);
    SetShown(platformLoginButton, false);
}

void Window_Login::OpenWindow() {
    WindowBase::OpenWindow();
    isProcessing = false;
    // Whatever was under way before belongs to the earlier opening.
    ++attempt;
    SetShown(guestButton, true);
}

void Window_Login::CloseWindow() {
    WindowBase::CloseWindow();
    if (OnCloseCallback) OnCloseCallback();
}

void Window_Login::OnGuest() {
    if (isProcessing) return;
    isProcessing = true;
    ++attempt;
    // Records on this device are a player's progress whatever the settings say (they may have
    // been lost): the guest goes on from them; only without any is the guest a new player.
    PlayerInfo* player = PlayerInfo::Instance();
    player->LoadPlayer(false, nullptr);
    if (PlayerInfo::HasLocalRecords()) {
        engine::Log::Warning("Window_Login: the guest goes on from the records on this device" +
                             LostSettings());
    }
    // The records first and the choice last: a start after a kill in between offers the
    // choice again, and goes on from the same records.
    player->SaveDataAll(
        [](SaveResult saved) {
            if (!saved) {
                engine::Log::Warning(
                    "Window_Login: the guest could not be written to every local file");
            }
            PlayerInfo::StoreGuestSettings();
            GUIController::Instance()->CloseWindow(WindowType::Login);
        },
        false);
}

void Window_Login::OnLogin() {
    if (isProcessing) return;
    isProcessing = true;
    ++attempt;
    SetShown(guestButton, false);
    engine::GamesService& games = engine::Services::Games();
    if (games.IsAuthenticated()) {
        // Signed in already: as if the sign-in had just succeeded.
        OnAuthenticated(true);
        return;
    }
    games.Authenticate(engine::WithDeadline<engine::GamesService::SignInCallback>(
        "Window_Login: the sign-in", ForAttempt(&Window_Login::OnAuthenticated), false));
}

void Window_Login::OnAuthenticated(bool success) {
    if (!isProcessing) return;
    if (!success) {
        engine::Log::Info("OnLogin false");
        SetShown(guestButton, true);
        isProcessing = false;
        return;
    }
    Window_Waiting::Open("Waiting");
    PlayerInfo::Instance()->LoadPlayer(true, ForAttempt(&Window_Login::OnCloudLoaded));
}

void Window_Login::OnCloudLoaded(LoadResult result) {
    if (result.status == LoadStatus::Loaded) {
        engine::Log::Info("OnLogin loadResult = true");
        Finish();
        return;
    }
    if (result.status == LoadStatus::Error) {
        // Something may be saved there: a new player must not replace it.
        engine::Log::Warning(
            "OnLogin: the cloud save could not be read; it is left as it is and the choice is "
            "offered again");
        GiveUpSignIn();
        return;
    }
    engine::Log::Info("OnLogin loadResult = false");
    LogIdentifier(1);
    PlayerInfo* player = PlayerInfo::Instance();
    player->uidData.UID = engine::DeviceUniqueIdentifier();
    // The failed load left the player as the local files hold it: a new player's records where
    // there are none, else this device's progress, which becomes the account's.
    if (PlayerInfo::HasLocalRecords()) {
        engine::Log::Warning("Window_Login: the records on this device become the account's save" +
                             LostSettings());
    }
    LogIdentifier(2);
    // The device record goes up first and "VersionData" last: a set cut short names its device
    // and is never mistaken for a whole one.
    player->SaveDataAll(ForAttempt(&Window_Login::OnCloudSaved), true);
}

void Window_Login::OnCloudSaved(SaveResult result) {
    PlayerInfo* player = PlayerInfo::Instance();
    if (!result) {
        // The sign-in counts only once the records are in the cloud: the player stays as before.
        engine::Log::Warning(
            engine::Format("OnLogin: the cloud save failed ({0}); the sign-in is not kept",
                           engine::ToText(result.status)));
        player->InitPlayer();
        player->LoadDataAll(nullptr, false);
        Finish();
        return;
    }
    player->SaveDataAll(nullptr, false);
    // The account's save is now this device's: whatever held the cloud writes is settled.
    player->ReleaseCloudWrites();
    // The account that now owns the cloud save: no other account signed in on this device
    // receives this player's data.
    PlayerInfo::StoreSignInSettings();
    LogIdentifier(3);
    Finish();
}

void Window_Login::GiveUpSignIn() {
    GUIController::Instance()->CloseWindow(WindowType::Waiting);
    SetShown(guestButton, true);
    isProcessing = false;
}

void Window_Login::Finish() {
    GUIController* gui = GUIController::Instance();
    gui->CloseWindow(WindowType::Login);
    gui->CloseWindow(WindowType::Waiting);
}

}  // namespace game
