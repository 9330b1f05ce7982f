/*
 * Loads a rewarded advert, shows it once loaded and reports back through the caller's callback.
 * LoadAd moves the phase from Idle to Loading and starts two tasks, the dots and the timeout;
 * OnAdLoaded moves it to Showing. A reward, a failed load or a timeout runs the callback through
 * Reward, while a plain close doesn't. These endings set the phase back to Idle and close the
 * window through GUIController.
 */
#include "game/shop/window_advertising.h"

#include "engine/platform/settings.h"
#include "engine/runtime/log.h"
#include "engine/runtime/text.h"
#include "engine/services/services.h"
#include "engine/ui/graphic.h"
#include "game/ui/gui_controller.h"

namespace game {

namespace {
const ChildPath kText{"Text"};
}

std::vector<ChildPath> Window_Advertising::BoundChildren() {
    return {kText};
}

Window_Advertising::Window_Advertising()
    : testDeviceId(engine::Settings::GetString(AdSetting::TestDeviceID)),
      adUnitId(engine::Settings::GetString(AdSetting::AdUnitID, DefaultAdUnitId)),
      testAdUnitId(engine::Settings::GetString(AdSetting::TestAdUnitID, DefaultTestAdUnitId)) {}

void Window_Advertising::Init(engine::Transform* parent) {
    WindowBase::Init(parent);
    label = FindControl<engine::Text>(kText);
    engine::RewardedAdService& adverts = engine::Services::Adverts();
    adverts.Initialize([] {});
    const engine::Ref<Window_Advertising> self(this);
    // The service isn't owned by this window, so each listener holds a Ref and tests it before
    // passing the event on.
    adverts.OnAdLoaded.AddListener([self] {
        if (Window_Advertising* window = self.get()) window->OnAdLoaded();
    });
    adverts.OnAdFailedToLoad.AddListener([self](const std::string& message) {
        if (Window_Advertising* window = self.get()) window->OnAdFailedToLoad(message);
    });
    adverts.OnAdRewarded.AddListener([self](const engine::AdReward& reward) {
        if (Window_Advertising* window = self.get()) window->OnAdRewarded(reward);
    });
    adverts.OnAdClosed.AddListener([self] {
        if (Window_Advertising* window = self.get()) window->OnAdClosed();
    });
}

void Window_Advertising::LoadAd(Callback onWatched) {
    // A refused call drops its onWatched, which then doesn't run; the callback of the advert under
    // way stays in place.
    if (phase != Phase::Idle) {
        engine::Log::Warning("Window_Advertising: an advert is under way; the new load is ignored");
        return;
    }
    callback = std::move(onWatched);
    rewarded = false;
    phase = Phase::Loading;
    engine::Services::Adverts().LoadAd(engine::AdRequest{}, adUnitId);
    // Each old task is stopped before its handle is overwritten, so a timeout from an earlier load
    // can't end this one.
    loadingTask.Stop();
    loadingTask = StartTask(LoadingText());
    timeoutTask.Stop();
    timeoutTask = StartTask(LoadTimeout());
}

engine::Task Window_Advertising::LoadingText() {
    // The dots go 1, 2, 3, 0 and round again: at 3, dots + 1 is 4 and the count returns to 0. The
    // loop has no end of its own and relies on loadingTask.Stop().
    for (int dots = 1;; dots = dots + 1 == 4 ? 0 : dots + 1) {
        if (engine::Text* text = label.get()) {
            text->text = "Loading";
            for (int i = 0; i < dots; ++i)
                text->text += ".";
        }
        co_await engine::WaitForSeconds{1.0f};
    }
}

engine::Task Window_Advertising::LoadTimeout() {
    co_await engine::WaitForSecondsRealtime{LoadTimeoutSeconds};
    // The load was answered or given up during the wait, so there is nothing left to time out.
    if (phase != Phase::Loading) co_return;
    engine::Log::Warning(
        engine::Format("Window_Advertising: no answer to the load in {0} s; it counts as failed",
                       LoadTimeoutSeconds));
    phase = Phase::Idle;
    Reward();
    GUIController::Instance()->CloseWindow(WindowType::Advertising);
}

void Window_Advertising::Reward() {
    if (rewarded) return;
    // Set before the callback runs, so a further event for the same advert finds it already paid.
    rewarded = true;
    // A copy: the callback may start the next advert.
    if (Callback run = callback) run();
}

void Window_Advertising::OnAdLoaded() {
    engine::Log::Info("OnAdLoaded");
    // A video that loads after its load was given up is not shown.
    if (phase != Phase::Loading) return;
    phase = Phase::Showing;
    timeoutTask.Stop();
    engine::Services::Adverts().Show();
}

void Window_Advertising::OnAdFailedToLoad(const std::string&) {
    engine::Log::Info("OnAdFailedToLoad");
    phase = Phase::Idle;
    Reward();
    GUIController::Instance()->CloseWindow(WindowType::Advertising);
}

void Window_Advertising::OnAdRewarded(const engine::AdReward&) {
    engine::Log::Info("OnAdRewarded");
    phase = Phase::Idle;
    Reward();
    GUIController::Instance()->CloseWindow(WindowType::Advertising);
}

// Doesn't call Reward: an advert closed before its reward event pays nothing, and after that event
// the callback has already run.
void Window_Advertising::OnAdClosed() {
    engine::Log::Info("OnAdClosed");
    phase = Phase::Idle;
    GUIController::Instance()->CloseWindow(WindowType::Advertising);
}

// Showing is left as it is, so LoadAd keeps refusing until an advert event sets the phase to Idle.
void Window_Advertising::CloseWindow() {
    WindowBase::CloseWindow();
    loadingTask.Stop();
    timeoutTask.Stop();
    // Closed while loading (a scene change): the load is given up, so the next one may start.
    if (phase == Phase::Loading) phase = Phase::Idle;
}

}  // namespace game
