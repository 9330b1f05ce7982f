#include "game/weapons/weapon_types.h"

#include "engine/assets/type_registry.h"
#include "game/weapons/game_laser.h"

namespace game::weapons {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.Add<GameLaser>("GameLaser").Add<GameLightning>("GameLightning");
}

}  // namespace game::weapons
