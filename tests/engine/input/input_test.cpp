/*
 * Drives the input layer from both ends: reports go in through InputDevice, as a platform would
 * send them, and the game's view is read back through Input. Reports wait until the next Tick,
 * which turns them into phases, positions and per-frame deltas that then hold for the whole frame.
 * A report that would hide an earlier change, such as a lift in the frame of its press, waits one
 * frame more. Order therefore matters throughout: report, Tick, then read.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/scene/scene.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

class InputTest : public testing::EngineTest {
protected:
    // The count check is not fatal, so a wrong count is recorded and the test goes on with
    // whatever touch 0 reads as.
    static Touch Only() {
        EXPECT_EQ(Input::touchCount(), 1);
        return Input::GetTouch(0);
    }
};

// Reads the input in its frame step, as the game does.
class Reader final : public Component {
public:
    // Left empty, the step does nothing; a test sets it to run code in the middle of a frame.
    std::function<void()> onFrame;

protected:
    void OnUpdate() override {
        if (onFrame) onFrame();
    }
};

TEST_F(InputTest, AFingerGoesThroughItsPhasesFrameByFrame) {
    EXPECT_EQ(Input::touchCount(), 0);
    InputDevice::TouchDown(3, {100, 200});
    EXPECT_EQ(Input::touchCount(), 0) << "reports show from the next frame";

    Tick();
    Touch t = Only();
    EXPECT_EQ(t.fingerId, 3);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.position, Vector2(100, 200));
    EXPECT_EQ(t.deltaPosition, Vector2::zero());

    Tick();
    EXPECT_EQ(Only().phase, TouchPhase::Stationary);

    InputDevice::TouchMove(3, {110, 190});
    InputDevice::TouchMove(3, {130, 195});
    Tick();
    t = Only();
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.position, Vector2(130, 195));
    // Measured from the last frame's position, not from the last report: (130, 195) - (100, 200) =
    // (30, -5).
    EXPECT_EQ(t.deltaPosition, Vector2(30, -5)) << "both moves of the frame";

    Tick();
    t = Only();
    EXPECT_EQ(t.phase, TouchPhase::Stationary);
    EXPECT_EQ(t.deltaPosition, Vector2::zero());

    InputDevice::TouchUp(3);
    Tick();
    t = Only();
    EXPECT_EQ(t.phase, TouchPhase::Ended) << "listed once more, as ended";
    // A lift carries no position, so the ended touch keeps its last one.
    EXPECT_EQ(t.position, Vector2(130, 195));

    Tick();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TheViewStaysTheSameThroughoutAFrame) {
    auto* reader = SceneObject::Create("reader")->AddComponent<Reader>();
    std::vector<std::string> seen;
    reader->onFrame = [&] {
        seen.push_back(std::to_string(Input::touchCount()));
        // Reported between the two counts of frame 1, so that entry must stay "0/0"; the finger
        // appears in frame 2 as "1/1".
        if (seen.size() == 1) InputDevice::TouchDown(0, {5, 5});  // made during frame 1
        seen.back() += "/" + std::to_string(Input::touchCount());
    };
    Tick(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"0/0", "1/1", "1/1"}));
}

TEST_F(InputTest, AQuickTapIsSeenDownForOneFrame) {
    InputDevice::TouchDown(0, {10, 10});
    InputDevice::TouchMove(0, {12, 10});
    InputDevice::TouchUp(0);
    InputDevice::TouchDown(1, {50, 50});  // after the lift: waits with it
    Tick();
    Touch t = Only();
    EXPECT_EQ(t.phase, TouchPhase::Began);
    // The move joins the press in one frame, so the touch begins at the moved position. The lift
    // cannot join it, or the tap would never be seen down.
    EXPECT_EQ(t.position, Vector2(12, 10));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    // The held lift and the press queued behind it both arrive now, so two touches are listed: one
    // ending, one beginning.
    Tick();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    Tick();
    EXPECT_EQ(Only().fingerId, 1);
}

TEST_F(InputTest, FingersAreListedInTheOrderTheyWentDown) {
    InputDevice::TouchDown(7, {1, 1});
    InputDevice::TouchDown(2, {2, 2});
    Tick();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::touches()[0].fingerId, 7);
    EXPECT_EQ(Input::touches()[1].fingerId, 2);

    // A cancelled finger is listed for one more frame, like a lifted one, so finger 2 keeps index
    // 1 until the Tick after.
    InputDevice::TouchCancel(7);
    InputDevice::TouchMove(2, {4, 2});
    Tick();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, Vector2(2, 0));

    Tick();
    EXPECT_EQ(Only().fingerId, 2) << "the second finger is the first one now";
    EXPECT_EQ(Input::mousePosition(), Vector3(4, 2, 0));
}

TEST_F(InputTest, ThePrimaryTouchStandsInForTheMouse) {
    InputDevice::MouseMove({300, 300});
    Tick();
    EXPECT_EQ(Input::mousePosition(), Vector3(300, 300, 0));
    // The pointer starts at the origin, so the first move counts in full.
    EXPECT_EQ(Input::mousePositionDelta(), Vector2(300, 300));
    EXPECT_FALSE(Input::GetMouseButton(0));

    InputDevice::TouchDown(0, {40, 60});
    Tick();
    EXPECT_EQ(Input::mousePosition(), Vector3(40, 60, 0));
    // The delta follows the reported pointer across the switch from mouse to touch: (40, 60) -
    // (300, 300) = (-260, -240).
    EXPECT_EQ(Input::mousePositionDelta(), Vector2(-260, -240));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(1));

    Tick();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePositionDelta(), Vector2::zero());

    InputDevice::TouchUp(0);
    Tick();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Tick();
    // The mouse's own position was kept while the touch stood in for it.
    EXPECT_EQ(Input::mousePosition(), Vector3(300, 300, 0)) << "back to the mouse";
}

TEST_F(InputTest, MouseButtonsScrollAndMovementCountPerFrame) {
    InputDevice::MouseDown(1);
    InputDevice::MouseMove({10, 0});
    InputDevice::Scroll({0, 1});
    InputDevice::Scroll({0, 0.5f});
    Tick();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    // Scroll reports within a frame add up, 1 + 0.5 = 1.5, and the sum starts from zero again in
    // the next frame.
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 1.5f));
    EXPECT_EQ(Input::mousePositionDelta(), Vector2(10, 0));

    InputDevice::MouseMove({15, 5});
    Tick();
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(1)) << "held";
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2::zero());
    EXPECT_EQ(Input::mousePositionDelta(), Vector2(5, 5));

    // Taken in one frame, the release and the new press would cancel out and the button would look
    // held. The press is put off a frame so that both edges can be read.
    InputDevice::MouseUp(1);
    InputDevice::MouseDown(1);  // a second click waits for the first to end
    Tick();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetMouseButton(1));
    Tick();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
}

TEST_F(InputTest, FramesThatNobodyReadStillPass) {
    InputDevice::TouchDown(0, {1, 1});
    InputDevice::MouseDown(2);
    // The press edges belong to the first frame alone; by the third only the held state is left.
    Tick(3);  // began in the first of these frames
    EXPECT_EQ(Only().phase, TouchPhase::Stationary);
    EXPECT_FALSE(Input::GetMouseButtonDown(2));
    EXPECT_TRUE(Input::GetMouseButton(2));

    InputDevice::TouchUp(0);
    // The first frame lists the touch as ended and the second drops it, though nothing read it in
    // between.
    Tick(2);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, ReportsThatMakeNoSenseAreSkippedWithAWarning) {
    struct Case {
        const char* name;
        std::function<void()> report;
        const char* warning;
    };
    const Case cases[] = {
        {"a finger moved that is not down",
         [] {
             InputDevice::TouchMove(4, {1, 1});
         },
         "Input: finger 4 moved but is not down"},
        {"a finger lifted that is not down", [] { InputDevice::TouchUp(4); },
         "Input: finger 4 lifted but is not down"},
        {"a finger down twice",
         [] {
             InputDevice::TouchDown(9, {1, 1});
         },
         "Input: finger 9 is down already"},
        {"a button that does not exist", [] { InputDevice::MouseDown(3); },
         "Input: a press of mouse button 3 skipped: only buttons 0 to 2 exist"},
        {"a button released that is up", [] { InputDevice::MouseUp(0); },
         "Input: mouse button 0 is not down"},
    };
    // Finger 9 stays down and still through all the cases, so any bad report that gets through
    // shows as a changed count, id or position. The repeated press at (1, 1), for one, must not
    // move it from (50, 50).
    InputDevice::TouchDown(9, {50, 50});
    Tick();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so the count of one warning belongs to that report alone.
        log.Clear();
        c.report();
        Tick();
        Touch t = Only();
        EXPECT_EQ(log.Count(LogLevel::Warning, c.warning), 1u);
        EXPECT_EQ(t.fingerId, 9);
        EXPECT_EQ(t.position, Vector2(50, 50));
    }
    EXPECT_FALSE(Input::GetMouseButton(3));

    log.Clear();
    // One finger is down, so index 1 is just past the end: the read gives a cancelled touch and
    // logs a message.
    const Touch none = Input::GetTouch(1);
    EXPECT_EQ(none.phase, TouchPhase::Canceled);
    EXPECT_TRUE(log.Contains("Input.GetTouch: there is no touch 1 of 1"));
}

TEST_F(InputTest, ResetForgetsEverything) {
    InputDevice::TouchDown(0, {1, 1});
    InputDevice::MouseDown(1);
    Tick();
    // Still waiting when the reset comes, while finger 0 and button 1 are already in view; the
    // reset has to drop both kinds, or the next Tick would bring finger 1 up.
    InputDevice::TouchDown(1, {2, 2});
    ResetInput();
    Tick();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(1));
}

}  // namespace
}  // namespace engine
