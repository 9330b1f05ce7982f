/*
 * Enters the control components in the type registry, each under a text name equal to its class
 * name.
 */
#include "game/control/control_types.h"

#include "engine/assets/type_registry.h"
#include "game/control/arrow_controller.h"
#include "game/control/camera_control.h"
#include "game/control/max_cam.h"
#include "game/control/player_controller.h"
#include "game/control/test_fighter.h"
#include "game/control/test_stage.h"
#include "game/control/wormhole.h"

namespace game::control {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.Add<PlayerController>("PlayerController");
    registry.Add<MaxCam>("MaxCam")
        .Add<Camera_control>("Camera_control")
        .Add<Wormhole>("Wormhole")
        .Add<ArrowController>("ArrowController");
    // The developer scenes also create these two directly in code, through AddComponent with the
    // type.
    registry.Add<TestFighter>("TestFighter").Add<TestStage>("TestStage");
}

}  // namespace game::control
