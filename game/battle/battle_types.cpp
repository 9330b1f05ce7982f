/*
 * Puts four component types into the registry it is given, each under a string equal to its class
 * name, in one chain of calls.
 */
#include "game/battle/battle_types.h"

#include "engine/assets/type_registry.h"
#include "game/battle/game_actor.h"
#include "game/battle/game_pawn.h"
#include "game/battle/pawn_group.h"
#include "game/battle/world_manager.h"

namespace game::battle {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.Add<WorldManager>("WorldManager")
        .Add<GameActor>("GameActor")
        .Add<GamePawn>("GamePawn")
        .Add<PawnGroup>("PawnGroup");
}

}  // namespace game::battle
