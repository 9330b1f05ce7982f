/*
 * Runs coroutine tasks on a host component and checks when each step runs, how long a wait lasts
 * and what ends a task. StartTask runs a task up to its first wait, Tick then advances the engine
 * by frames of 0.04 s, and the test reads what the task wrote through references. Delayed calls by
 * name are checked against the same clock.
 */
#include "engine/scene/task.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

class Host : public Component {};

class TaskTest : public testing::EngineTest {
protected:
    Host* NewHost(const char* name = "host") {
        return SceneObject::Create(name)->AddComponent<Host>();
    }
    std::vector<std::string> steps;
    // A destructor's body runs before the members are destroyed, so the engine is ended while
    // steps, which tasks may still refer to, exists.
    ~TaskTest() override { EndEngine(); }
};

TEST_F(TaskTest, FirstStepRunsInsideTheStartCall) {
    // The vector comes in as a parameter, not as a capture: a coroutine keeps its parameters in
    // its own frame, while captures stay in the lambda object, which would have to outlive the
    // task.
    auto task = [](std::vector<std::string>& s) -> Task {
        s.push_back("first");
        co_await NextFrame{};
        s.push_back("second");
    };
    TaskHandle handle = NewHost()->StartTask(task(steps));
    EXPECT_EQ(steps, std::vector<std::string>{"first"});
    EXPECT_TRUE(handle.IsRunning());
    Tick();
    EXPECT_EQ(steps, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(TaskTest, GameTimeWaitsFollowTheTimeScaleAndRealTimeWaitsDoNot) {
    bool game = false, real = false;
    auto waitGame = [](bool& done) -> Task {
        co_await WaitForSeconds{0.2f};
        done = true;
    };
    auto waitReal = [](bool& done) -> Task {
        co_await WaitForSecondsRealtime{0.2f};
        done = true;
    };
    Host* host = NewHost();
    // At half speed a frame of 0.04 s adds 0.02 s of game time, so a wait of 0.2 s takes 5 frames
    // in real time and 10 in game time.
    Time::SetTimeScale(0.5f);
    host->StartTask(waitGame(game));
    host->StartTask(waitReal(real));
    Tick(4);  // 0.16 s real, 0.08 s game
    EXPECT_FALSE(game);
    EXPECT_FALSE(real);
    Tick(1);  // 0.20 s real
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
    Tick(4);  // 0.18 s game
    EXPECT_FALSE(game);
    Tick(1);  // 0.20 s game
    EXPECT_TRUE(game);
}

TEST_F(TaskTest, ConditionsAreCheckedAtOnceThenOncePerFrame) {
    int checks = 0;
    bool flag = true;
    bool passed = false;
    // Captures are fine here because the lambda object stays in the test body until both tasks
    // have run to their end.
    auto task = [&]() -> Task {
        co_await WaitUntil{[&] {
            ++checks;
            return flag;
        }};
        passed = true;
    };
    NewHost()->StartTask(task());
    EXPECT_TRUE(passed) << "a condition that already holds does not wait";
    EXPECT_EQ(checks, 1);

    flag = false;
    passed = false;
    checks = 0;
    NewHost("b")->StartTask(task());
    EXPECT_EQ(checks, 1);
    // The check inside the start call counts as the first: 1 at the start, 4 after three frames,
    // and 5 once a frame finds the flag set.
    Tick(3);
    EXPECT_EQ(checks, 4);
    flag = true;
    Tick();
    EXPECT_TRUE(passed);
    EXPECT_EQ(checks, 5);
}

TEST_F(TaskTest, NestedTasksResumeTheirParent) {
    auto child = [](std::vector<std::string>& s) -> Task {
        s.push_back("child start");
        co_await NextFrame{};
        s.push_back("child end");
    };
    auto instant = [](std::vector<std::string>& s) -> Task {
        s.push_back("instant");
        co_return;
    };
    auto parent = [&](std::vector<std::string>& s) -> Task {
        s.push_back("parent start");
        // This one ends without waiting, so the parent goes on within the same StartTask call. The
        // child below waits for a frame and holds the parent up with it.
        co_await instant(s);
        s.push_back("after instant");
        co_await child(s);
        s.push_back("parent end");
    };
    NewHost()->StartTask(parent(steps));
    EXPECT_EQ(steps, (std::vector<std::string>{"parent start", "instant", "after instant",
                                               "child start"}));
    // A single frame finishes both: the child resumes and ends, and its end resumes the parent,
    // which takes steps from 4 entries to 6.
    Tick();
    EXPECT_EQ(steps.back(), "parent end");
    EXPECT_EQ(steps.size(), 6u);
}

TEST_F(TaskTest, TasksStopWithTheirHostButNotWhenItIsDisabled) {
    // Has no end of its own, so the count tells how long the task lived: 1 from the start call and
    // 1 for each frame after it.
    auto counter = [](int& n) -> Task {
        for (;;) {
            ++n;
            co_await NextFrame{};
        }
    };
    int disabled = 0, deactivated = 0, destroyed = 0, stopped = 0;
    Host* a = NewHost("a");
    Host* b = NewHost("b");
    Host* c = NewHost("c");
    Host* d = NewHost("d");
    a->StartTask(counter(disabled));
    b->StartTask(counter(deactivated));
    c->StartTask(counter(destroyed));
    TaskHandle handle = d->StartTask(counter(stopped));
    a->SetEnabled(false);
    b->gameObject()->SetActive(false);
    Destroy(c->gameObject());
    handle.Stop();
    // The disabled host's task runs in all three frames and reaches 1 + 3 = 4. The deactivated and
    // the stopped one stay at the 1 of their start call.
    Tick(3);
    EXPECT_EQ(disabled, 4);
    EXPECT_EQ(deactivated, 1);
    EXPECT_EQ(destroyed, 2) << "a deferred destroy lets the frame's step run";
    EXPECT_EQ(stopped, 1);
    b->gameObject()->SetActive(true);
    Tick();
    EXPECT_EQ(deactivated, 1) << "reactivation does not restart a stopped task";
}

TEST_F(TaskTest, ATaskThatDeactivatesItsHostEndsAfterThatStep) {
    Host* host = NewHost();
    auto task = [](Host* h, std::vector<std::string>& s) -> Task {
        s.push_back("one");
        // A coroutine cannot be broken off in the middle of a step, so "two" is still written; the
        // task is just not resumed after its next wait.
        h->gameObject()->SetActive(false);
        s.push_back("two");
        co_await NextFrame{};
        s.push_back("never");
    };
    host->StartTask(task(host, steps));
    Tick(2);
    EXPECT_EQ(steps, (std::vector<std::string>{"one", "two"}));
}

TEST_F(TaskTest, StartingOnAnInactiveObjectIsRefused) {
    Host* host = NewHost();
    host->gameObject()->SetActive(false);
    auto task = [](std::vector<std::string>& s) -> Task {
        s.push_back("ran");
        co_return;
    };
    // Not even the first step may run, although it normally does so inside this call. The caller
    // still gets a handle, one that is not running.
    EXPECT_FALSE(host->StartTask(task(steps)).IsRunning());
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(TaskTest, AFailingTaskIsLoggedAndStopped) {
    auto task = []() -> Task {
        co_await NextFrame{};
        // Thrown while a frame resumes the task, long after StartTask has returned, so the engine
        // has to catch it; otherwise it would come out of Tick.
        throw std::runtime_error("boom");
    };
    TaskHandle handle = NewHost()->StartTask(task());
    Tick(2);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(log.Contains("boom"));
}

TEST_F(TaskTest, DelayedCallsFireAndCancelByName) {
    Host* host = NewHost();
    std::vector<std::string> calls;
    host->Invoke("once", 0.1f, [&] { calls.push_back("once"); });
    host->Invoke("cancelled", 0.1f, [&] { calls.push_back("cancelled"); });
    host->InvokeRepeating("tick", 0.0f, 0.08f, [&] { calls.push_back("tick"); });
    EXPECT_TRUE(host->IsInvoking("cancelled"));
    host->CancelInvoke("cancelled");
    EXPECT_FALSE(host->IsInvoking("cancelled"));
    // Frames fall at 0.04, 0.08, 0.12 and 0.16 s. The repeating call is due at 0, 0.08 and 0.16 s
    // and the single one at 0.1 s, so that one fires in the third frame, before the last tick.
    Tick(4);  // 0.16 s
    EXPECT_EQ(calls, (std::vector<std::string>{"tick", "tick", "once", "tick"}));
    // Without a name this cancels what is left, here the repeating call, which would otherwise
    // fire again during the next four frames.
    host->CancelInvoke();
    Tick(4);
    EXPECT_EQ(calls.size(), 4u);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(TaskTest, ConditionsMayCaptureByValue) {
    int checks = 0;
    bool passed = false;
    auto task = [](int& n, bool& ok) -> Task {
        auto counter = std::make_shared<int>(0);
        const std::string text(100, 'x');
        // The condition owns a shared pointer and a string, and both must stay intact while the
        // task is suspended. It holds from the fourth check on: one at the start and one in each
        // of three frames, so the last two of the five frames add no checks.
        co_await WaitUntil{[counter, text, &n] {
            ++n;
            return ++*counter > 3 && text.size() == 100;
        }};
        ok = true;
    };
    NewHost()->StartTask(task(checks, passed));
    Tick(5);
    EXPECT_TRUE(passed);
    EXPECT_EQ(checks, 4);
}

}  // namespace
}  // namespace engine
