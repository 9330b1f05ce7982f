/*
 * Checks how the loading window turns two static counters, DoneTaskCount out of MaxTaskCount, into
 * a bar, a percentage text and the isLoading flag. The fixture builds a small layout by hand and
 * leaves it hidden; a test then sets the counters, calls OpenWindow and advances frames with Step
 * or Tick. Opening raises the flag while work remains, and the flag drops when the bar is full
 * with its tasks done or when the window is closed. With several tasks the bar jumps to the done
 * share, while a single task creeps forward by itself.
 */
#include "game/ui/window_loading.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

using engine::SceneObject;

class WindowLoadingTest : public engine::testing::EngineTest {
protected:
    WindowLoadingTest() {
        // The counters and the flag are static and outlive a test's window, so they are put back
        // here; otherwise a test would start from the counts of the one before it.
        Window_Loading::MaxTaskCount = 3;
        Window_Loading::DoneTaskCount = 0;
        Window_Loading::isLoading = false;
        SceneObject* object = SceneObject::Create("Loading");
        object->AddComponent<engine::Canvas>();
        // Both children must exist under these names before Init runs, since Init reports a
        // missing "Slider" or "ProgressValue".
        slider = SceneObject::Create("Slider", object->transform())->AddComponent<engine::Slider>();
        text =
            SceneObject::Create("ProgressValue", object->transform())->AddComponent<engine::Text>();
        window = object->AddComponent<Window_Loading>();
        window->Init(SceneObject::Create("Root")->transform());
        object->SetActive(false);
    }

    // Long enough for one step of the bar.
    void Step() { Tick(2); }

    Window_Loading* window;
    engine::Slider* slider;
    engine::Text* text;
};

TEST_F(WindowLoadingTest, FollowsTheCountersAndSaysWaitWhenTheBarIsFull) {
    window->OpenWindow();
    EXPECT_EQ(text->text, "0%");
    EXPECT_EQ(slider->value(), 0.0f);
    EXPECT_TRUE(Window_Loading::isLoading);

    Window_Loading::DoneTaskCount = 1;
    Step();
    EXPECT_EQ(text->text, "33%");
    EXPECT_EQ(slider->value(), 0.33333334f);
    Window_Loading::DoneTaskCount = 2;
    Step();
    // The percentage is cut, not rounded: two of three tasks are 66.67 percent and show as 66%.
    EXPECT_EQ(text->text, "66%");
    EXPECT_EQ(slider->value(), 0.6666667f);
    EXPECT_TRUE(Window_Loading::isLoading);

    Window_Loading::DoneTaskCount = 3;
    Step();
    EXPECT_EQ(text->text, "Wait") << "never 100% on a full bar";
    EXPECT_EQ(slider->value(), 1.0f);
    EXPECT_FALSE(Window_Loading::isLoading);

    // Lowering the count after the end would pull the bar back to a third if steps were still
    // running.
    Window_Loading::DoneTaskCount = 1;
    Tick(10);
    EXPECT_EQ(text->text, "Wait") << "the task has ended";
    EXPECT_TRUE(window->gameObject()->activeSelf()) << "the start-up closes it";
}

TEST_F(WindowLoadingTest, OneTaskCreepsAndEndsOnlyWhenItIsDone) {
    Window_Loading::MaxTaskCount = 1;
    window->OpenWindow();
    EXPECT_FLOAT_EQ(slider->value(), 0.005f) << "the first step runs at once";
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 0.01f);
    EXPECT_EQ(text->text, "1%");

    // 0.01 plus thirty steps of 0.005 gives 0.16; the 400 ticks that follow add 200 steps, or 1.0
    // more, so the bar has to be capped at 1.
    Tick(60);  // thirty more steps
    EXPECT_NEAR(slider->value(), 0.16f, 1e-4f);

    Tick(400);
    EXPECT_EQ(slider->value(), 1.0f) << "never past a full bar";
    EXPECT_EQ(text->text, "100%");
    EXPECT_TRUE(Window_Loading::isLoading) << "the task is not done yet";

    Window_Loading::DoneTaskCount = 1;
    Step();
    EXPECT_EQ(text->text, "Wait");
    EXPECT_FALSE(Window_Loading::isLoading);
}

TEST_F(WindowLoadingTest, ADoneTaskFillsTheBarATenthPerStep) {
    Window_Loading::MaxTaskCount = 1;
    window->OpenWindow();
    Tick(2 * 59);  // sixty creeping steps in all
    EXPECT_NEAR(slider->value(), 0.3f, 1e-4f);

    Window_Loading::DoneTaskCount = 1;
    Step();
    EXPECT_NEAR(slider->value(), 0.4f, 1e-4f);
    Tick(2 * 5);
    EXPECT_NEAR(slider->value(), 0.9f, 1e-4f);
    EXPECT_TRUE(Window_Loading::isLoading);
    // From about 0.9 one step of 0.1 may fall just short of 1 in float sums, so two steps are
    // allowed.
    Tick(2 * 2);
    EXPECT_EQ(slider->value(), 1.0f);
    EXPECT_EQ(text->text, "Wait");
    EXPECT_FALSE(Window_Loading::isLoading);
}

TEST_F(WindowLoadingTest, NothingToCountEndsTheLoadAtOnce) {
    for (int max : {0, -2}) {
        Window_Loading::MaxTaskCount = max;
        Window_Loading::DoneTaskCount = 0;
        window->OpenWindow();
        EXPECT_EQ(text->text, "Wait") << max;
        EXPECT_EQ(slider->value(), 1.0f) << max;
        EXPECT_FALSE(Window_Loading::isLoading) << max;
        window->CloseWindow();
    }
}

TEST_F(WindowLoadingTest, OverCountingStillEnds) {
    window->OpenWindow();
    // Four of three: the end test has to accept more than the maximum, not just an equal count.
    Window_Loading::DoneTaskCount = 4;
    Step();
    EXPECT_EQ(text->text, "Wait");
    EXPECT_FALSE(Window_Loading::isLoading);
}

TEST_F(WindowLoadingTest, ClosingEarlyStopsTheBarAndReleasesTheStartUp) {
    window->OpenWindow();
    Window_Loading::DoneTaskCount = 1;
    Step();
    window->CloseWindow();
    EXPECT_FALSE(Window_Loading::isLoading);
    Window_Loading::DoneTaskCount = 2;
    Tick(10);
    EXPECT_EQ(text->text, "33%") << "the bar stays where it was";

    window->OpenWindow();
    EXPECT_EQ(text->text, "66%") << "a new opening starts over, its first step at once";
    EXPECT_TRUE(Window_Loading::isLoading);
}

TEST_F(WindowLoadingTest, ALayoutWithoutItsControlsIsReportedAndDoesNotCrash) {
    SceneObject* object = SceneObject::Create("Bare");
    auto* bare = object->AddComponent<Window_Loading>();
    bare->Init(SceneObject::Create("Root")->transform());
    EXPECT_TRUE(log.Contains("the child \"Slider\" is missing"));
    EXPECT_TRUE(log.Contains("the child \"ProgressValue\" is missing"));
    Window_Loading::DoneTaskCount = 3;
    bare->OpenWindow();
    Step();
    EXPECT_FALSE(Window_Loading::isLoading);
}

}  // namespace
}  // namespace game
