#include "game/core/game_types.h"

#include "game/effects/game_effect.h"
#include "game/effects/radial_mover.h"

namespace game {

void RegisterGameTypes(engine::TypeRegistry& registry) {
    registry.Add<GameEffect>("GameEffect");
    registry.Add<RadialMover>("RadialMover");
}

}  // namespace game
