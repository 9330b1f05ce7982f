#include "game/flow/game_types.h"

#include "engine/assets/type_registry.h"
#include "engine/render/sprite_renderer.h"
#include "game/battle/game_actor.h"
#include "game/battle/game_pawn.h"
#include "game/battle/pawn_group.h"
#include "game/battle/world_manager.h"
#include "game/effects/behaviours/light_source.h"
#include "game/effects/behaviours/reflection_pass.h"
#include "game/effects/behaviours/skybox_rotator.h"
#include "game/effects/game_effect.h"
#include "game/effects/radial_mover.h"
#include "game/flow/launcher.h"
#include "game/ui/animation/sprite_animation.h"
#include "game/ui/localize_text.h"

namespace game {

void RegisterGameTypes(engine::TypeRegistry& registry) {
    registry.Add<Launcher>("Launcher");
    registry.Add<GameEffect>("GameEffect");
    registry.Add<RadialMover>("RadialMover");
    registry.Add<Reflection_pass>("Reflection_pass")
        .Add<LightSource>("LightSource")
        .Add<Skybox_rotator>("Skybox_rotator");
    registry.Add<LocalizeText>("LocalizeText").Add<LocalizeString>("LocalizeString");
    registry.Add<engine::SpriteRenderer>("SpriteRenderer");
    registry.Add<SAnimationController>("SAnimationController").Add<SAnimation>("SAnimation");
    registry.Add<WorldManager>("WorldManager")
        .Add<GameActor>("GameActor")
        .Add<GamePawn>("GamePawn")
        .Add<PawnGroup>("PawnGroup");
}

}  // namespace game
