/*
 * Gives four weapon classes the names under which templates ask for them; a name changed here must
 * change in the template data too.
 */
#include "game/weapons/weapon_types.h"

#include "engine/assets/type_registry.h"
#include "game/weapons/game_laser.h"
#include "game/weapons/game_projectile.h"
#include "game/weapons/projectile_event.h"

namespace game::weapons {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.Add<GameProjectile>("GameProjectile").Add<ProjectileEvent>("ProjectileEvent");
    registry.Add<GameLaser>("GameLaser").Add<GameLightning>("GameLightning");
}

}  // namespace game::weapons
