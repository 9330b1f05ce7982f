/*
 * Checks the player that runs a queue of animation frames and timed events on a scene object. Add
 * operations queue the work, Play closes the group queued so far and starts or extends the run,
 * and Tick drives the steps. A step uses up the start delay, passes the rest of its time to the
 * frames, calls onAnimFrame and then fires the events that are due. Recording tracks, marks and
 * onAnimEnd write into one shared log, so a single comparison shows both what ran and in which
 * order. Take empties that log, so its place between the ticks matters.
 */
#include "game/ui/animation/go_animation.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/assets/type_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "game/flow/process.h"
#include "support/engine_fixture.h"
#include "support/math_expect.h"

namespace {

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;
using engine::testing::ExpectNear;
using engine::testing::ExpectSameRotation;
using game::AnimationFrame;
using game::AnimTrack;
using game::EaseType;
using game::GOAnimation;
using Log = std::vector<std::string>;

// Writes what its frame does into a log, with the elapsed time to 4 places.
class Recorder final : public AnimTrack {
public:
    // The log is borrowed and must outlive the track; in these tests it belongs to the fixture.
    Recorder(AnimationFrame* frame, std::string name, Log* log)
        : AnimTrack(frame, EaseType::Linear), name_(std::move(name)), log_(log) {}
    void Begin() override { log_->push_back("Begin " + name_); }
    void Apply(float elapsed) override {
        char text[32];
        // Four places hide float rounding but still tell 0.0195 from 0.0200, which the short-delay
        // test needs.
        std::snprintf(text, sizeof text, "%.4f", static_cast<double>(elapsed));
        log_->push_back("Apply " + name_ + " " + text);
    }
    void End() override { log_->push_back("End " + name_); }
    void Stop() override { log_->push_back("Stop " + name_); }

private:
    std::string name_;
    Log* log_;
};

class GOAnimationTest : public engine::testing::EngineTest {
protected:
    GOAnimationTest() {
        object = SceneObject::Create("Player");
        player = object->AddComponent<GOAnimation>();
        // The end goes into the same log as frames and events so that its order shows. It is also
        // counted apart, because Take throws the log lines away.
        player->onAnimEnd = [this](GOAnimation* p) {
            EXPECT_EQ(p, player);
            ++ends;
            trace.push_back("onAnimEnd");
        };
    }

    void AddRecorded(const std::string& name, float duration) {
        auto frame = std::make_unique<AnimationFrame>(object, duration);
        // The track keeps a raw pointer to its frame. Moving the unique_ptr into the player does
        // not move the frame itself, so the pointer stays good.
        frame->tracks.push_back(std::make_unique<Recorder>(frame.get(), name, &trace));
        player->AddAnimationFrame(std::move(frame));
    }
    void AddMark(float time, const std::string& msg) {
        player->AddCallbackEvent(
            time,
            [this](GOAnimation* p, const std::string& text) {
                EXPECT_EQ(p, player);
                trace.push_back("Event " + text);
            },
            msg);
    }
    // The trace since the last call.
    Log Take() {
        Log out;
        out.swap(trace);
        return out;
    }
    // Sets how long the following ticks are. Tests that do not call it run with the fixture's 0.04
    // s.
    void Step(float seconds) { engine().SetFrameStep(seconds); }

