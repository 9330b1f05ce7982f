/*
 * Checks the wrapper that puts a time limit on a games service callback: the wrapped callback
 * passes on one answer, either the service's or the time-out, and logs whatever comes after. The
 * fixture records the answers while the tests advance engine frames to points just before and
 * after the deadline. Times are counted from the construction of the fixture, so each test makes
 * its callback before it runs any frame.
 */
#include "engine/services/deadline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/time.h"
#include "engine/services/games_service.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

using Status = SavedGameStatus;

class DeadlineTest : public testing::EngineTest {
protected:
    // A callback with a deadline that records what it was given.
    GamesService::OpenCallback Recorded() {
        // The last two arguments are what the callback receives if time runs out. The lambda
        // writes into the fixture, so it must not run after the fixture is gone.
        return WithDeadline<GamesService::OpenCallback>(
            "An open",
            [this](Status status, SavedGameMetadata metadata) {
                answers.push_back(status);
                names.push_back(metadata.name);
            },
            Status::Timeout, SavedGameMetadata{});
    }
    // Runs frames of real time until `seconds` have passed since the callback was made.
    void RunFor(double seconds) {
        // Compares with the fixed start and not with the time of this call, so successive calls
        // name points on one time line. With the 30 s deadline, RunFor(29) followed by RunFor(35)
        // runs about 6 more seconds, not 35.
        while (Time::realtimeSinceStartup() - start < seconds)
            Tick();
    }

    double start = Time::realtimeSinceStartup();
    std::vector<Status> answers;
    std::vector<std::string> names;
};

TEST_F(DeadlineTest, AnAnswerInTimeIsPassedOnOnceAndTheDeadlineThenDoesNothing) {
    auto callback = Recorded();
    RunFor(ServiceDeadlineSeconds - 1);
    SavedGameMetadata metadata;
    metadata.name = "Slot";
    callback(Status::Success, metadata);
    // A second answer while the deadline has not even passed: it must be dropped and logged like a
    // late one.
    callback(Status::InternalError, metadata);
    RunFor(ServiceDeadlineSeconds + 5);
    EXPECT_EQ(answers, std::vector{Status::Success});
    EXPECT_EQ(names, std::vector<std::string>{"Slot"});
    EXPECT_FALSE(log.Contains("no answer"));
    EXPECT_TRUE(log.Contains("An open: the games service answered too late")) << "the second";
}

TEST_F(DeadlineTest, NoAnswerReportsTheTimeOutOnceAndALateAnswerIsIgnored) {
    auto callback = Recorded();
    // Real time: a paused game still gets its time-out.
    Time::SetTimeScale(0);
    RunFor(ServiceDeadlineSeconds - 0.1);
    // At 29.9 s nothing may have been reported yet; the next run goes on to 30.1 s, so the two
    // checks enclose the deadline.
    EXPECT_TRUE(answers.empty());
    RunFor(ServiceDeadlineSeconds + 0.1);
    EXPECT_EQ(answers, std::vector{Status::Timeout});
    EXPECT_TRUE(log.Contains("An open: no answer from the games service in 30 s"));
    // The time-out has used up the single answer, so even a success must not reach the recorder
    // now.
    callback(Status::Success, {});
    RunFor(2 * ServiceDeadlineSeconds);
    EXPECT_EQ(answers, std::vector{Status::Timeout});
    EXPECT_TRUE(log.Contains("An open: the games service answered too late"));
}

TEST_F(DeadlineTest, AnEmptyCallbackStaysEmptyAndSetsNoDeadline) {
    // Callers test a callback for emptiness before they use it, so wrapping nothing must not yield
    // something that looks callable.
    auto callback = WithDeadline<GamesService::SignInCallback>("A sign-in", nullptr, false);
    EXPECT_FALSE(callback);
    RunFor(ServiceDeadlineSeconds + 1);
    EXPECT_FALSE(log.Contains("no answer"));
}

}  // namespace
}  // namespace engine
