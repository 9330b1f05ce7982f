#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/object.h"
#include "engine/scene/task.h"
#include "game/ui/window_base.h"

namespace engine {
class Text;
struct AdReward;
}  // namespace engine

namespace game {

// The configuration of the rewarded advert, in the stored settings.
namespace AdSetting {
inline constexpr std::string_view AdUnitID = "AdUnitID";
inline constexpr std::string_view TestAdUnitID = "TestAdUnitID";
inline constexpr std::string_view TestDeviceID = "TestDeviceID";
}  // namespace AdSetting
inline constexpr std::string_view DefaultAdUnitId = "starsquad.rewarded";
inline constexpr std::string_view DefaultTestAdUnitId = "starsquad.rewarded.test";

// Loads one rewarded video advert and shows it as soon as it has loaded, with "Loading" and a
// row of dots meanwhile. The caller's callback runs once per advert: when the reward is earned,
// or when no advert could be loaded (that counts as watched). A load that gets no answer within
// LoadTimeoutSeconds counts as failed, so the window never waits for ever.
class Window_Advertising : public WindowBase {
public:
    using Callback = std::function<void()>;

    Window_Advertising();

    // The children of the layout that Init binds.
    static std::vector<ChildPath> BoundChildren();

    void Init(engine::Transform* parent) override;
    void CloseWindow() override;

    // Ignored while an advert is loading or showing: there is one advert at a time.
    void LoadAd(Callback callback);
    engine::Task LoadingText();

    void OnAdLoaded();
    void OnAdFailedToLoad(const std::string& message);
    void OnAdRewarded(const engine::AdReward& reward);
    void OnAdClosed();

    Callback callback;
    std::string testDeviceId;
    std::string adUnitId;
    std::string testAdUnitId;
    engine::Ref<engine::Text> label;

    // Real seconds a load may go unanswered.
    static inline float LoadTimeoutSeconds = 30.0f;

private:
    enum class Phase { Idle, Loading, Showing };

    engine::Task LoadTimeout();
    // Runs the callback unless this advert has already run it.
    void Reward();

    Phase phase = Phase::Idle;
    // Whether the callback has run for the advert of the last LoadAd.
    bool rewarded = false;
    engine::TaskHandle loadingTask;
    engine::TaskHandle timeoutTask;
};

}  // namespace game
