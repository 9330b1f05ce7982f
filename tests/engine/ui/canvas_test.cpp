/*
 * Checks the order in which canvases, and the graphics within them, are drawn. Root canvases and
 * nested ones that override sorting are ranked by their sorting order, while other nested canvases
 * contribute their graphics to the canvas around them. Within one canvas the scene hierarchy
 * decides. The tests build small object trees and compare the resulting lists, and a last one
 * covers the limits of an image's fill.
 */
#include "engine/ui/canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/ui/graphic.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

using CanvasTest = testing::EngineTest;

// Without a parent the canvas becomes a root. The returned pointer is not for the caller to free,
// since the component belongs to its scene object.
Canvas* MakeCanvas(const std::string& name, int order, Transform* parent = nullptr) {
    auto* canvas = SceneObject::Create(name, parent)->AddComponent<Canvas>();
    canvas->sortingOrder = order;
    return canvas;
}

std::vector<std::string> Names(const std::vector<Canvas*>& canvases) {
    std::vector<std::string> out;
    for (const Canvas* c : canvases)
        out.push_back(c->gameObject()->name());
    return out;
}

TEST_F(CanvasTest, CanvasesDrawInAscendingSortingOrder) {
    Canvas* lobby = MakeCanvas("Lobby", 300);
    Canvas* planets = MakeCanvas("Planets", 100);
    Canvas* box = MakeCanvas("MessageBox", 200);
    // Orders 50 and 60 would put these two at the front of the list if they were counted.
    MakeCanvas("Hidden", 50)->gameObject()->SetActive(false);
    MakeCanvas("Off", 60)->SetEnabled(false);
    MakeCanvas("Tie", 200);

    EXPECT_EQ(Names(Canvas::InDrawOrder()),
              (std::vector<std::string>{"Planets", "MessageBox", "Tie", "Lobby"}))
        << "hidden and disabled canvases draw nothing; equal orders keep creation order";

    lobby->sortingOrder = 100;
    planets->sortingOrder = 300;
    // Unchanged at 200, so MessageBox and Tie still tie and must keep their creation order while
    // the other two swap ends.
    box->sortingOrder = 200;
    EXPECT_EQ(Names(Canvas::InDrawOrder()),
              (std::vector<std::string>{"Lobby", "MessageBox", "Tie", "Planets"}))
        << "a changed depth takes effect at once";
}

TEST_F(CanvasTest, ANestedCanvasDrawsInsideItsParentUnlessItOverridesSorting) {
    Canvas* window = MakeCanvas("Window", 100);
    SceneObject* panel = SceneObject::Create("Panel", window->transform());
    // The plain panel between the two canvases does not break the nesting: the parent canvas is
    // looked up through it. The 900 is ignored and the window's 100 is reported instead.
    Canvas* inner = MakeCanvas("Inner", 900, panel->transform());
    Canvas* popup = MakeCanvas("Popup", 50, window->transform());
    popup->overrideSorting = true;

    EXPECT_TRUE(window->isRootCanvas());
    EXPECT_EQ(inner->parentCanvas(), window);
    EXPECT_EQ(inner->rootCanvas(), window);
    EXPECT_EQ(inner->renderOrder(), 100) << "its own order does not count";
    EXPECT_EQ(popup->renderOrder(), 50);
    // Inner is missing because it draws as part of Window. Popup overrides sorting, so it is
    // listed by itself and its 50 comes before 100.
    EXPECT_EQ(Names(Canvas::InDrawOrder()), (std::vector<std::string>{"Popup", "Window"}));
}

TEST_F(CanvasTest, ACanvasDrawsItsGraphicsInHierarchyOrder) {
    Canvas* window = MakeCanvas("Window", 100);
    Transform* root = window->transform();
    auto* back = window->gameObject()->AddComponent<Image>();
    SceneObject* panel = SceneObject::Create("Panel", root);
    auto* title = SceneObject::Create("Title", panel->transform())->AddComponent<Text>();
    auto* icon = SceneObject::Create("Icon", panel->transform())->AddComponent<Image>();
    auto* nested = MakeCanvas("Nested", 0, root);
    auto* nestedText = nested->gameObject()->AddComponent<Text>();
    auto* popup = MakeCanvas("Popup", 500, root);
    popup->overrideSorting = true;
    auto* popupText = popup->gameObject()->AddComponent<Text>();
    SceneObject::Create("Hidden", root)->AddComponent<Image>()->gameObject()->SetActive(false);
    SceneObject::Create("Off", root)->AddComponent<Image>()->SetEnabled(false);
    auto* later = SceneObject::Create("Later", root)->AddComponent<Image>();
    // Icon was created after Title, so moving it first proves that sibling order counts, not
    // creation order.
    icon->transform()->SetAsFirstSibling();

    // The walk goes depth first: the window's own image, then the panel's children, then the
    // nested canvas's text at its place among the siblings. Popup's text is left out and appears
    // in Popup's own list; the hidden and disabled images are skipped.
    EXPECT_EQ(window->GraphicsInDrawOrder(),
              (std::vector<Graphic*>{back, icon, title, nestedText, later}));
    EXPECT_EQ(popup->GraphicsInDrawOrder(), (std::vector<Graphic*>{popupText}));
    EXPECT_EQ(title->canvas(), window);
    EXPECT_EQ(popupText->canvas(), popup);

    nested->SetEnabled(false);
    EXPECT_EQ(window->GraphicsInDrawOrder(), (std::vector<Graphic*>{back, icon, title, later}))
        << "a disabled nested canvas hides what it holds";
}

TEST_F(CanvasTest, AnImageFillStaysWithinRange) {
    auto* image = SceneObject::Create("Bar")->AddComponent<Image>();
    EXPECT_EQ(image->fillAmount(), 1.0f);
    image->SetFillAmount(0.25f);
    EXPECT_EQ(image->fillAmount(), 0.25f);
    image->SetFillAmount(1.5f);
    EXPECT_EQ(image->fillAmount(), 1.0f);
    image->SetFillAmount(-1.0f);
    EXPECT_EQ(image->fillAmount(), 0.0f);
    // The fill is already 0 here, so the value alone could not tell a refusal from a clamp to 0;
    // the log entry does.
    image->SetFillAmount(std::nanf(""));
    EXPECT_EQ(image->fillAmount(), 0.0f);
    EXPECT_TRUE(log.Contains("a fill amount that is not a number was refused"));
}

}  // namespace
}  // namespace engine