    SceneObject* object = nullptr;
    GOAnimation* player = nullptr;
    Log trace;
    int ends = 0;
};

// ---- frames and steps ----

TEST_F(GOAnimationTest, FramesBeginAndEndWithinOneStepAndTheLastIsAppliedWithTheRest) {
    Step(0.25f);
    AddRecorded("A", 0.1f);
    AddRecorded("B", 0.1f);
    AddRecorded("C", 0.1f);
    player->Play(0);
    EXPECT_EQ(Take(), (Log{"Begin A"}));
    Tick();
    // The step's 0.25 s is spent down the queue: 0.1 on A, 0.1 on B and the remaining 0.05 on C. A
    // and B get no Apply, so a track must be able to reach its target through End alone.
    EXPECT_EQ(Take(), (Log{"End A", "Begin B", "End B", "Begin C", "Apply C 0.0500"}));
}

TEST_F(GOAnimationTest, ElapsedLandingOnTheDurationAppliesItFullAndEndsWithTheNextTimedStep) {
    Step(0.04f);
    AddRecorded("A", 0.08f);
    AddRecorded("B", 1.0f);
    player->Play(0);
    Tick(2);
    // Two steps land exactly on 0.08. A frame ends when time goes beyond its duration, not when it
    // meets it, so A is applied in full and stays at the head.
    EXPECT_EQ(Take(), (Log{"Begin A", "Apply A 0.0400", "Apply A 0.0800"}));
    engine::Time::SetTimeScale(0);
    Tick();
    EXPECT_EQ(Take(), (Log{"Apply A 0.0800"}));  // a step that adds no time
    engine::Time::SetTimeScale(1);
    Tick();
    // Nothing of A's time was left over, so B receives the whole step of 0.04.
    EXPECT_EQ(Take(), (Log{"End A", "Begin B", "Apply B 0.0400"}));
}

TEST_F(GOAnimationTest, PlayWithoutDelayBeginsTheHeadAtOnceAndTheStepAppliesIt) {
    Step(0.04f);
    AddRecorded("A", 1.0f);
    player->Play(0);
    // Begin runs inside Play, so the start values are those the object has at the call and not
    // those at the next tick.
    EXPECT_EQ(Take(), (Log{"Begin A"}));
    EXPECT_TRUE(player->isPlaying);
    EXPECT_EQ(player->groupLevel, 1);
    Tick();
    EXPECT_EQ(Take(), (Log{"Apply A 0.0400"}));
}

TEST_F(GOAnimationTest, StartDelayHoldsEverythingAndCarriesItsRestIntoTheFirstFrame) {
    Step(0.2f);
    int frameCalls = 0;
    player->onAnimFrame = [&](GOAnimation*) { ++frameCalls; };
    AddRecorded("A", 1.0f);
    AddMark(0.15f, "soon");
    player->Play(0.5f);
    Tick(2);
    EXPECT_EQ(Take(), Log{});
    EXPECT_EQ(frameCalls, 0);
    EXPECT_FLOAT_EQ(player->events.front()->time, 0.15f);
    Tick();
    // Two steps use 0.4 of the 0.5 s delay. The third pays the last 0.1 and has 0.1 left, which
    // goes both to A and to the event's countdown: 0.15 - 0.1 = 0.05.
    EXPECT_EQ(Take(), (Log{"Begin A", "Apply A 0.1000"}));
    EXPECT_EQ(frameCalls, 1);
    EXPECT_NEAR(player->events.front()->time, 0.05f, 1e-5f);
}

TEST_F(GOAnimationTest, DelayBelowAThousandthBeginsInPlayAndIsNotBegunAgain) {
    Step(0.02f);
    AddRecorded("A", 1.0f);
    AddMark(1.0f, "late");
    // So short a delay does not hold back Begin, but it is still paid in the first step: 0.02 -
    // 0.0005 = 0.0195 reaches the frame and the event.
    player->Play(0.0005f);
    EXPECT_EQ(Take(), (Log{"Begin A"}));
    Tick();
    EXPECT_EQ(Take(), (Log{"Apply A 0.0195"}));
    EXPECT_NEAR(player->events.front()->time, 1.0f - 0.0195f, 1e-6f);
}

TEST_F(GOAnimationTest, ZeroDurationFrameTakesTheEndEvenWhenNoTimePasses) {
    // With scale 1 time moves past the zero duration and the frame ends; with scale 0 no time
    // passes, and Apply itself has to give the end values.
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        object->transform()->SetPosition({0, 0, 0});
        engine::Time::SetTimeScale(scale);
        player->AddPosAndRot({4, 0, 2}, {0, 90, 0}, 0, EaseType::SmoothStart);
        player->AddScale({2, 2, 2}, 1.0f, EaseType::Linear);
        player->Play(0);
        Tick();
        ExpectNear(object->transform()->position(), {4, 0, 2});
        ExpectSameRotation(object->transform()->rotation(), Quaternion::Euler(0, 90, 0));
        player->Clear();
        // The angles given to AddPosAndRot are added to those at Begin. Without this reset the
        // second round would turn to 180 degrees instead of 90.
        object->transform()->SetRotation(Quaternion::identity());
    }
}

