/*
 * Adds scaled mouse movement to a stored yaw and pitch while the right button is held, and writes
 * them out as the object's rotation.
 */
#include "game/control/camera_control.h"

#include "engine/assets/field_codec.h"
#include "engine/scene/transform.h"
#include "game/control/mouse_look.h"

namespace game {

void Camera_control::Register(engine::TypeBuilder<Camera_control>& t) {
    t.Field("speedH", &Camera_control::speedH);
    t.Field("speedV", &Camera_control::speedV);
    t.Field("yaw", &Camera_control::yaw);
    t.Field("pitch", &Camera_control::pitch);
}

void Camera_control::OnUpdate() {
    if (firstFrame_) {
        firstFrame_ = false;
        return;
    }
    const MouseFrame mouse = ReadMouse();
    if (!mouse.rightHeld) return;
    // Not scaled by the frame time, and nothing is clamped.
    yaw += speedH * mouse.deltaX;
    pitch -= speedV * mouse.deltaY;
    // Sets all three angles from the fields, roll being 0, so a drag continues from yaw and pitch.
    transform()->SetEulerAngles({pitch, yaw, 0});
}

}  // namespace game
