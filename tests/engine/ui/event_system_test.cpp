/*
 * Feeds simulated touches and mouse input to the user interface and checks which element lies
 * under a point, which button a tap presses and how a page scroller follows a drag. The fixture
 * builds windows out of plain images, hands positions to InputDevice and runs frames with Tick, in
 * which the EventSystem turns the input into clicks and drags. Presses come back through onClick
 * into `pressed` and page changes through onPageChanged into `pages`, so tests that run several
 * cases empty these lists in between. Positions are pixels with the origin at the bottom left.
 */
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

class EventSystemTest : public testing::EngineTest {
protected:
    EventSystemTest() { system = SceneObject::Create("EventSystem")->AddComponent<EventSystem>(); }

    // A screen-sized canvas of 800 x 480 pixels at the given depth.
    Canvas* MakeScreen(const std::string& name, int order) {
        // The position is that of the rectangle's centre, so (400, 240) with a size of 800 x 480
        // spans (0, 0) to (800, 480). A child at offset (-200, 0) then has its centre at (200,
        // 240), which is how the touch points in the tests are worked out.
        SceneObject* object = SceneObject::Create(name);
        auto* rect = object->AddComponent<RectTransform>();
        rect->anchoredPosition = {400, 240};
        rect->sizeDelta = {800, 480};
        auto* canvas = object->AddComponent<Canvas>();
        canvas->sortingOrder = order;
        return canvas;
    }
    // An image of `size` whose centre is `offset` from the centre of the parent's rectangle.
    Image* MakeImage(const std::string& name, Transform* parent, Vector2 offset, Vector2 size) {
        SceneObject* object = SceneObject::Create(name, parent);
        auto* rect = object->AddComponent<RectTransform>();
        rect->anchoredPosition = offset;
        rect->sizeDelta = size;
        return object->AddComponent<Image>();
    }
    // A button of 100 x 50 centred at `offset`, with a label inside that catches the pointer
    // too; its presses are counted.
    Button* MakeButton(const std::string& name, Transform* parent, Vector2 offset) {
        Image* image = MakeImage(name, parent, offset, {100, 50});
        // The label lies deeper than the button's own image, so a raycast meets it first. A tap
        // there reaches the button only by way of the label's parent.
        MakeImage("Label", image->transform(), {0, 0}, {80, 30});
        auto* button = image->gameObject()->AddComponent<Button>();
        button->onClick.AddListener([this, name] { pressed.push_back(name); });
        return button;
    }
    // One finger down at `from`, moved to `to` in `steps` frames, and lifted.
    void Touch(Vector2 from, Vector2 to, int steps = 1) {
        // The touch gets a frame of its own, so the press position is known before the first move
        // arrives.
        InputDevice::TouchDown(0, from);
        Tick();
        for (int i = 1; i <= steps; ++i) {
            // Two steps from x 400 to 420 report 410 and then 420. The last share is exactly 1, so
            // the path ends on `to`.
            const float share = static_cast<float>(i) / static_cast<float>(steps);
            InputDevice::TouchMove(0, from + (to - from) * share);
            Tick();
        }
        // The frames after the lift let the release be handled before this returns, so callers can
        // check the outcome at once.
        InputDevice::TouchUp(0);
        Tick(2);
    }
    // Zero steps skip the loop, so the finger never moves and nothing is divided by zero.
    void Tap(Vector2 at) { Touch(at, at, 0); }

    EventSystem* system = nullptr;
    std::vector<std::string> pressed;
    // The reason the press gate gives for refusing; while it is empty, presses go through.
    std::string gate;
};

TEST_F(EventSystemTest, RectanglesNestInsideTheirParents) {
    Canvas* screen = MakeScreen("Screen", 0);
    // The centre is at (400 + 100, 240); taking off half of 200 x 100 gives the lower left corner
    // (400, 190) expected below.
    Image* panel = MakeImage("Panel", screen->transform(), {100, 0}, {200, 100});
    Image* corner = MakeImage("Corner", panel->transform(), {-100, -50}, {20, 20});
    corner->GetComponent<RectTransform>()->pivot = {0, 0};

    EXPECT_EQ(panel->rectTransform()->screenRect(), (ScreenRect{{400, 190}, {200, 100}}));
    EXPECT_EQ(corner->rectTransform()->screenRect(), (ScreenRect{{400, 190}, {20, 20}}))
        << "the pivot at the bottom left puts the corner there";
    EXPECT_TRUE(corner->rectTransform()->screenRect().Contains({400, 190}));
    EXPECT_FALSE(corner->rectTransform()->screenRect().Contains({420, 200}))
        << "the far edges are outside";
}