TEST_F(GOAnimationTest, NegativeDelaysAndDurationsGiveNoTimeBack) {
    Step(0.04f);
    AddRecorded("A", -1.0f);
    AddRecorded("B", 1.0f);
    AddMark(0.1f, "soon");
    player->Play(-5.0f);
    EXPECT_EQ(player->delay, 0.0f);
    Tick();
    // A's duration of -1 counts as 0, so B gets exactly the step's 0.04. Taking the negative value
    // at its word would hand B an extra second.
    EXPECT_EQ(Take(), (Log{"Begin A", "End A", "Begin B", "Apply B 0.0400"}));
    AddRecorded("C", 1.0f);
    player->Play(-5.0f);  // appends as if without delay
    EXPECT_NEAR(player->events.front()->time, 0.06f, 1e-6f);
    // These are B and C. A negative delay puts no empty frame between them, where a positive one
    // would.
    ASSERT_EQ(player->frames.size(), 2u);
}

// ---- groups ----

TEST_F(GOAnimationTest, PlayWhileRunningPutsTheDelayBetweenTheGroupsAndShiftsTheGroupsEvents) {
    Step(0.1f);
    AddRecorded("A", 1.0f);
    player->Play(0);
    Tick(4);
    AddRecorded("B", 1.0f);
    AddMark(0.5f, "half of B");
    // B and the mark still belong to group 1, since a group is closed by the Play that follows its
    // additions.
    EXPECT_EQ(player->groupLevel, 1);
    player->Play(0.2f);
    EXPECT_EQ(player->groupLevel, 2);
    ASSERT_EQ(player->frames.size(), 3u);
    // The delay between groups is a frame without tracks. It carries the number of the group it
    // leads into, not of the one before it.
    EXPECT_TRUE(player->frames[1]->tracks.empty());
    EXPECT_FLOAT_EQ(player->frames[1]->duration, 0.2f);
    EXPECT_EQ(player->frames[1]->groupLevel, 1);
    // The event's time is counted from its group's start, so Play adds what lies ahead of that:
    // 0.6 s left of A, the 0.2 s delay and its own 0.5 make 1.3.
    EXPECT_NEAR(player->events.front()->time, 1.3f, 1e-5f);
}

TEST_F(GOAnimationTest, AppendedGroupsEventFiresItsTimeAfterItsFirstFrameBegins) {
    // Eighths of a second are exact in binary, so adding up the steps gives no rounding error and
    // the event falls in one definite step.
    Step(0.125f);
    AddRecorded("A", 1.0f);
    player->Play(0);
    Tick(4);  // A has run 0.5 s
    AddRecorded("B", 1.0f);
    AddMark(0.5f, "half of B");
    player->Play(0.25f);
    EXPECT_FLOAT_EQ(player->events.front()->time, 1.25f);
    Take();
    Log last;
    // The event is due after 1.25 s, which is ten steps. The limit of twelve lets a missing event
    // fail the comparison below instead of looping for good.
    for (int i = 0; i < 12; ++i) {
        Tick();
        last = Take();
        if (!last.empty() && last.back() == "Event half of B") break;
    }
    EXPECT_EQ(last, (Log{"Apply B 0.5000", "Event half of B"}));
}

TEST_F(GOAnimationTest, PlayWithOnlyEventsLeftPutsAnEmptyFrameAtTheHead) {
    Step(0.04f);
    AddMark(1.0f, "keeps it running");
    player->Play(0);
    Tick();
    AddRecorded("A", 1.0f);
    player->Play(0);
    // With no frame left to follow, Play puts an empty frame of no length in front of A. A
    // therefore does not begin inside Play; the next step passes the empty frame without losing
    // time and gives A the full 0.04.
    ASSERT_EQ(player->frames.size(), 2u);
    EXPECT_TRUE(player->frames[0]->tracks.empty());
    EXPECT_EQ(player->frames[0]->duration, 0.0f);
    EXPECT_EQ(Take(), Log{});
    Tick();
    EXPECT_EQ(Take(), (Log{"Begin A", "Apply A 0.0400"}));
}

