#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/rewarded_ad_service.h"

namespace engine {

// How a pretend advert goes.
enum class AdOutcome {
    RewardedThenClosed,  // watched to the end
    ClosedThenRewarded,  // watched to the end; the service reports the reward late
    ClosedOnly,          // dismissed before the reward
    Failed,              // no advert to load
    Silence,             // the load never answers
};

// The command-line names: "rewarded-closed", "closed-rewarded", "closed", "failed", "silence".
std::string_view AdOutcomeName(AdOutcome outcome);
std::optional<AdOutcome> AdOutcomeFromName(std::string_view name);

struct LocalRewardedAdOptions {
    // How every advert goes unless scripted otherwise (ScriptNext).
    AdOutcome outcome = AdOutcome::RewardedThenClosed;
    // Real seconds from a load to its outcome.
    double loadSeconds = 0.5;
    // Real seconds the pretend video plays before it ends.
    double videoSeconds = 5.0;
};

// A rewarded advert service that plays pretend videos, for headless runs and tests.
// A load while another load or video is under way is ignored with a warning, so that no second
// video starts; a load for an empty ad unit fails.
class LocalRewardedAdService : public RewardedAdService {
public:
    explicit LocalRewardedAdService(LocalRewardedAdOptions options = {});
    ~LocalRewardedAdService() override;
    LocalRewardedAdService(const LocalRewardedAdService&) = delete;
    LocalRewardedAdService& operator=(const LocalRewardedAdService&) = delete;

    void Initialize(InitCallback onInitialized) override;
    void LoadAd(const AdRequest& request, const std::string& adUnitId) override;
    bool IsLoaded() const override;
    void Show() override;

    // The next adverts go as listed, one outcome per load, before the default again.
    void ScriptNext(AdOutcome outcome);

    // What tests read.
    int LoadCount() const { return loads_; }
    int ShowCount() const { return shows_; }
    const std::string& LastAdUnitId() const { return lastAdUnitId_; }

private:
    enum class Phase { Idle, Loading, Loaded, Showing };

    // Raises `raise` on the main thread after `delay` real seconds, unless this service is gone.
    void Later(double delay, std::function<void(LocalRewardedAdService&)> raise);

    LocalRewardedAdOptions options_;
    std::deque<AdOutcome> script_;
    AdOutcome current_ = AdOutcome::RewardedThenClosed;
    Phase phase_ = Phase::Idle;
    int loads_ = 0;
    int shows_ = 0;
    std::string lastAdUnitId_;
    // Posted events hold this weakly: a service replaced meanwhile raises nothing.
    std::shared_ptr<LocalRewardedAdService*> self_;
};

}  // namespace engine
