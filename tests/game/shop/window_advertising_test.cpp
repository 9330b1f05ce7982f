/*
 * Runs the advert window against a local advert service and checks when the player's credits are
 * refilled. Register installs the service and then the window, Play opens the window and starts a
 * load with the refill callback, and Seconds advances time so that the service's events arrive. A
 * reward or a failed load runs the callback, and silence until the time-out counts as a failure. A
 * video closed without a reward, or closing the window, runs nothing.
 */
#include "game/shop/window_advertising.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/settings.h"
#include "engine/services/local_rewarded_ad_service.h"
#include "engine/services/services.h"
#include "game/player/player_info.h"
#include "support/ui_fixture.h"

namespace game {
namespace {

using engine::AdOutcome;

// The advert window on its layout, with a pretend advert service (1 s to load, a 5 s video)
// and the lobby's callback, which refills the battle credits of a player who has none left.
class WindowAdvertisingTest : public testing::GuiTest {
protected:
    // The limit is static and shared by every test in the program, so the destructor has to put 30
    // seconds back.
    WindowAdvertisingTest() { Window_Advertising::LoadTimeoutSeconds = 10.0f; }
    ~WindowAdvertisingTest() override { Window_Advertising::LoadTimeoutSeconds = 30.0f; }

    void Register(AdOutcome outcome) {
        auto service =
            std::make_unique<engine::LocalRewardedAdService>(engine::LocalRewardedAdOptions{
                .outcome = outcome, .loadSeconds = 1, .videoSeconds = 5});
        // Taken before the move, because Services owns the service from the next line on. The
        // pointer only observes it and is replaced by the next Register.
        adverts = service.get();
        engine::Services::SetAdverts(std::move(service));
        window = Gui()->RegistWindow<Window_Advertising>("Waiting", WindowType::Advertising, false);
        ASSERT_TRUE(window);
        PlayerInfo* player = PlayerInfo::Instance();
        // Starting from zero makes a refill visible as 12, and one from an earlier round cannot
        // pass for it.
        player->basicData.AdCount = 0;
        player->SaveData(DataKey::BasicData, nullptr, false);
    }
    // What the lobby's Play button does without credits.
    void Play() {
        auto* opened =
            dynamic_cast<Window_Advertising*>(Gui()->OpenWindow(WindowType::Advertising));
        ASSERT_EQ(opened, window);
        // The callback sets the credits instead of adding to them, so they cannot tell one run
        // from two. The counter can.
        opened->LoadAd([this] {
            ++callbacks;
            PlayerInfo::Instance()->SetAdCount(12);
        });
    }
    // 25 ticks make a second, and adding 0.5 rounds to the nearest tick: 9.5 s is 237.5 ticks and
    // becomes 238.
    void Seconds(double seconds) { Tick(static_cast<int>(seconds * 25 + 0.5)); }
    bool IsOpen() const { return Gui()->GetOpenWindow(WindowType::Advertising) != nullptr; }
    static int Credits() { return PlayerInfo::Instance()->basicData.AdCount; }
    std::string Shown() const { return TextAt(window, {"Text"})->text; }
    // Keeps the log's order. Calling rfind with position 0 matches only at the start of a line.
    std::vector<std::string> AdvertLines() const {
        std::vector<std::string> lines;
        for (const auto& line : log.Lines())
            if (line.text.rfind("OnAd", 0) == 0) lines.push_back(line.text);
        return lines;
    }

