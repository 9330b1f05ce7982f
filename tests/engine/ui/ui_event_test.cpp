/*
 * Checks the listener list behind the user interface's events: the order of calls, removal by id,
 * changes made to the list while it is being run, and listeners that throw. The listeners write
 * into local variables, so the tests read the sequence of calls from there.
 */
#include "engine/ui/ui_event.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/runtime/log.h"

namespace engine {
namespace {

TEST(UiEventTest, ListenersRunInOrderAndCanBeRemoved) {
    UiEvent<int> event;
    std::vector<std::string> calls;
    const ListenerId first =
        event.AddListener([&](int v) { calls.push_back("a" + std::to_string(v)); });
    event.AddListener([&](int v) { calls.push_back("b" + std::to_string(v)); });
    // Id 0 is kept for "nothing added", so a real listener never gets it.
    EXPECT_NE(first, 0u);
    EXPECT_EQ(event.AddListener({}), 0u) << "an empty listener is not added";

    event.Invoke(1);
    EXPECT_TRUE(event.RemoveListener(first));
    EXPECT_FALSE(event.RemoveListener(first)) << "removed once only";
    event.Invoke(2);
    event.RemoveAllListeners();
    event.Invoke(3);

    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));
    EXPECT_EQ(event.listenerCount(), 0u);
}

TEST(UiEventTest, ChangesDuringAnInvokeFollowTheListAsItWasWhenItBegan) {
    UiEvent<> event;
    std::vector<std::string> calls;
    // Captured by reference, because the id is known only after the first listener has been added.
    ListenerId second = 0;
    event.AddListener([&] {
        calls.push_back("first");
        event.RemoveListener(second);
        event.AddListener([&] { calls.push_back("added"); });
    });
    second = event.AddListener([&] { calls.push_back("second"); });

    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}))
        << "a listener removed meanwhile is skipped, one added meanwhile waits";
    calls.clear();
    // The first listener adds another "added" in this round too; it waits again, so only the one
    // from the round before runs.
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(UiEventTest, AFailingListenerIsReportedAndTheOthersStillRun) {
    LogCapture log;
    UiEvent<> event;
    int later = 0;
    // The exception must not leave Invoke; its text ends up in the log message.
    event.AddListener([] { throw std::runtime_error("boom"); });
    event.AddListener([&] { ++later; });

    event.Invoke();

    EXPECT_EQ(later, 1);
    EXPECT_TRUE(log.Contains("A UI event listener failed: boom"));
}

}  // namespace
}  // namespace engine
