/*
 * Checks how buttons and sliders react to input and to changes of their own settings. A button's
 * click reports whether the press counted and runs its listeners if so. A slider holds its value
 * to its range, rounds when asked, and notifies listeners only when the held value really changes.
 * The tests count or record the notifications and compare them with the state read back.
 */
#include "engine/ui/controls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/scene/scene.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

using ControlsTest = testing::EngineTest;

TEST_F(ControlsTest, AButtonClicksOnlyWhenInteractableEnabledAndActive) {
    struct Case {
        const char* name;
        // Receives the whole chain, so a case can switch off the window, the button's object or
        // the button component itself.
        std::function<void(SceneObject* parent, SceneObject* object, Button* button)> setUp;
        bool clicks;
    };
    const Case cases[] = {
        {"ready", [](SceneObject*, SceneObject*, Button*) {}, true},
        {"not interactable", [](SceneObject*, SceneObject*, Button* b) { b->interactable = false; },
         false},
        {"disabled", [](SceneObject*, SceneObject*, Button* b) { b->SetEnabled(false); }, false},
        {"object hidden", [](SceneObject*, SceneObject* o, Button*) { o->SetActive(false); },
         false},
        {"parent hidden", [](SceneObject* p, SceneObject*, Button*) { p->SetActive(false); },
         false},
        {"hidden and shown again",
         [](SceneObject* p, SceneObject*, Button*) {
             // Hiding the window must not leave a lasting mark on the button: once shown again it
             // clicks as before.
             p->SetActive(false);
             p->SetActive(true);
         },
         true},
    };
    for (const auto& c : cases) {
        SceneObject* parent = SceneObject::Create("Window");
        SceneObject* object = SceneObject::Create("OK", parent->transform());
        auto* button = object->AddComponent<Button>();
        int clicks = 0;
        button->onClick.AddListener([&] { ++clicks; });
        c.setUp(parent, object, button);

        EXPECT_EQ(button->Click(), c.clicks) << c.name;
        EXPECT_EQ(clicks, c.clicks ? 1 : 0) << c.name;
        // Clears this pass's objects before the next builds a pair with the same names. The
        // listener also refers to the counter, which ends with the pass.
        DestroyImmediate(parent);
    }
}

TEST_F(ControlsTest, AButtonWithoutListenersRunsNothingAfterTheyAreRemoved) {
    auto* button = SceneObject::Create("Start")->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    button->onClick.AddListener([&] { ++clicks; });
    button->Click();
    button->onClick.RemoveAllListeners();

    // The result tells whether the button took the press, not whether anything listened. The count
    // stays at 2, from the one click made while both listeners were attached.
    EXPECT_TRUE(button->Click()) << "the press itself still happens";
    EXPECT_EQ(clicks, 2);
}

TEST_F(ControlsTest, ASliderKeepsItsValueInRangeAndNotifiesOnlyChanges) {
    auto* slider = SceneObject::Create("Slider")->AddComponent<Slider>();
    std::vector<float> notified;
    slider->onValueChanged.AddListener([&](float v) { notified.push_back(v); });

    slider->SetValue(0.33333334f);
    slider->SetValue(0.33333334f);
    // Held to 1, which is a change from a third. The 7 after it is also held to 1 and so is
    // silent, then -2 becomes 0 and notifies again.
    slider->SetValue(1.5f);
    slider->SetValue(7.0f);
    slider->SetValue(-2.0f);
    // Changes the value but must not reach the listener, so 0.25 is absent from the recorded list.
    slider->SetValueWithoutNotify(0.25f);

    EXPECT_EQ(notified, (std::vector<float>{0.33333334f, 1.0f, 0.0f}))
        << "the same value twice, or another one beyond the end, is no change";
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
}

TEST_F(ControlsTest, ASliderRoundsToWholeNumbersAndFollowsItsRange) {
    auto* slider = SceneObject::Create("Slider")->AddComponent<Slider>();
    slider->minValue = 10;
    slider->maxValue = 20;
    slider->wholeNumbers = true;
    // 12.6 rounds to 13, which lies (13 - 10) / (20 - 10) = 0.3 of the way along the range.
    slider->SetValue(12.6f);
    EXPECT_EQ(slider->value(), 13.0f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.3f);
    // A fraction beyond 1 ends at the maximum, here 20.
    slider->SetNormalizedValue(2.0f);
    EXPECT_EQ(slider->value(), 20.0f);

    // The limits are plain fields, so nothing is called when they change; the value read
    // afterwards must still respect them, going from 20 to 15.
    slider->maxValue = 15;
    EXPECT_EQ(slider->value(), 15.0f) << "a narrower range holds the value within it";
    slider->maxValue = 5;
    EXPECT_EQ(slider->value(), 10.0f) << "a maximum below the minimum pins the value there";
    // With the maximum at 5 and the minimum at 10 there is no span to measure along, and the
    // fraction is defined as 0.
    EXPECT_EQ(slider->normalizedValue(), 0.0f);
}

TEST_F(ControlsTest, ASliderRefusesAValueThatIsNotANumber) {
    auto* slider = SceneObject::Create("Slider")->AddComponent<Slider>();
    slider->SetValue(0.5f);
    int notified = 0;
    slider->onValueChanged.AddListener([&](float) { ++notified; });

    // Refused outright rather than clamped: the earlier 0.5 stays and listeners hear nothing.
    slider->SetValue(std::nanf(""));

    EXPECT_EQ(slider->value(), 0.5f);
    EXPECT_EQ(notified, 0);
    EXPECT_TRUE(log.Contains("a value that is not a number was refused"));
}

TEST_F(ControlsTest, OnlyAnInteractableSliderFollowsADrag) {
    auto* slider = SceneObject::Create("Slider")->AddComponent<Slider>();
    // This flag blocks dragging by the user, which then returns false and leaves the value at its
    // initial 0.
    slider->interactable = false;
    EXPECT_FALSE(slider->Drag(0.5f));
    EXPECT_EQ(slider->value(), 0.0f);
    slider->interactable = true;
    EXPECT_TRUE(slider->Drag(0.5f));
    EXPECT_EQ(slider->value(), 0.5f);
}

}  // namespace
}  // namespace engine