TEST_F(EventSystemTest, TheTopmostElementUnderThePointComesFirst) {
    Canvas* lobby = MakeScreen("Lobby", 100);
    Canvas* box = MakeScreen("MessageBox", 200);
    Image* lobbyButton = MakeImage("Play", lobby->transform(), {0, 0}, {200, 100});
    Image* boxPanel = MakeImage("Panel", box->transform(), {0, 0}, {100, 50});
    Image* boxButton = MakeImage("OK", boxPanel->transform(), {0, 0}, {40, 20});
    // Spans the whole screen in the higher window, so it would head the lists below if it took the
    // pointer.
    MakeImage("Glass", box->transform(), {0, 0}, {800, 480})->raycastTarget = false;

    // The canvas with the higher sortingOrder comes first, and within one canvas a child comes
    // before its parent.
    EXPECT_EQ(system->RaycastAll({400, 240}),
              (std::vector<Graphic*>{boxButton, boxPanel, lobbyButton}));
    // x 300 is the near edge of the lobby's image, which counts as inside, and lies left of the
    // box's panel, which starts at 350.
    EXPECT_EQ(system->RaycastAll({300, 240}), (std::vector<Graphic*>{lobbyButton}));
    EXPECT_TRUE(system->IsPointerOverUI({300, 240}));
    EXPECT_FALSE(system->IsPointerOverUI({10, 10})) << "an element that ignores the pointer";

    // The order is read at each raycast, so the change counts without a frame in between.
    box->sortingOrder = 50;
    EXPECT_EQ(system->RaycastAll({400, 240}).front(), lobbyButton) << "the lobby is on top now";

    // Two ways to hide a window: the first deactivates the object, the second only disables the
    // canvas component.
    lobby->gameObject()->SetActive(false);
    box->SetEnabled(false);
    EXPECT_FALSE(system->IsPointerOverUI({400, 240})) << "hidden windows catch nothing";
}

TEST_F(EventSystemTest, TheAnswerCanBeForcedAndFollowsThePointer) {
    Canvas* screen = MakeScreen("Battle", 100);
    MakeImage("Back", screen->transform(), {-350, 190}, {100, 100});
    EXPECT_EQ(EventSystem::current(), system);

    system->pointerPosition = {50, 430};
    EXPECT_TRUE(system->IsPointerOverGameObject());
    system->pointerPosition = {400, 240};
    EXPECT_FALSE(system->IsPointerOverGameObject());

    // The override has three states: true wins over the empty spot under the pointer, false wins
    // over the image at (50, 430), and nullopt hands the answer back to the raycast.
    system->SetPointerOverUI(true);
    EXPECT_TRUE(system->IsPointerOverGameObject());
    system->SetPointerOverUI(false);
    EXPECT_FALSE(system->IsPointerOverUI({50, 430}));
    system->SetPointerOverUI(std::nullopt);
    EXPECT_TRUE(system->IsPointerOverUI({50, 430}));

    system->SetEnabled(false);
    EXPECT_EQ(EventSystem::current(), nullptr);
}