// A frame added while the player runs, without a Play, begins when it reaches the head; a later
// delay frame put in front of it does not begin it again.
TEST_F(GOAnimationTest, EveryFrameBeginsOnceEvenWhenAddedWithoutPlay) {
    Step(0.1f);
    AddMark(1.0f, "keeps it running");
    player->Play(0);
    Tick();
    AddRecorded("A", 1.0f);
    Tick();
    EXPECT_EQ(Take(), (Log{"Begin A", "Apply A 0.1000"}));
    player->Play(0.2f);
    ASSERT_EQ(player->frames.size(), 2u);
    EXPECT_TRUE(player->frames[0]->tracks.empty());
    Tick(3);
    // The 0.1 s already run at the head counts towards the new delay frame. Together with three
    // more steps that makes 0.4 s: 0.2 for the delay and 0.2 for A, which counts from zero again.
    // No second Begin appears, so A keeps its first start values.
    EXPECT_EQ(Take(), (Log{"Apply A 0.1000", "Apply A 0.2000"}));
}

TEST_F(GOAnimationTest, PlayOnAnIdlePlayerWithNothingQueuedOnlyCountsTheGroup) {
    Tick();  // a new player finds nothing and switches off
    EXPECT_FALSE(player->enabled());
    player->Play(0);
    // The group number goes up even with nothing to run, so whatever is added next lands in group
    // 1.
    EXPECT_EQ(player->groupLevel, 1);
    EXPECT_FALSE(player->enabled());
    EXPECT_FALSE(player->isPlaying);
    // Switched on with nothing queued: the next step resets the group, without onAnimEnd.
    player->SetEnabled(true);
    Tick();
    EXPECT_EQ(player->groupLevel, 0);
    EXPECT_FALSE(player->enabled());
    EXPECT_EQ(ends, 0);
}

// ---- events ----

TEST_F(GOAnimationTest, EventsDueInOneStepFireGroupByGroupThenByTimeThenInAddOrder) {
    Step(0.5f);
    AddMark(0.3f, "g0 late");
    AddMark(0.1f, "g0 first");
    AddMark(0.1f, "g0 second");
    player->Play(0);
    AddMark(0.05f, "g1 late");
    AddMark(0, "g1 early");
    player->Play(0);
    Tick();
    // All five are due in this one step. The group comes before the time, so "g1 early" at 0 waits
    // behind "g0 late" at 0.3; equal times keep the order in which they were added.
    EXPECT_EQ(Take(), (Log{"Event g0 first", "Event g0 second", "Event g0 late", "Event g1 early",
                           "Event g1 late"}));
}

TEST_F(GOAnimationTest, EventsAtOneTwoAndThreeSecondsFireInTheirSteps) {
    Step(0.5f);
    AddMark(2, "2");
    AddMark(1, "1");
    AddMark(3, "3");
    player->Play(0);
    std::vector<int> fired;
    for (int step = 1; step <= 7; ++step) {
        Tick();
        // The prefix test skips other log lines, such as the onAnimEnd of the seventh step.
        for (const std::string& line : Take())
            if (line.rfind("Event", 0) == 0) fired.push_back(step);
    }
    // An event fires when its countdown reaches zero and need not go below it: 1 s is used up by
    // exactly two steps of 0.5.
    EXPECT_EQ(fired, (std::vector<int>{2, 4, 6}));
}

TEST_F(GOAnimationTest, EventsAtZeroFireInTheFirstStepAfterTheDelayInAddOrder) {
    Step(0.1f);
    AddMark(0, "a");
    AddMark(0, "b");
    player->Play(0.15f);
    Tick();
    EXPECT_EQ(Take(), Log{});
    // The first step is swallowed whole by the delay. The second has 0.05 s left, enough to start
    // the run and fire both events.
    Tick();
    EXPECT_EQ(Take(), (Log{"Event a", "Event b"}));
}

TEST_F(GOAnimationTest, OnAnimFrameRunsEveryStepBeforeTheStepsEvents) {
    Step(0.1f);
    player->onAnimFrame = [this](GOAnimation* p) {
        EXPECT_EQ(p, player);
        trace.push_back("onAnimFrame");
    };
    AddRecorded("A", 0.1f);
    AddMark(0.2f, "after A");
    player->Play(0);
    // Drops the "Begin A" that Play has just logged, so the next comparison holds the step alone.
    Take();
    Tick();
    EXPECT_EQ(Take(), (Log{"Apply A 0.1000", "onAnimFrame"}));
    Tick();  // only the event is left
    // The order within a step is frames, onAnimFrame, events. onAnimFrame thus sees the object
    // already moved, and it runs even when no frame is left to apply.
    EXPECT_EQ(Take(), (Log{"End A", "onAnimFrame", "Event after A"}));
}

