/*
 * Adds six component types to the given registry, each under its own class name. It keeps no
 * state; a further type needs its header and an Add call here.
 */
#include "game/flow/game_types.h"

#include "engine/assets/type_registry.h"
#include "game/effects/game_effect.h"
#include "game/effects/radial_mover.h"
#include "game/flow/launcher.h"
#include "game/ui/animation/go_animation.h"
#include "game/ui/localize_text.h"

namespace game {

void RegisterGameTypes(engine::TypeRegistry& registry) {
    registry.Add<Launcher>("Launcher");
    registry.Add<GameEffect>("GameEffect");
    registry.Add<RadialMover>("RadialMover");
    registry.Add<LocalizeText>("LocalizeText").Add<LocalizeString>("LocalizeString");
    registry.Add<GOAnimation>("GOAnimation");
}

}  // namespace game
