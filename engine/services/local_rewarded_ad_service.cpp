/*
 * Runs pretend adverts as a small state machine driven by delayed events. LoadAd picks an outcome
 * and, unless it is Silence, enters Loading; a posted event turns that into Loaded or Idle, and
 * Show goes from Loaded through Showing back to Idle. Listeners are called only from lambdas
 * posted through Later. With the default options a load at 0 s is Loaded at 0.5 s, and a Show at
 * that moment closes at 5.5 s.
 */
#include "engine/services/local_rewarded_ad_service.h"

#include <utility>

#include "engine/runtime/log.h"
#include "engine/scene/engine.h"

namespace engine {

namespace {

constexpr std::pair<AdOutcome, std::string_view> kOutcomeNames[] = {
    {AdOutcome::RewardedThenClosed, "rewarded-closed"},
    {AdOutcome::ClosedThenRewarded, "closed-rewarded"},
    {AdOutcome::ClosedOnly, "closed"},
    {AdOutcome::Failed, "failed"},
    {AdOutcome::Silence, "silence"},
};

AdReward Reward() {
    return AdReward{"Reward", 1};
}

}  // namespace

std::string_view AdOutcomeName(AdOutcome outcome) {
    for (const auto& [value, name] : kOutcomeNames)
        if (value == outcome) return name;
    return "?";
}

std::optional<AdOutcome> AdOutcomeFromName(std::string_view name) {
    for (const auto& [value, known] : kOutcomeNames)
        if (known == name) return value;
    return std::nullopt;
}

// self_ is the lasting owner of a pointer back to this service, so the weak pointers in posted
// events expire when the service is destroyed.
LocalRewardedAdService::LocalRewardedAdService(LocalRewardedAdOptions options)
    : options_(options), self_(std::make_shared<LocalRewardedAdService*>(this)) {}

LocalRewardedAdService::~LocalRewardedAdService() = default;

void LocalRewardedAdService::Later(double delay,
                                   std::function<void(LocalRewardedAdService&)> raise) {
    if (!Engine::HasCurrent()) {
        Log::Error("Rewarded adverts: an event was dropped: no engine is running to report to");
        return;
    }
    Engine::Current().Post(
        [weak = std::weak_ptr<LocalRewardedAdService*>(self_), raise = std::move(raise)] {
            if (auto self = weak.lock()) raise(**self);
        },
        delay);
}

void LocalRewardedAdService::Initialize(InitCallback onInitialized) {
    if (!onInitialized) return;
    Later(0, [callback = std::move(onInitialized)](LocalRewardedAdService&) { callback(); });
}

void LocalRewardedAdService::ScriptNext(AdOutcome outcome) {
    script_.push_back(outcome);
}

void LocalRewardedAdService::LoadAd(const AdRequest&, const std::string& adUnitId) {
    if (phase_ == Phase::Loading || phase_ == Phase::Showing) {
        Log::Warning("Rewarded adverts: a load while an advert is under way is ignored");
        return;
    }
    ++loads_;
    lastAdUnitId_ = adUnitId;
    current_ = options_.outcome;
    if (!script_.empty()) {
        current_ = script_.front();
        script_.pop_front();
    }
    // Checked after the script, so an empty ad unit fails whatever was scripted and still uses up
    // the scripted outcome.
    if (adUnitId.empty()) current_ = AdOutcome::Failed;
    switch (current_) {
        case AdOutcome::Silence:
            // The request is lost: nothing answers, and nothing stays under way.
            return;
        case AdOutcome::Failed:
            phase_ = Phase::Loading;
            Later(options_.loadSeconds, [](LocalRewardedAdService& service) {
                // Idle comes before the event so that a listener can start another load at once;
                // in Loading, LoadAd would ignore it.
                service.phase_ = Phase::Idle;
                service.OnAdFailedToLoad.Invoke(std::string("No fill"));
            });
            return;
        // The remaining outcomes load alike; they part only in Show, which copies current_ for its
        // event.
        default:
            phase_ = Phase::Loading;
            Later(options_.loadSeconds, [](LocalRewardedAdService& service) {
                // Set before the event, so a listener may call Show straight away.
                service.phase_ = Phase::Loaded;
                service.OnAdLoaded.Invoke();
            });
    }
}

bool LocalRewardedAdService::IsLoaded() const {
    return phase_ == Phase::Loaded;
}

void LocalRewardedAdService::Show() {
    if (phase_ == Phase::Showing) {
        Log::Warning("Rewarded adverts: the video already plays");
        return;
    }
    if (phase_ != Phase::Loaded) {
        // phase_ is left alone, so a load under way carries on and still reports its own result.
        Later(0, [](LocalRewardedAdService& service) {
            service.OnAdFailedToLoad.Invoke(std::string("No advert is loaded"));
        });
        return;
    }
    ++shows_;
    phase_ = Phase::Showing;
    Later(options_.videoSeconds, [outcome = current_](LocalRewardedAdService& service) {
        // Idle first, because a close listener may load the next advert, which LoadAd would ignore
        // while Showing.
        service.phase_ = Phase::Idle;
        switch (outcome) {
            case AdOutcome::RewardedThenClosed:
                service.OnAdRewarded.Invoke(Reward());
                service.OnAdClosed.Invoke();
                break;
            case AdOutcome::ClosedThenRewarded:
                // The late reward comes a frame after the close.
                service.OnAdClosed.Invoke();
                // By then a close listener may have started the next load, so the reward can
                // arrive during Loading.
                service.Later(
                    0, [](LocalRewardedAdService& late) { late.OnAdRewarded.Invoke(Reward()); });
                break;
            default:
                service.OnAdClosed.Invoke();
        }
    });
}

}  // namespace engine
