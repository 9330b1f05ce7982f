#pragma once

#include <functional>
#include <string>

#include "engine/ui/ui_event.h"

namespace engine {

// What a load asks for beyond the ad unit: nothing is set (no keywords, test devices, targeting
// or extras).
struct AdRequest {};

// What the viewer earned.
struct AdReward {
    std::string type;
    double amount = 0;
};

// The rewarded video advert service: one rewarded video for the whole application.
//
// Every load ends in exactly one of loaded or failed to load; a shown video ends in closed
// (rewarded comes before or after it when the reward was earned), and a show without a loaded
// video fails. Events are raised on the main thread through the engine's queue (Engine::Post),
// never inside the call that caused them. Subscriptions last as long as the service.
class RewardedAdService {
public:
    using InitCallback = std::function<void()>;

    virtual ~RewardedAdService() = default;

    // May be done once, before the first load; nothing needs to wait for the callback.
    virtual void Initialize(InitCallback onInitialized) = 0;
    // Returns at once; the outcome comes later as loaded or failed to load.
    virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
    virtual bool IsLoaded() const = 0;
    // Shows the loaded video over the game.
    virtual void Show() = 0;

    UiEvent<> OnAdLoaded;
    // With the failure's message.
    UiEvent<const std::string&> OnAdFailedToLoad;
    UiEvent<const AdReward&> OnAdRewarded;
    UiEvent<> OnAdClosed;
};

}  // namespace engine
