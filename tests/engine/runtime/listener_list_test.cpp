/*
 * Checks that a listener list calls its listeners in the order they were added, removes them by id
 * or equality, and keeps going when one throws, is removed or destroys the list. Calls are
 * recorded outside the list, so they can be read after it is gone.
 */
#include "engine/runtime/listener_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

// A listener that compares equal by name, as a handler of a member function does.
struct Named {
    std::string name;
    std::vector<std::string>* calls;
    explicit operator bool() const { return !name.empty(); }
    void operator()(int n) const { calls->push_back(name + std::to_string(n)); }
    bool operator==(const Named& other) const { return name == other.name; }
};

TEST(ListenerListTest, RemovalByIdOrByAnEqualListener) {
    std::vector<std::string> calls;
    ListenerList<Named> list("A test listener");
    const ListenerId a = list.Add({"a", &calls});
    list.Add({"b", &calls});
    list.Add({"a", &calls});
    EXPECT_EQ(list.Add({"", &calls}), 0u) << "an empty listener is not added";
    EXPECT_NE(a, 0u);
    list.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a1"}));

    calls.clear();
    // The equal listener added third goes, so the id of the first still names a live entry and the
    // next Remove(a) succeeds once.
    EXPECT_TRUE(list.Remove(Named{"a", &calls})) << "the most recently added equal one goes";
    EXPECT_TRUE(list.Remove(a));
    EXPECT_FALSE(list.Remove(a));
    EXPECT_FALSE(list.Remove(Named{"c", &calls}));
    list.Invoke(2);
    EXPECT_EQ(calls, std::vector<std::string>{"b2"});
    list.Clear();
    EXPECT_EQ(list.Count(), 0u);
}

TEST(ListenerListTest, RemovedDuringAnInvokeAsTheKindSays) {
    std::vector<std::string> calls;
    ListenerList<std::function<void()>, RemovalDuringInvoke::Skips> skips("A test listener");
    ListenerList<std::function<void()>, RemovalDuringInvoke::StillHears> hears("A test listener");
    ListenerId second = 0;
    // Removes the next listener before its turn: with Skips it is not called, with StillHears it
    // is still called in this Invoke().
    skips.Add([&] { skips.Remove(second); });
    second = skips.Add([&] { calls.push_back("skips"); });
    ListenerId other = 0;
    hears.Add([&] {
        hears.Remove(other);
        hears.Add([&] { calls.push_back("added"); });
    });
    other = hears.Add([&] { calls.push_back("hears"); });
    skips.Invoke();
    hears.Invoke();
    EXPECT_EQ(calls, std::vector<std::string>{"hears"}) << "one added meanwhile waits";
}

TEST(ListenerListTest, AFailingListenerIsLoggedAndTheOthersRun) {
    LogCapture log;
    int later = 0;
    // Held by pointer so that the third listener can destroy the list from inside Invoke(); the
    // fourth still runs, which makes later 2.
    auto list = std::make_unique<ListenerList<std::function<void()>>>("A test listener");
    list->Add([] { throw std::runtime_error("boom"); });
    list->Add([] { throw 7; });
    list->Add([&] {
        ++later;
        list.reset();  // the owner may go while the list runs
    });
    list->Add([&] { ++later; });
    list->Invoke();
    EXPECT_EQ(later, 2);
    EXPECT_EQ(log.Count(LogLevel::Error, "A test listener failed: boom"), 1u);
    // A thrown int has no text to append. The count of 1 also needs whole messages compared, as
    // the boom line begins with the same words.
    EXPECT_EQ(log.Count(LogLevel::Error, "A test listener failed"), 1u);
}

}  // namespace
}  // namespace engine
