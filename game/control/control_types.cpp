#include "game/control/control_types.h"

#include "engine/assets/type_registry.h"
#include "game/control/player_controller.h"
#include "game/control/test_fighter.h"
#include "game/control/test_stage.h"

namespace game::control {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.Add<PlayerController>("PlayerController");
    registry.Add<TestFighter>("TestFighter").Add<TestStage>("TestStage");
}

}  // namespace game::control
