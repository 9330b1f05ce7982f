#pragma once

#include "engine/scene/object.h"
#include "game/ui/window_base.h"

namespace engine {
class PageScroller;
class Text;
}  // namespace engine

namespace game {

// The planet gallery: one page per planet, swiped sideways; the header names the planet of the
// page shown. While it is open the lobby's battle content is hidden.
class Window_Planets : public WindowBase {
public:
    // The children of the layout that Init binds.
    static std::vector<ChildPath> BoundChildren();
    void Init(engine::Transform* parent) override;
    // Hides the open lobby's battle content.
    void OpenWindow() override;
    // Shows it again, however the gallery was closed.
    void CloseWindow() override;

    // "Exit".
    void OnClose();
    // The scroller's page-changed event: the header follows the page.
    void OnPageChanged(int page);

    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::PageScroller> pageScroller;

private:
    // Hides the open lobby's battle content, or shows the lobby's content again.
    static void ShowLobbyBattle(bool visible);
};

}  // namespace game
