#include "game/core/launcher.h"

#include "engine/runtime/log.h"

namespace game {

// Stands in until the start-up flow arrives.
void Launcher::OnStart() {
    engine::Log::Info("Launcher started");
}

}  // namespace game
