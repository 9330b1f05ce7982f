#include "game/control/control_types.h"

#include "engine/assets/type_registry.h"
#include "game/control/player_controller.h"

namespace game::control {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.Add<PlayerController>("PlayerController");
}

}  // namespace game::control
