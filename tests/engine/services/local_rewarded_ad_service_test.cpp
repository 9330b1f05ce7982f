#include "engine/services/local_rewarded_ad_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/services/services.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

// Notes every event of a service in order, with the real time it came at.
class AdvertEventsTest : public testing::EngineTest {
protected:
    // The listeners hold a pointer to the fixture, not a copy of the list, so the fixture must
    // outlive any service that can still raise events. Reward details and the failure message are
    // dropped; only kind and order count.
    void Watch(RewardedAdService& service) {
        service.OnAdLoaded.AddListener([this] { events.push_back("loaded"); });
        service.OnAdFailedToLoad.AddListener(
            [this](const std::string&) { events.push_back("failed"); });
        service.OnAdRewarded.AddListener([this](const AdReward&) { events.push_back("rewarded"); });
        service.OnAdClosed.AddListener([this] { events.push_back("closed"); });
    }
    // Runs `seconds` of real time (25 frames a second).
    void Seconds(double seconds) { Tick(static_cast<int>(seconds * 25 + 0.5)); }

    // Grows over the whole test unless cleared, so expectations list everything since the start,
    // not just the latest step.
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(AdvertEventsTest, EachOutcomeInItsOrderAfterTheLoadAndTheVideo) {
    struct Case {
        AdOutcome outcome;
        // Both lists are cumulative: afterVideo repeats what afterLoad already held. Failed and
        // Silence have equal lists because no video follows them.
        Events afterLoad;
        Events afterVideo;
    };
    const Case cases[] = {
        {AdOutcome::RewardedThenClosed, {"loaded"}, {"loaded", "rewarded", "closed"}},
        {AdOutcome::ClosedThenRewarded, {"loaded"}, {"loaded", "closed", "rewarded"}},
        {AdOutcome::ClosedOnly, {"loaded"}, {"loaded", "closed"}},
        {AdOutcome::Failed, {"failed"}, {"failed"}},
        {AdOutcome::Silence, {}, {}},
    };
    for (const Case& c : cases) {
        events.clear();
        // The waits below straddle these two limits. 1.2 s is 30 frames, past the 1 s load; 2.5 s
        // rounds to 63 frames, or 2.52 s, still inside the 3 s video; one more second makes 3.52 s
        // and passes its end.
        LocalRewardedAdService service({.outcome = c.outcome, .loadSeconds = 1, .videoSeconds = 3});
        Watch(service);
        service.LoadAd(AdRequest{}, "unit");
        EXPECT_TRUE(events.empty()) << "never inside the call";
        Seconds(1.2);
        EXPECT_EQ(events, c.afterLoad) << AdOutcomeName(c.outcome);
        // Loaded must agree with the events: true for the three outcomes that reported "loaded",
        // false after a failure or silence, which therefore skip the Show below.
        EXPECT_EQ(service.IsLoaded(), c.afterLoad == Events{"loaded"});
        if (service.IsLoaded()) service.Show();
        Seconds(2.5);
        EXPECT_EQ(events, c.afterLoad) << "the video still plays";
        Seconds(1);
        EXPECT_EQ(events, c.afterVideo) << AdOutcomeName(c.outcome);
        Seconds(30);
        EXPECT_EQ(events, c.afterVideo) << "nothing more";
        EXPECT_FALSE(service.IsLoaded());
    }
}

TEST_F(AdvertEventsTest, ScriptedOutcomesComeFirstThenTheDefault) {
    LocalRewardedAdService service({.outcome = AdOutcome::ClosedOnly, .loadSeconds = 0});
    Watch(service);
    // Scripted outcomes are used up one per load, in the order given. Load 1 adds "failed", load 2
    // adds nothing, and load 3 falls back to ClosedOnly, adding "loaded" and "closed". Only that
    // third one is shown, hence three loads but one show.
    service.ScriptNext(AdOutcome::Failed);
    service.ScriptNext(AdOutcome::Silence);
    for (int load = 0; load < 3; ++load) {
        service.LoadAd(AdRequest{}, "unit");
        Tick(2);
        if (service.IsLoaded()) service.Show();
        Seconds(6);
    }
    EXPECT_EQ(events, (Events{"failed", "loaded", "closed"}));
    EXPECT_EQ(service.LoadCount(), 3);
    EXPECT_EQ(service.ShowCount(), 1);
}

TEST_F(AdvertEventsTest, ALoadWhileAnAdvertIsUnderWayIsIgnored) {
    LocalRewardedAdService service({.loadSeconds = 1, .videoSeconds = 2});
    Watch(service);
    service.LoadAd(AdRequest{}, "unit");
    service.LoadAd(AdRequest{}, "unit");
    Seconds(1.2);
    service.Show();
    // By now the video is playing, so this covers the second busy phase; the doubled load above
    // covered the first. Ignored calls raise no "failed" and leave both counters at 1.
    service.LoadAd(AdRequest{}, "unit");
    service.Show();
    Seconds(3);
    EXPECT_EQ(events, (Events{"loaded", "rewarded", "closed"}));
    EXPECT_EQ(service.LoadCount(), 1);
    EXPECT_EQ(service.ShowCount(), 1);

    // Once it is over a new load goes ahead.
    service.LoadAd(AdRequest{}, "unit");
    Seconds(1.2);
    EXPECT_TRUE(service.IsLoaded());
}

TEST_F(AdvertEventsTest, AnEmptyAdUnitFailsAndAShowWithoutAVideoFails) {
    LocalRewardedAdService service({.loadSeconds = 0});
    Watch(service);
    service.LoadAd(AdRequest{}, "");
    Tick(2);
    // Nothing is loaded after the refused empty unit, so this adds the second "failed" and is not
    // counted as a show.
    service.Show();
    Tick(2);
    EXPECT_EQ(events, (Events{"failed", "failed"}));
    EXPECT_EQ(service.ShowCount(), 0);
}

TEST_F(AdvertEventsTest, AServiceReplacedMeanwhileRaisesNothing) {
    auto local = std::make_unique<LocalRewardedAdService>(LocalRewardedAdOptions{.loadSeconds = 1});
    Watch(*local);
    local->LoadAd(AdRequest{}, "unit");
    Services::SetAdverts(std::move(local));
    // Takes the service out before its 1 s load is due; the 2 s that follow would otherwise bring
    // "loaded".
    Services::SetAdverts(nullptr);
    Seconds(2);
    EXPECT_TRUE(events.empty());
}

TEST_F(AdvertEventsTest, InitialisingReportsOnALaterFrame) {
    LocalRewardedAdService service;
    bool done = false;
    service.Initialize([&done] { done = true; });
    EXPECT_FALSE(done);
    Tick();
    EXPECT_TRUE(done);
}

TEST(AdOutcomeNames, RoundTripAndRefuseUnknownNames) {
    for (AdOutcome outcome : {AdOutcome::RewardedThenClosed, AdOutcome::ClosedThenRewarded,
                              AdOutcome::ClosedOnly, AdOutcome::Failed, AdOutcome::Silence})
        EXPECT_EQ(AdOutcomeFromName(AdOutcomeName(outcome)), outcome);
    EXPECT_EQ(AdOutcomeFromName("rewarded-closed"), AdOutcome::RewardedThenClosed);
    // Names must match exactly: the enumerator's own spelling is not an accepted name.
    EXPECT_FALSE(AdOutcomeFromName("Failed"));
    EXPECT_FALSE(AdOutcomeFromName(""));
}

}  // namespace
}  // namespace engine
