#include "game/effects/effect_types.h"

#include "engine/assets/type_registry.h"
#include "game/effects/game_effect.h"
#include "game/effects/radial_mover.h"

namespace game::effects {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.Add<GameEffect>("GameEffect").Add<RadialMover>("RadialMover");
}

}  // namespace game::effects
