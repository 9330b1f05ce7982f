/*
 * Takes a whole window layout through ReadTemplate and Instantiate and checks the components found
 * by path in the result. The fixture registers the types beforehand, and the label passed in the
 * options serves to identify the layout in error messages. Besides plain fields it covers values
 * out of range, a reference from one component to another object, and the wording of an error.
 */
#include "engine/ui/ui_types.h"

#include <gtest/gtest.h>

#include "engine/assets/template.h"
#include "engine/assets/type_registry.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

// The label is put in front of logged errors, as the last test shows with "gui:Bad".
TemplateReadOptions Options(std::string label) {
    TemplateReadOptions options;
    options.label = std::move(label);
    return options;
}

class UiTypesTest : public testing::EngineTest {
protected:
    // Done before the test body, because reading a layout looks up its components by type name.
    UiTypesTest() { ui::RegisterTypes(registry); }
    TypeRegistry registry;
};

// A window layout as the asset pack writes one.
constexpr const char* kLayout = R"({
  "name": "Planets",
  "components": [
    {"type": "Canvas", "fields": {"sortingOrder": 7, "overrideSorting": true}},
    {"type": "RectTransform", "fields": {"anchoredPosition": [400, 240], "sizeDelta": [800, 480]}}
  ],
  "children": [
    {"name": "Header", "children": [
      {"name": "Text", "components": [{"type": "Text", "fields": {
        "text": "1. ", "fontSize": 30, "alignment": "MiddleCenter", "color": [1, 0.5, 0],
        "raycastTarget": false}}]}
    ]},
    {"name": "Slider", "components": [{"type": "Slider", "fields": {
      "minValue": 0, "maxValue": 1, "value": 4, "interactable": false}}]},
    {"name": "Fill", "components": [{"type": "Image", "fields": {
      "type": "Filled", "fillAmount": -2}}]},
    {"name": "Exit", "components": [{"type": "Button"}]},
    {"name": "Scrollor", "components": [{"type": "PageScroller", "fields": {
      "content": "Scrollor/Content", "startingPage": 1}}],
     "children": [{"name": "Content", "children": [{"name": "A"}, {"name": "B"}]}]}
  ]
})";

TEST_F(UiTypesTest, AWindowLayoutCarriesTheControlsWithTheirFields) {
    auto layout = ReadTemplate(kLayout, "Planets", Options("gui:Planets"));
    ASSERT_TRUE(layout) << "see the log";
    SceneObject* window = Instantiate(*layout);
    Transform* root = window->transform();

    auto* canvas = window->GetComponent<Canvas>();
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->sortingOrder, 7);
    EXPECT_TRUE(canvas->overrideSorting);
    // The centre (400, 240) less half of 800 x 480 gives (0, 0), so a rectangle whose layout names
    // no pivot is placed by its centre.
    EXPECT_EQ(window->GetComponent<RectTransform>()->screenRect(),
              (ScreenRect{{0, 0}, {800, 480}}));

    auto* text = root->Find("Header/Text")->GetComponent<Text>();
    EXPECT_EQ(text->text, "1. ");
    EXPECT_EQ(text->fontSize, 30);
    EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(text->color, Color(1, 0.5f, 0, 1));
    EXPECT_FALSE(text->raycastTarget);

    auto* slider = root->Find("Slider")->GetComponent<Slider>();
    EXPECT_EQ(slider->value(), 1.0f) << "a value beyond the range is brought within it";
    EXPECT_FALSE(slider->interactable);
    auto* fill = root->Find("Fill")->GetComponent<Image>();
    EXPECT_EQ(fill->type, ImageType::Filled);
    // The layout asks for -2, which is raised to the lower limit of 0.
    EXPECT_EQ(fill->fillAmount(), 0.0f);
    // The layout gives this button no fields, so the click also shows that a button is
    // interactable by default.
    EXPECT_TRUE(root->Find("Exit")->GetComponent<Button>()->Click());

    auto* scroller = root->Find("Scrollor")->GetComponent<PageScroller>();
    // The layout holds a path, which is resolved to the instantiated object. It counts from the
    // window's root and not from the scroller, hence "Scrollor/Content" although Content is the
    // scroller's own child.
    EXPECT_EQ(scroller->content.get(), root->Find("Scrollor/Content"));
    EXPECT_EQ(scroller->pageCount(), 2);
    EXPECT_EQ(scroller->currentPage(), 1);
}

TEST_F(UiTypesTest, AnUnknownAlignmentIsAnErrorNamingThePath) {
    EXPECT_FALSE(
        ReadTemplate(R"({"components": [{"type": "Text", "fields": {"alignment": "Middle"}}]})",
                     "Bad", Options("gui:Bad")));
    // The message carries the label and then the place in the JSON, where 0 is the index of the
    // first component.
    EXPECT_TRUE(log.Contains("gui:Bad: /components/0/fields/alignment: unknown value \"Middle\""));
}

}  // namespace
}  // namespace engine
