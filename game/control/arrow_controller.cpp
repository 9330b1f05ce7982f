/*
 * Swaps the shared material on the centre mesh between Green and Red and remembers the last choice
 * for IsGreen.
 */
#include "game/control/arrow_controller.h"

#include "engine/assets/field_codec.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"

namespace game {

void ArrowController::Register(engine::TypeBuilder<ArrowController>& t) {
    t.Field("Center", &ArrowController::Center);
    t.Field("Red", &ArrowController::Red);
    t.Field("Green", &ArrowController::Green);
}

void ArrowController::SetColor(bool ok) {
    isGreen_ = ok;
    // The flag is already stored, so IsGreen follows the call even without a centre object.
    if (!Center) return;
    if (auto* renderer = Center->GetComponent<engine::MeshRenderer>())
        renderer->SetSharedMaterial(ok ? Green : Red);
}

}  // namespace game
