#include "game/control/control_types.h"

#include "engine/assets/type_registry.h"
#include "game/control/camera_control.h"
#include "game/control/max_cam.h"
#include "game/control/player_controller.h"

namespace game::control {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.Add<PlayerController>("PlayerController");
    registry.Add<MaxCam>("MaxCam").Add<Camera_control>("Camera_control");
}

}  // namespace game::control
