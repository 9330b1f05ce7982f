#include "game/screens/window_lobby.h"

#include "engine/render/render_settings.h"
#include "engine/runtime/log.h"

namespace game {

void Window_Lobby::OpenWindow() {
    WindowBase::OpenWindow();
    InitLobby();
}

void Window_Lobby::InitLobby() {
    engine::Log::Info("Window_Lobby.InitLobby");
    // The scene entry's tunnel switched the fog on.
    engine::RenderSettings::SetFog(false);
}

}  // namespace game
