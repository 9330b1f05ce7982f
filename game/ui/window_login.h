#pragma once

#include <cstdint>

#include "engine/scene/object.h"
#include "game/player/player_persistence.h"
#include "game/ui/window_base.h"

namespace engine {
class SceneObject;
}

namespace game {

// Where a new player chooses, once, to play as a guest (data on the device only) or signed in
// to the games service (data in the cloud). The choice is stored as "Guest" or "Login".
//
// Every press starts a new attempt; a completion that belongs to an earlier attempt, or one
// that arrives after the window was opened again, is ignored. A request to the games service
// that gets no answer in time counts as failed (engine::WithDeadline), so the window is never
// left busy: both choices come back.
class Window_Login : public WindowBase {
public:
    using Callback = WindowBase::Callback;

    // The children of the layout that Init binds.
    static std::vector<ChildPath> BoundChildren();

    void Init(engine::Transform* parent) override;
    void OpenWindow() override;
    void CloseWindow() override;

    // The sign-in buttons.
    void OnLogin();
    // The guest button.
    void OnGuest();
    // The sign-in's outcome for the attempt under way.
    void OnAuthenticated(bool success);

    // Runs after every close, once the base close has run; set by the start-up.
    Callback OnCloseCallback;
    bool isProcessing = false;
    engine::Ref<engine::SceneObject> guestButton;
    engine::Ref<engine::SceneObject> serviceLoginButton;
    engine::Ref<engine::SceneObject> platformLoginButton;

private:
    void OnCloudLoaded(LoadResult result);
    void OnCloudSaved(SaveResult result);
    // Back to both choices, with the waiting window closed.
    void GiveUpSignIn();
    // Closes this window (its close action runs), then the waiting window.
    void Finish();
    // A completion for the attempt under way: runs `step` on this window when it still is.
    template <class Step>
    auto ForAttempt(Step step);

    std::uint64_t attempt = 0;
};

// How the device identifier shows in the log: its first four characters only.
std::string MaskedIdentifier(const std::string& identifier);

}  // namespace game