// The events of a step are those queued when its countdown starts.
TEST_F(GOAnimationTest, EventThatAddsItselfAgainAndPlaysCannotLoopWithinAStep) {
    int fired = 0;
    // Declared before it is assigned so that the lambda can refer to itself. It is captured by
    // reference and so has to live until the last tick.
    std::function<void(GOAnimation*, const std::string&)> again;
    again = [&](GOAnimation* p, const std::string& msg) {
        ++fired;
        // A time of 0 makes the new event due at once. If the running step took it in, the step
        // would not end; it waits for the next one, so the count equals the number of ticks.
        p->AddCallbackEvent(0, again, msg);
        p->Play(0);
    };
    player->AddCallbackEvent(0, again, "again");
    player->Play(0);
    for (int step = 1; step <= 3; ++step) {
        Tick();
        EXPECT_EQ(fired, step);
    }
    EXPECT_EQ(player->events.size(), 1u);
}

TEST_F(GOAnimationTest, EventThatClearsThePlayerDropsTheOthersOfItsStep) {
    Step(0.5f);
    // Both events are due in the first step, this one earlier. Clear empties the queue while the
    // step is working through it, so the step must not go on with events it had already picked
    // out. The second tick shows that nothing comes late.
    player->AddCallbackEvent(
        0.1f, [&](GOAnimation* p, const std::string&) { p->Clear(); }, "clear");
    AddMark(0.2f, "dropped");
    player->Play(0);
    Tick(2);
    EXPECT_EQ(Take(), Log{});
    EXPECT_EQ(ends, 0);
}

TEST_F(GOAnimationTest, EventThatDestroysThePlayerEndsItsStep) {
    // Destroy is called from inside the player's own step and takes the scene object with it, so
    // the step may not touch the player after the callback returns. From then on the test uses
    // just the Ref and the log, as object and player point to nothing.
    player->AddCallbackEvent(
        0, [&](GOAnimation* p, const std::string&) { p->Destroy(); }, "destroy");
    AddMark(0, "dropped");
    player->Play(0);
    const engine::Ref<SceneObject> kept(object);
    Tick();
    EXPECT_FALSE(kept);
    EXPECT_EQ(Take(), Log{});
}

// ---- the end ----

TEST_F(GOAnimationTest, OnAnimEndComesOnceInTheStepAfterTheLastFrameAndEvent) {
    Step(0.04f);
    AddRecorded("A", 0.1f);
    AddMark(0.1f, "last");
    player->Play(0);
    // The queue is empty after this, yet the player still counts as playing. It takes one more
    // step to find nothing left, switch off and call onAnimEnd.
    Tick(3);  // 0.12 s: A ends, the event fires
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(player->isPlaying);
    Tick();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player->isPlaying);
    EXPECT_FALSE(player->enabled());
    EXPECT_EQ(player->groupLevel, 0);
    Tick(5);
    EXPECT_EQ(ends, 1);
}

TEST_F(GOAnimationTest, ClearFinishAndDestroyStopWithoutOnAnimEnd) {
    struct Case {
        const char* name;
        void (GOAnimation::*stop)();
    };
    for (const Case& c : {Case{"Clear", &GOAnimation::Clear}, Case{"Finish", &GOAnimation::Finish},
                          Case{"Destroy", &GOAnimation::Destroy}}) {
        SCOPED_TRACE(c.name);
        // A fresh object for each case, because Destroy takes its object away.
        SceneObject* own = SceneObject::Create(c.name);
        auto* p = own->AddComponent<GOAnimation>();
        int called = 0;
        p->onAnimEnd = [&](GOAnimation*) { ++called; };
        p->AddScale({2, 2, 2}, 0.1f, EaseType::Linear);
        p->Play(0);
        // The stop comes at 0.04 s of a 0.1 s frame. The five ticks that follow would be enough to
        // reach the end if the player were still running.
        Tick();
        (p->*c.stop)();
        Tick(5);
        EXPECT_EQ(called, 0);
    }
}

