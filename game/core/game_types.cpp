/*
 * Pairs three component classes with the text names under which the passed registry lists them;
 * the registry stays the caller's.
 */
#include "game/core/game_types.h"

#include "engine/assets/type_registry.h"
#include "game/core/launcher.h"
#include "game/effects/game_effect.h"
#include "game/effects/radial_mover.h"

namespace game {

void RegisterGameTypes(engine::TypeRegistry& registry) {
    registry.Add<Launcher>("Launcher");
    registry.Add<GameEffect>("GameEffect");
    registry.Add<RadialMover>("RadialMover");
}

}  // namespace game
