#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

class EventSystemTest : public testing::EngineTest {
protected:
    EventSystemTest() { system = SceneObject::Create("EventSystem")->AddComponent<EventSystem>(); }

    // A screen-sized canvas of 800 x 480 pixels at the given depth.
    Canvas* MakeScreen(const std::string& name, int order) {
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

    EventSystem* system = nullptr;
};

TEST_F(EventSystemTest, RectanglesNestInsideTheirParents) {
    Canvas* screen = MakeScreen("Screen", 0);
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
    MakeImage("Glass", box->transform(), {0, 0}, {800, 480})->raycastTarget = false;

    EXPECT_EQ(system->RaycastAll({400, 240}),
              (std::vector<Graphic*>{boxButton, boxPanel, lobbyButton}));
    EXPECT_EQ(system->RaycastAll({300, 240}), (std::vector<Graphic*>{lobbyButton}));
    EXPECT_TRUE(system->IsPointerOverUI({300, 240}));
    EXPECT_FALSE(system->IsPointerOverUI({10, 10})) << "an element that ignores the pointer";

    box->sortingOrder = 50;
    EXPECT_EQ(system->RaycastAll({400, 240}).front(), lobbyButton) << "the lobby is on top now";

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

    system->SetPointerOverUI(true);
    EXPECT_TRUE(system->IsPointerOverGameObject());
    system->SetPointerOverUI(false);
    EXPECT_FALSE(system->IsPointerOverUI({50, 430}));
    system->SetPointerOverUI(std::nullopt);
    EXPECT_TRUE(system->IsPointerOverUI({50, 430}));

    system->SetEnabled(false);
    EXPECT_EQ(EventSystem::current(), nullptr);
}

}  // namespace
}  // namespace engine
