#include "game/control/arrow_controller.h"

#include "engine/assets/field_codec.h"

namespace game {

void ArrowController::Register(engine::TypeBuilder<ArrowController>& t) {
    t.Field("Center", &ArrowController::Center)
        .Field("Green", &ArrowController::Green)
        .Field("Red", &ArrowController::Red);
}

void ArrowController::SetColor(bool ok) {
    isGreen_ = ok;
    if (Center) CenterColor = ok ? Green : Red;
}

}  // namespace game