TEST_F(GOAnimationTest, ClearLeavesTheObjectWhereTheLastStepPutItAndDropsTheEvents) {
    Step(0.25f);
    player->AddPosition({4, 0, 0}, 1.0f, EaseType::Linear);
    AddRecorded("B", 1.0f);
    AddMark(0.5f, "dropped");
    player->Play(0);
    Tick();
    player->Clear();
    // A quarter of the second has run, so the object stands at 1 of 4 and Clear does not move it
    // on.
    ExpectNear(object->transform()->position(), {1, 0, 0});
    // B had not begun, yet it is told to stop: Clear calls Stop on waiting frames too, so Stop
    // must not rely on an earlier Begin.
    EXPECT_EQ(Take(), (Log{"Stop B"}));
    EXPECT_TRUE(player->frames.empty());
    EXPECT_TRUE(player->events.empty());
    EXPECT_FALSE(player->enabled());
    Tick(8);
    EXPECT_EQ(Take(), Log{});
}

TEST_F(GOAnimationTest, FinishSetsOnlyTheLastFramesValuesAndKeepsTheEventsForALaterPlay) {
    Step(0.25f);
    player->AddPosition({4, 0, 0}, 1.0f, EaseType::Linear);
    player->AddRotation(Quaternion::Euler(0, 90, 0), 1.0f, EaseType::Linear);
    AddMark(1.0f, "later");
    player->Play(0);
    Tick();
    player->Finish();
    ExpectNear(object->transform()->position(), {1, 0, 0});  // only earlier frames move it
    // The rotation frame was still waiting, but it is the last one and so gets its End. The
    // position frame ahead of it is dropped at a quarter of its way.
    ExpectSameRotation(object->transform()->rotation(), Quaternion::Euler(0, 90, 0));
    EXPECT_FALSE(player->isPlaying);
    EXPECT_FALSE(player->enabled());
    ASSERT_EQ(player->events.size(), 1u);
    // One step has been counted off the event. The switched-off player leaves it at 0.75 during
    // the next four ticks, and after the new Play it takes three steps of 0.25 to fire.
    EXPECT_FLOAT_EQ(player->events.front()->time, 0.75f);
    Tick(4);
    EXPECT_EQ(Take(), Log{});
    player->Play(0);
    Tick(2);
    EXPECT_EQ(Take(), Log{});
    Tick();
    EXPECT_EQ(Take(), (Log{"Event later"}));
    Tick();
    EXPECT_EQ(ends, 1);
}

TEST_F(GOAnimationTest, LastPathPositionIsTheLastQueuedPositionTargetElseTheObjectsPosition) {
    object->transform()->SetPosition({9, 8, 7});
    EXPECT_EQ(player->GetLastPathPosition(), (Vector3{9, 8, 7}));
    player->AddRotAndScl(Quaternion::Euler(0, 90, 0), {2, 2, 2}, 1, EaseType::Linear);
    player->AddScale({3, 3, 3}, 1, EaseType::Linear);
    EXPECT_EQ(player->GetLastPathPosition(), (Vector3{9, 8, 7}));
    player->Clear();
    player->AddPosition({1, 0, 0}, 1, EaseType::Linear);
    player->AddScale({2, 2, 2}, 1, EaseType::Linear);
    player->AddPosAndRot({2, 0, 0}, {5, 5, 5}, Quaternion::Euler(0, 45, 0), 1, EaseType::Linear);
    player->AddScale({3, 3, 3}, 1, EaseType::Linear);
    // The search runs from the back of the queue and passes over frames without a position. For
    // the curved frame it gives the target (2, 0, 0), not the control point (5, 5, 5).
    EXPECT_EQ(player->GetLastPathPosition(), (Vector3{2, 0, 0}));
}

// ---- the add operations ----