TEST_F(EventSystemTest, ATapPressesTheButtonThatTakesThePointerThere) {
    Canvas* lobby = MakeScreen("Lobby", 100);
    Canvas* box = MakeScreen("MessageBox", 200);
    MakeButton("Play", lobby->transform(), {-200, 0});
    MakeButton("Shop", lobby->transform(), {200, 0});
    Button* hidden = MakeButton("Quit", lobby->transform(), {0, 150});
    Button* inactive = MakeButton("Hangar", lobby->transform(), {0, -150});
    // The box's dimmed backdrop covers the right half of the screen only.
    MakeImage("Dim", box->transform(), {200, 0}, {400, 480});
    hidden->gameObject()->SetActive(false);
    inactive->interactable = false;
    // The gate answers with text. Anything but an empty string refuses the press and shows up
    // again in lastTap()->refused.
    system->pressGate = [this] { return gate; };

    struct Case {
        const char* what;
        Vector2 at;
        std::string gate;
        std::vector<std::string> pressed;
        // Stays empty both when a button was pressed and when none was reached, so it cannot stand
        // in for `pressed`.
        std::string refused;
    };
    // The hidden and inactive buttons are tapped at x 390 because the backdrop begins at 400, edge
    // included. On their centres the backdrop would take the tap and the cases would prove nothing
    // about the buttons.
    const Case cases[] = {
        {"a button", {200, 240}, "", {"Play"}, ""},
        {"its label, inside it", {190, 235}, "", {"Play"}, ""},
        {"a button under a higher window's backdrop", {600, 240}, "", {}, ""},
        {"a hidden button", {390, 390}, "", {}, ""},
        {"an inactive button", {390, 90}, "", {}, "the button is inactive"},
        {"empty user interface", {20, 20}, "", {}, ""},
        {"a button while presses are refused",
         {200, 240},
         "a scene change is under way",
         {},
         "a scene change is under way"},
    };
    for (const Case& c : cases) {
        pressed.clear();
        gate = c.gate;
        Tap(c.at);
        EXPECT_EQ(pressed, c.pressed) << c.what;
        // A tap is recorded even where it meets no element, as at (20, 20). The assertion stops
        // the test here because the next lines dereference the record.
        ASSERT_TRUE(system->lastTap()) << c.what;
        EXPECT_EQ(system->lastTap()->at, c.at) << c.what;
        EXPECT_EQ(system->lastTap()->refused, c.refused) << c.what;
        EXPECT_EQ(system->lastTap()->pressed.get() != nullptr, !c.pressed.empty()) << c.what;
    }
    EXPECT_TRUE(system->IsPointerOverUI({600, 240}));
    EXPECT_FALSE(system->IsPointerOverUI({20, 20})) << "the lobby's canvas alone catches nothing";
}

TEST_F(EventSystemTest, AFingerThatMovesPastTheTapDistancePressesNothing) {
    Canvas* lobby = MakeScreen("Lobby", 100);
    MakeButton("Play", lobby->transform(), {0, 0});
    // The straight distance is about 28 pixels, so the limit of 20 holds for each axis by itself.
    Touch({400, 240}, {420, 220}, 2);
    EXPECT_EQ(pressed, (std::vector<std::string>{"Play"})) << "20 pixels along each axis taps";
    pressed.clear();
    // The finger is still on the button, which spans x 350 to 450, so only the distance can
    // prevent the press.
    Touch({400, 240}, {421, 240}, 2);
    EXPECT_TRUE(pressed.empty()) << "21 pixels is a drag";
    // Down on the button, up off it: the finger slid away.
    MakeButton("Shop", lobby->transform(), {110, 0});
    // By distance this is a tap. Play ends at 450 and Shop begins at 460, edge included, so the
    // finger goes down on one button and up on the other, and neither is pressed.
    Touch({440, 240}, {460, 240}, 1);
    EXPECT_TRUE(pressed.empty());
}

TEST_F(EventSystemTest, TheMouseButtonIsAPointerToo) {
    Canvas* lobby = MakeScreen("Lobby", 100);
    MakeButton("Play", lobby->transform(), {0, 0});
    InputDevice::MouseMove({400, 240});
    InputDevice::MouseDown(0);
    Tick();
    InputDevice::MouseUp(0);
    Tick();
    EXPECT_EQ(pressed, (std::vector<std::string>{"Play"}));
    EXPECT_EQ(system->pointerPosition, (Vector2{400, 240}));
}

