#pragma once

#include "game/ui/window_base.h"

namespace game {

// The home screen over the lobby scene. For now it only refreshes what the scene shows.
class Window_Lobby : public WindowBase {
public:
    // Runs InitLobby after showing the window.
    void OpenWindow() override;
    // Refreshes the lobby from the settings and the player data; every opening runs it.
    void InitLobby();
};

}  // namespace game
