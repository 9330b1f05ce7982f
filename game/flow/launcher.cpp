#include "game/flow/launcher.h"

#include "game/flow/game_engine.h"

namespace game {

void Launcher::OnStart() {
    StartTask(Launch());
}

engine::Task Launcher::Launch() {
    // The start-up goes on after the first scene load has taken this object away: its steps
    // that outlive the launcher run on the game engine's own object.
    co_await GameEngine::Instance()->StartEngine();
}

}  // namespace game
