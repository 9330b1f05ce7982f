/*
 * Scales the frame's raw pointer and wheel deltas to axis units, so 10 pixels of movement read as
 * 1 and one wheel notch as 0.1.
 */
#include "game/control/mouse_look.h"

#include "engine/input/input.h"

namespace game {

namespace {
constexpr float kAxisPerPixel = 0.1f;
constexpr float kAxisPerNotch = 0.1f;
constexpr int kRightButton = 1;
}  // namespace

MouseFrame ReadMouse() {
    const engine::Vector2 delta = engine::Input::mousePositionDelta();
    return {.rightHeld = engine::Input::GetMouseButton(kRightButton),
            .deltaX = delta.x * kAxisPerPixel,
            .deltaY = delta.y * kAxisPerPixel,
            .scroll = engine::Input::mouseScrollDelta().y * kAxisPerNotch};
}

}  // namespace game