class PageDragTest : public EventSystemTest {
protected:
    // The gallery: a scroller of 800 pixels across the screen with `pages` pages side by side.
    void SetUp() override {
        Canvas* screen = MakeScreen("Planets", 100);
        Image* area = MakeImage("Scrollor", screen->transform(), {0, 0}, {800, 400});
        // Without alpha the image cannot be seen, yet it still takes the pointer, so a drag can
        // begin in the gaps between pages.
        area->color = Color(0, 0, 0, 0);
        SceneObject* content = SceneObject::Create("Content", area->transform());
        content->AddComponent<RectTransform>()->sizeDelta = {800, 400};
        // Pages stand one scroller width apart, so 800 pixels of finger travel make one page. Each
        // is 400 wide, which leaves the gaps.
        for (int i = 0; i < 4; ++i)
            MakeImage("Page" + std::to_string(i), content->transform(),
                      {800.0f * static_cast<float>(i), 0}, {400, 300});
        scroller = area->gameObject()->AddComponent<PageScroller>();
        scroller->content = content->transform();
        scroller->onPageChanged.AddListener([this](int page) { pages.push_back(page); });
    }
    PageScroller* scroller = nullptr;
    std::vector<int> pages;
};

TEST_F(PageDragTest, ADragTurnsAPageSettlesOnTheNearestAndStopsAtTheEnds) {
    struct Case {
        const char* what;
        int from;
        float by;  // pixels along x, the finger's way
        std::vector<int> raised;
        int settled;
    };
    // A drag of -300 is 0.375 of a page, so rounding alone would stay on page 0; the swipe turns
    // it. The drag of -1300 goes in steps of 130: the view is at 0.65 after four, raising 1, and
    // at 1.625 after ten, raising 2.
    const Case cases[] = {
        {"a swipe left shows the next page", 0, -300, {1}, 1},
        {"a swipe right the previous one", 2, 300, {1}, 1},
        {"one too short to page", 1, -60, {}, 1},
        {"past the middle of a page", 0, -500, {1}, 1},
        {"over two pages, each raised once", 0, -1300, {1, 2}, 2},
        {"right of the first page", 0, 300, {}, 0},
        {"left of the last page", 3, -300, {}, 3},
        {"far past the last page", 2, -5000, {3}, 3},
    };
    for (const Case& c : cases) {
        // GoToPage raises onPageChanged too, so the list is emptied after it and holds only what
        // the drag raised.
        scroller->GoToPage(c.from);
        pages.clear();
        Touch({400, 240}, {400 + c.by, 240}, 10);
        EXPECT_EQ(pages, c.raised) << c.what;
        EXPECT_EQ(scroller->currentPage(), c.settled) << c.what;
        EXPECT_FALSE(scroller->dragging()) << c.what;
        EXPECT_EQ(scroller->viewPosition(), static_cast<float>(c.settled)) << c.what;
    }
    // The page shown is the one the pointer meets.
    EXPECT_EQ(system->RaycastTop({400, 240})->gameObject()->name(), "Page3");
}

TEST_F(PageDragTest, TheViewFollowsTheFingerWhileItDrags) {
    // Page 0 covers x 200 up to but not including 600, so here the finger lands on the transparent
    // area alone.
    InputDevice::TouchDown(0, {600, 240});
    Tick();
    InputDevice::TouchMove(0, {400, 240});
    Tick();
    EXPECT_TRUE(scroller->dragging());
    // The finger went 200 pixels left, and 200 / 800 is 0.25.
    EXPECT_FLOAT_EQ(scroller->viewPosition(), 0.25f);
    EXPECT_TRUE(pages.empty()) << "the first page is still the nearest";
    // Now 450 pixels from the start, 0.5625 of a page. The event comes during the drag, not at the
    // lift.
    InputDevice::TouchMove(0, {150, 240});
    Tick();
    EXPECT_EQ(pages, (std::vector<int>{1})) << "the next page is nearer now";
    InputDevice::TouchUp(0);
    Tick();
    EXPECT_EQ(scroller->currentPage(), 1);
}

TEST_F(PageDragTest, ATapOnTheScrollerTurnsNothingAndAHiddenOneTakesNoDrag) {
    Tap({400, 240});
    EXPECT_TRUE(pages.empty());
    scroller->gameObject()->SetActive(false);
    // The same 300 pixels turn a page when the scroller is active.
    Touch({400, 240}, {100, 240}, 5);
    EXPECT_TRUE(pages.empty());
    EXPECT_EQ(scroller->currentPage(), 0);
}

}  // namespace
}  // namespace engine
