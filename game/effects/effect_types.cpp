#include "game/effects/effect_types.h"

#include "engine/assets/type_registry.h"
#include "game/effects/behaviours/light_source.h"
#include "game/effects/behaviours/reflection_pass.h"
#include "game/effects/behaviours/skybox_rotator.h"
#include "game/effects/game_effect.h"
#include "game/effects/radial_mover.h"

namespace game::effects {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.Add<GameEffect>("GameEffect").Add<RadialMover>("RadialMover");
    registry.Add<Reflection_pass>("Reflection_pass")
        .Add<LightSource>("LightSource")
        .Add<Skybox_rotator>("Skybox_rotator");
}

}  // namespace game::effects