TEST_F(GOAnimationTest, EachAddOperationMakesOneFrameWithItsTracksInOrder) {
    using Kinds = std::vector<std::string>;
    auto kinds = [](const AnimationFrame& frame) {
        Kinds out;
        for (const auto& track : frame.tracks) {
            // Straight and curved positions share one class, so the flag has to tell them apart. A
            // track of some other type adds no word, which makes the list too short and the
            // comparison fail.
            if (auto* p = dynamic_cast<game::PositionTrack*>(track.get()))
                out.push_back(p->useBezier ? "bezier" : "position");
            else if (dynamic_cast<game::RotationTrack*>(track.get()))
                out.push_back("rotation");
            else if (dynamic_cast<game::EulerRotationTrack*>(track.get()))
                out.push_back("euler");
            else if (dynamic_cast<game::ScaleTrack*>(track.get()))
                out.push_back("scale");
        }
        return out;
    };
    const Vector3 v{1, 2, 3};
    const Quaternion q = Quaternion::Euler(0, 30, 0);
    const auto e = EaseType::SmoothEnd;
    player->AddPosition(v, 1, e);
    player->AddPosition(v, v, 1, e);
    player->AddRotation(q, 1, e);
    player->AddScale(v, 1, e);
    // The overloads differ just in the number and type of their arguments: a vector as rotation
    // gives an Euler offset, a quaternion gives a fixed target, and one more vector after the
    // position makes the path a curve.
    player->AddPosAndRot(v, v, 1, e);
    player->AddPosAndRot(v, q, 1, e);
    player->AddPosAndRot(v, v, v, 1, e);
    player->AddPosAndRot(v, v, q, 1, e);
    player->AddRotAndScl(q, v, 1, e);
    player->AddTransform(v, v, v, 1, e);
    player->AddTransform(v, q, v, 1, e);
    player->AddTransform(v, v, v, v, 1, e);
    player->AddTransform(v, v, q, v, 0.5f, e);
    const std::vector<Kinds> expected = {
        {"position"},
        {"bezier"},
        {"rotation"},
        {"scale"},
        {"position", "euler"},
        {"position", "rotation"},
        {"bezier", "euler"},
        {"bezier", "rotation"},
        {"rotation", "scale"},
        {"position", "euler", "scale"},
        {"position", "rotation", "scale"},
        {"bezier", "euler", "scale"},
        {"bezier", "rotation", "scale"},
    };
    ASSERT_EQ(player->frames.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const AnimationFrame& frame = *player->frames[i];
        EXPECT_EQ(kinds(frame), expected[i]);
        EXPECT_EQ(frame.go.get(), object);
        EXPECT_EQ(frame.groupLevel, 0);
        for (const auto& track : frame.tracks) {
            EXPECT_EQ(track->type, e);
            // Each track must point back to the very frame in the queue, not to a temporary one
            // used while building it.
            EXPECT_EQ(track->frame, &frame);
        }
    }
    EXPECT_FLOAT_EQ(player->frames.back()->duration, 0.5f);
}

TEST_F(GOAnimationTest, CallersFrameMayAnimateAnotherObject) {
    Step(0.5f);
    SceneObject* other = SceneObject::Create("Other");
    // The 7 is a group number chosen by the caller. The player overwrites it with its current
    // group when the frame is added, so a caller cannot place a frame in another group.
    auto frame = std::make_unique<AnimationFrame>(other, 1.0f, 7);
    frame->AddScaleTrack({3, 3, 3}, EaseType::Linear);
    player->Play(0);  // nothing queued: group 1 from now on
    player->AddAnimationFrame(std::move(frame));
    EXPECT_EQ(player->frames.front()->groupLevel, 1);
    player->Play(0);
    Tick();
    // Half of the second has run, halfway from 1 to 3. The frame's own object moves, not the one
    // the player sits on.
    ExpectNear(other->transform()->localScale(), {2, 2, 2});
    EXPECT_EQ(object->transform()->localScale(), (Vector3{1, 1, 1}));
}

TEST_F(GOAnimationTest, TemplatesCarryThePlayer) {
    engine::TypeRegistry registry;
    // Comes before the template is read, since the template names the component by a string alone.
    game::RegisterTypes(registry);
    auto original = engine::ReadTemplate(R"({"components": [{"type": "GOAnimation"}]})", "Tween");
    ASSERT_TRUE(original);
    SceneObject* copy = engine::Instantiate(*original);
    auto* tween = copy->GetComponent<GOAnimation>();
    ASSERT_TRUE(tween);
    tween->AddPosition({0, 2, 0}, 0.08f, EaseType::Linear);
    tween->Play(0);
    // Two ticks land on 0.08 and the third goes past it, so End sets the position and the
    // comparison can be exact.
    Tick(3);
    EXPECT_EQ(copy->transform()->position(), (Vector3{0, 2, 0}));
}

}  // namespace
