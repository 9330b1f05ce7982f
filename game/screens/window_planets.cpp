/*
 * Runs the planet gallery and hides the lobby's battle content while it is open. Init binds the
 * header and the scroller, whose page event goes to OnPageChanged to rename the header. OpenWindow
 * and CloseWindow each call the base class first and then switch the lobby through
 * ShowLobbyBattle.
 */
#include "game/screens/window_planets.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll.h"
#include "game/core/sound_manager.h"
#include "game/screens/screen_texts.h"
#include "game/screens/window_lobby.h"
#include "game/ui/gui_controller.h"

namespace game {

namespace {
const ChildPath kName{"Header", "Text"};
const ChildPath kExit{"Exit"};
const ChildPath kScroller{"Scrollor"};
}  // namespace

std::vector<ChildPath> Window_Planets::BoundChildren() {
    return {kName, kExit, kScroller};
}

void Window_Planets::Init(engine::Transform* parent) {
    WindowBase::Init(parent);
    nameText = FindControl<engine::Text>(kName);
    const engine::Ref<Window_Planets> self(this);
    BindButton(kExit, &Window_Planets::OnClose);
    pageScroller = FindControl<engine::PageScroller>(kScroller);
    if (engine::PageScroller* scroller = pageScroller.get()) {
        // The listener keeps a Ref and tests it at each event, so a page change after the window
        // is gone does nothing.
        scroller->onPageChanged.AddListener([self](int page) {
            if (Window_Planets* window = self.get()) window->OnPageChanged(page);
        });
    }
    // Gives the header the title of page 0 at once, without waiting for a first page event.
    OnPageChanged(0);
}

void Window_Planets::OpenWindow() {
    WindowBase::OpenWindow();
    ShowLobbyBattle(false);
}

void Window_Planets::CloseWindow() {
    WindowBase::CloseWindow();
    ShowLobbyBattle(true);
}

// Asks the manager to close and leaves the lobby alone: bringing its content back is the work of
// CloseWindow.
void Window_Planets::OnClose() {
    SoundManager::Instance()->Play("Click1", 0.1f, false);
    GUIController::Instance()->CloseWindow(WindowType::Planets);
}

void Window_Planets::OnPageChanged(int page) {
    if (engine::Text* text = nameText.get()) text->text = PlanetTitle(page);
}

void Window_Planets::ShowLobbyBattle(bool visible) {
    GUIController* gui = GUIController::Instance();
    // When every window closes at once the lobby may have closed first: its content is still
    // brought back, so that it shows when the lobby opens again.
    auto* lobby = dynamic_cast<Window_Lobby*>(visible ? gui->GetWindow(WindowType::Lobby)
                                                      : gui->GetOpenWindow(WindowType::Lobby));
    // dynamic_cast turns a null window into null, so without a lobby the call has no effect.
    if (lobby) lobby->VisibleBattle(visible);
}

}  // namespace game