    engine::LocalRewardedAdService* adverts = nullptr;
    Window_Advertising* window = nullptr;
    int callbacks = 0;
};

using Lines = std::vector<std::string>;

TEST_F(WindowAdvertisingTest, EachEventOrderRefillsTheCreditsExactlyWhenItShould) {
    struct Case {
        AdOutcome outcome;
        int credits;  // after the advert
        Lines lines;
        int shows;
    };
    // A reward counts even when it comes after the closing, so the closing alone must not settle
    // the outcome. A failed load refills the credits without showing a video.
    const Case cases[] = {
        {AdOutcome::RewardedThenClosed, 12, {"OnAdLoaded", "OnAdRewarded", "OnAdClosed"}, 1},
        {AdOutcome::ClosedThenRewarded, 12, {"OnAdLoaded", "OnAdClosed", "OnAdRewarded"}, 1},
        {AdOutcome::ClosedOnly, 0, {"OnAdLoaded", "OnAdClosed"}, 1},
        {AdOutcome::Failed, 12, {"OnAdFailedToLoad"}, 0},
    };
    for (const Case& c : cases) {
        const std::string what(engine::AdOutcomeName(c.outcome));
        Register(c.outcome);
        Play();
        EXPECT_TRUE(IsOpen()) << what;
        // Past the 1 s load but within the 5 s video: a loaded advert has given nothing yet, while
        // a failed one has already closed the window and refilled.
        Seconds(1.2);
        EXPECT_EQ(IsOpen(), c.shows == 1) << what << ": the window stays behind the video";
        EXPECT_EQ(Credits(), c.shows == 1 ? 0 : c.credits) << what;
        // 7.2 s in all, beyond the 6 s that load and video take together.
        Seconds(6);
        EXPECT_FALSE(IsOpen()) << what;
        EXPECT_EQ(Credits(), c.credits) << what;
        EXPECT_EQ(callbacks, c.credits == 12 ? 1 : 0) << what << ": once per advert";
        EXPECT_EQ(AdvertLines(), c.lines) << what;
        EXPECT_EQ(adverts->ShowCount(), c.shows) << what;
        EXPECT_EQ(adverts->LastAdUnitId(), DefaultAdUnitId);
        EXPECT_FALSE(window->gameObject()->activeSelf());
        // The next window of the loop is a fresh registration.
        Gui()->RemoveAll(true);
        callbacks = 0;
        log.Clear();
    }
}

TEST_F(WindowAdvertisingTest, SilenceCountsAsFailedAtTheTimeOutAndALateAnswerChangesNothing) {
    Register(AdOutcome::Silence);
    Play();
    Seconds(9.5);
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(Credits(), 0);
    // The limit is 10 s, so the window is still waiting at 9.5 s and has given up at 10.5 s.
    Seconds(1);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(Credits(), 12);
    EXPECT_EQ(callbacks, 1);

    // An answer after the time-out shows no video and runs nothing again.
    window->OnAdLoaded();
    window->OnAdFailedToLoad("late");
    EXPECT_EQ(adverts->ShowCount(), 0);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(WindowAdvertisingTest, ASecondLoadWhileOneIsUnderWayIsIgnored) {
    Register(AdOutcome::RewardedThenClosed);
    Play();
    Seconds(1);
    EXPECT_EQ(Shown(), "Loading..");
    // Adding 100 makes this callback stand out in the final count if it were ever stored or run. A
    // restarted text would fall back to one dot.
    window->LoadAd([this] { callbacks += 100; });
    EXPECT_EQ(Shown(), "Loading..") << "no second text task";
    Seconds(8);
    EXPECT_EQ(adverts->LoadCount(), 1);
    EXPECT_EQ(adverts->ShowCount(), 1);
    EXPECT_EQ(callbacks, 1);

    // Once it has ended the next one goes ahead.
    Play();
    // Long enough for load and video, so the second advert has fully ended before the counts are
    // read.
    Seconds(8);
    EXPECT_EQ(adverts->LoadCount(), 2);
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(Credits(), 12);
}

TEST_F(WindowAdvertisingTest, TheLoadingTextStartsAtOneDotWithEveryLoad) {
    Register(AdOutcome::Silence);
    for (int round = 0; round < 2; ++round) {
        Play();
        EXPECT_EQ(Shown(), "Loading.");
        // The text goes through one, two, three and no dots, one step a second. Waiting slightly
        // more than a second puts each reading just after a step.
        for (const char* expected : {"Loading..", "Loading...", "Loading", "Loading."}) {
            Seconds(1.02);
            EXPECT_EQ(Shown(), expected);
        }
        // About four seconds have passed, well short of the time-out, so it is this closing that
        // ends the load. The next round's Play shows that the window is free for a new one.
        Gui()->CloseWindow(WindowType::Advertising);
        Seconds(1);
        EXPECT_EQ(Shown(), "Loading.") << "the dots stop with the window";
    }
    EXPECT_EQ(callbacks, 0) << "closing the window gives nothing";
}

TEST_F(WindowAdvertisingTest, TheAdUnitComesFromTheConfiguration) {
    // Written before Register, because the window already holds both values once it is registered,
    // ahead of any load.
    engine::Settings::SetString(AdSetting::AdUnitID, "ca-unit-7");
    engine::Settings::SetString(AdSetting::TestDeviceID, "device-3");
    Register(AdOutcome::Failed);
    EXPECT_EQ(window->adUnitId, "ca-unit-7");
    EXPECT_EQ(window->testDeviceId, "device-3");
    EXPECT_EQ(window->testAdUnitId, DefaultTestAdUnitId);
    Play();
    EXPECT_EQ(adverts->LastAdUnitId(), "ca-unit-7");
}

TEST_F(WindowAdvertisingTest, RunningTheLobbysCallbackTwiceLeavesTwelveCredits) {
    Register(AdOutcome::Failed);
    Play();
    Seconds(2);
    // The window still holds the callback after the advert has ended, so it can be run again by
    // hand. The credits stay at 12 while the counter goes to 2.
    window->callback();
    EXPECT_EQ(Credits(), 12);
    EXPECT_EQ(callbacks, 2);
}

// Both windows use the layout name Waiting under different types. Each must get its own object, or
// the loading dots would also appear in the waiting window.
TEST_F(WindowAdvertisingTest, ItIsASecondWindowBesideTheWaitingWindow) {
    Register(AdOutcome::Silence);
    auto* waiting = Gui()->RegistWindow<WindowBase>("Waiting", WindowType::Waiting, false);
    ASSERT_TRUE(waiting);
    EXPECT_NE(waiting->gameObject(), window->gameObject());
    Play();
    EXPECT_EQ(Shown(), "Loading.");
    EXPECT_NE(TextAt(waiting, {"Text"})->text, "Loading.") << "the waiting window's own text";
    EXPECT_FALSE(Gui()->GetOpenWindow(WindowType::Waiting));
    ExpectNoErrors();
}

}  // namespace
}  // namespace game
