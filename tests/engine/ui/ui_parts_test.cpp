/*
 * Reads layouts written as JSON, instantiates them and checks that the fields arrive in the
 * components. The fixture registers the user interface parts first; ReadTemplate then builds a
 * layout, or a false result plus a log message if a value is not acceptable, and Instantiate turns
 * the layout into scene objects.
 */
#include "engine/ui/ui_parts.h"

#include <gtest/gtest.h>

#include "engine/assets/template.h"
#include "engine/assets/type_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

class UiPartsTest : public testing::EngineTest {
protected:
    // Layouts name their components by type, so the types are registered before a test body reads
    // one.
    UiPartsTest() { RegisterUiParts(registry); }
    TypeRegistry registry;
};

// Two of the numbers lie outside their range on purpose: a fill amount of 4 ends up as 1, and a
// slider value of 12 as its maximum of 10. Range errors are corrected, unlike an unknown
// enumeration name, which fails the whole layout.
TEST_F(UiPartsTest, ALayoutSetsTheFieldsOfItsParts) {
    auto layout = ReadTemplate(R"({
      "components": [{"type": "Canvas", "fields": {"sortingOrder": 7, "overrideSorting": true}},
                     {"type": "RectTransform",
                      "fields": {"anchoredPosition": [1, 2], "sizeDelta": [300, 40],
                                 "pivot": [0, 1]}}],
      "children": [
        {"name": "Title", "components": [{"type": "Text", "fields": {
          "text": "Hello", "fontSize": 20, "alignment": "MiddleCenter", "color": [1, 0, 0],
          "raycastTarget": false}}]},
        {"name": "Bar", "components": [{"type": "Image", "fields": {
          "type": "Filled", "fillAmount": 4}}]},
        {"name": "OK", "components": [{"type": "Button", "fields": {"interactable": false}}]},
        {"name": "Slider", "components": [{"type": "Slider", "fields": {
          "minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 12}}]}
      ]
    })",
                               "Layout");
    // The layout is dereferenced next, so a failed read must end the test; the first log line then
    // tells why.
    ASSERT_TRUE(layout) << (log.Lines().empty() ? "" : log.Lines().front().text);
    SceneObject* root = Instantiate(*layout);

    auto* canvas = root->GetComponent<Canvas>();
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->sortingOrder, 7);
    EXPECT_TRUE(canvas->overrideSorting);
    auto* rect = root->GetComponent<RectTransform>();
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->sizeDelta, Vector2(300, 40));
    EXPECT_EQ(rect->pivot, Vector2(0, 1));

    auto* title = root->transform()->Find("Title")->gameObject()->GetComponent<Text>();
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text, "Hello");
    EXPECT_EQ(title->fontSize, 20);
    EXPECT_EQ(title->alignment, TextAnchor::MiddleCenter);
    // The layout gives three colour components, and the missing alpha becomes 1.
    EXPECT_EQ(title->color, Color(1, 0, 0, 1));
    EXPECT_FALSE(title->raycastTarget);

    auto* bar = root->transform()->Find("Bar")->gameObject()->GetComponent<Image>();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->type, ImageType::Filled);
    EXPECT_EQ(bar->fillAmount(), 1.0f) << "kept within range";

    auto* ok = root->transform()->Find("OK")->gameObject()->GetComponent<Button>();
    ASSERT_TRUE(ok);
    EXPECT_FALSE(ok->interactable);

    auto* slider = root->transform()->Find("Slider")->gameObject()->GetComponent<Slider>();
    ASSERT_TRUE(slider);
    EXPECT_EQ(slider->maxValue, 10.0f);
    EXPECT_TRUE(slider->wholeNumbers);
    EXPECT_EQ(slider->value(), 10.0f) << "kept within range";
}

// One bad name yields no layout at all, rather than a text with a default alignment.
TEST_F(UiPartsTest, AnUnknownAlignmentIsAnError) {
    auto layout = ReadTemplate(
        R"({"components": [{"type": "Text", "fields": {"alignment": "Middle"}}]})", "Bad");
    EXPECT_FALSE(layout);
    EXPECT_TRUE(log.Contains("unknown value \"Middle\""));
}

}  // namespace
}  // namespace engine
