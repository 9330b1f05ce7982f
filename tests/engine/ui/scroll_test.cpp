/*
 * Checks the scrolling components through direct calls, without any pointer input. For
 * PageScroller it covers how GoToPage, NextPage and PreviousPage move the current page, when
 * onPageChanged is raised and how the page count follows the children of `content`. For ScrollRect
 * it covers the range of the normalized position and its change event.
 */
#include "engine/ui/scroll.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

class PageScrollerTest : public testing::EngineTest {
protected:
    // A scroller named "Scrollor" whose content holds `pages` pages.
    PageScroller* MakeScroller(int pages, int startingPage = 0) {
        // The pages are bare objects without rectangles: a page is simply a child of `content`, so
        // counting and turning need no layout.
        SceneObject* root = SceneObject::Create("Scrollor");
        SceneObject* content = SceneObject::Create("Content", root->transform());
        for (int i = 0; i < pages; ++i)
            SceneObject::Create("Page" + std::to_string(i), content->transform());
        auto* scroller = root->AddComponent<PageScroller>();
        scroller->content = content->transform();
        scroller->startingPage = startingPage;
        // Listens from the start, so an event raised for the starting page would show up in
        // `changes`.
        scroller->onPageChanged.AddListener([this](int page) { changes.push_back(page); });
        return scroller;
    }
    std::vector<int> changes;
};

TEST_F(PageScrollerTest, TurningToAnotherPageRaisesItsIndexAndTheSamePageRaisesNothing) {
    PageScroller* scroller = MakeScroller(26);
    EXPECT_EQ(scroller->pageCount(), 26);
    EXPECT_EQ(scroller->currentPage(), 0);

    EXPECT_TRUE(scroller->GoToPage(2));
    EXPECT_FALSE(scroller->GoToPage(2));
    EXPECT_TRUE(scroller->GoToPage(25));
    EXPECT_TRUE(scroller->GoToPage(0));

    EXPECT_EQ(changes, (std::vector<int>{2, 25, 0}));
    EXPECT_EQ(scroller->currentPage(), 0);
}

TEST_F(PageScrollerTest, TheStartingPageIsCurrentWithoutAnEvent) {
    PageScroller* scroller = MakeScroller(26, 4);
    Tick();
    EXPECT_EQ(scroller->currentPage(), 4);
    EXPECT_FALSE(scroller->GoToPage(4));
    EXPECT_TRUE(changes.empty());
}

// Running into an end returns false silently, whereas GoToPage with an index out of range also
// logs a message.
TEST_F(PageScrollerTest, SwipesStopAtEitherEnd) {
    PageScroller* scroller = MakeScroller(3);
    EXPECT_FALSE(scroller->PreviousPage());
    EXPECT_TRUE(scroller->NextPage());
    EXPECT_TRUE(scroller->NextPage());
    EXPECT_FALSE(scroller->NextPage());
    EXPECT_EQ(changes, (std::vector<int>{1, 2}));
    EXPECT_FALSE(log.Contains("no page")) << "reaching an end is no fault";
}

TEST_F(PageScrollerTest, APageOutsideThePagesIsRefused) {
    struct Case {
        int pages;
        int index;
    };
    // With three pages the valid indices are 0 to 2, so -1 and 3 fall just outside. With no pages
    // even index 0 is refused, although currentPage() still answers 0.
    for (const Case c : {Case{3, -1}, Case{3, 3}, Case{0, 0}}) {
        PageScroller* scroller = MakeScroller(c.pages);
        // Drops messages of the case before, so that the text found below belongs to this call.
        log.Clear();
        EXPECT_FALSE(scroller->GoToPage(c.index));
        EXPECT_EQ(scroller->currentPage(), 0);
        EXPECT_TRUE(log.Contains("there is no page " + std::to_string(c.index)))
            << c.pages << " pages, index " << c.index;
    }
    EXPECT_TRUE(changes.empty());
}

TEST_F(PageScrollerTest, TheCurrentPageStaysWithinThePagesThereAre) {
    PageScroller* scroller = MakeScroller(5);
    scroller->GoToPage(4);
    // Removes the last page at once, without waiting for a frame. The current page was 4 and only
    // 0 to 3 remain, so it is brought down to 3.
    DestroyImmediate(scroller->content->GetChild(4)->gameObject());
    EXPECT_EQ(scroller->pageCount(), 4);
    EXPECT_EQ(scroller->currentPage(), 3);

    scroller->content = nullptr;
    EXPECT_EQ(scroller->pageCount(), 0) << "no content, no pages";
    EXPECT_EQ(scroller->currentPage(), 0);
}

using ScrollRectTest = testing::EngineTest;

TEST_F(ScrollRectTest, AScrollViewKeepsItsPositionInRangeAndNotifiesChanges) {
    auto* view = SceneObject::Create("InventoryScroll")->AddComponent<ScrollRect>();
    std::vector<Vector2> notified;
    view->onValueChanged.AddListener([&](Vector2 p) { notified.push_back(p); });
    EXPECT_EQ(view->normalizedPosition(), Vector2(0, 1)) << "starts at the top left";

    // Four calls give two notifications: the repeated 0.5 changes nothing, (3, -1) is brought to
    // (1, 0), and the NaN is refused with a log message, leaving the position alone.
    view->SetHorizontalNormalizedPosition(0.5f);
    view->SetHorizontalNormalizedPosition(0.5f);
    view->SetNormalizedPosition({3.0f, -1.0f});
    view->SetVerticalNormalizedPosition(std::nanf(""));

    EXPECT_EQ(notified, (std::vector<Vector2>{{0.5f, 1.0f}, {1.0f, 0.0f}}));
    EXPECT_TRUE(log.Contains("a position that is not a number was refused"));
}

}  // namespace
}  // namespace engine
