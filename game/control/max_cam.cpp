/*
 * Orbits a camera about a target. Init measures the starting distance and rotation from where the
 * camera stands; it runs on enable and again on start. OnLateUpdate then turns each frame's mouse
 * input into a wanted rotation and distance, moves the current ones part of the way there, and
 * places the camera from them.
 */
#include "game/control/max_cam.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/field_codec.h"
#include "engine/math/mathf.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "game/control/mouse_look.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

void MaxCam::Register(engine::TypeBuilder<MaxCam>& t) {
    t.Field("target", &MaxCam::target);
    t.Field("targetOffset", &MaxCam::targetOffset);
    t.Field("distance", &MaxCam::distance);
    t.Field("maxDistance", &MaxCam::maxDistance);
    t.Field("minDistance", &MaxCam::minDistance);
    t.Field("xSpeed", &MaxCam::xSpeed);
    t.Field("ySpeed", &MaxCam::ySpeed);
    t.Field("yMinLimit", &MaxCam::yMinLimit);
    t.Field("yMaxLimit", &MaxCam::yMaxLimit);
    t.Field("zoomRate", &MaxCam::zoomRate);
    t.Field("zoomDampening", &MaxCam::zoomDampening);
}

void MaxCam::Init() {
    engine::Transform* self = transform();
    // A later Init finds the target made here, so only one is created.
    if (!target) {
        engine::SceneObject* made = engine::SceneObject::Create("Cam Target");
        made->transform()->SetPosition(self->position() + self->forward() * distance);
        target = made->transform();
    }
    distance = Vector3::Distance(self->position(), target->position());
    currentDistance = distance;
    desiredDistance = distance;
    position = self->position();
    currentRotation = self->rotation();
    desiredRotation = currentRotation;
    yaw = Vector3::Angle(Vector3::right(), self->right());
    pitch = Vector3::Angle(Vector3::up(), self->up());
}

float MaxCam::ClampAngle(float angle, float min, float max) {
    // 400 becomes 40, while 800 becomes 440 and is left to the clamp.
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return engine::Mathf::Clamp(angle, min, max);
}

void MaxCam::OnLateUpdate() {
    if (!target) return;
    engine::Transform* self = transform();
    const float dt = engine::Time::deltaTime();
    // At a dampening of 5, a 0.02 s frame covers 0.1 of the gap. The cap makes frames of 0.2 s or
    // more land on the goal instead of passing it.
    const float damping = std::min(1.0f, dt * zoomDampening);
    const MouseFrame mouse = ReadMouse();
    if (mouse.rightHeld) {
        // Mouse movement is already a per-frame amount, so no frame time enters. At speed 200, 10
        // pixels read as 1 and turn the camera by 4 degrees.
        yaw += mouse.deltaX * xSpeed * 0.02f;
        pitch -= mouse.deltaY * ySpeed * 0.02f;
        pitch = ClampAngle(pitch, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
        desiredRotation = Quaternion::Euler(pitch, yaw, 0);
        currentRotation = Quaternion::Lerp(self->rotation(), desiredRotation, damping);
        self->SetRotation(currentRotation);
    }
    // Zooming is proportional to the distance.
    desiredDistance -= mouse.scroll * dt * static_cast<float>(zoomRate) * std::abs(desiredDistance);
    desiredDistance = engine::Mathf::Clamp(desiredDistance, minDistance, maxDistance);
    currentDistance = engine::Mathf::Lerp(currentDistance, desiredDistance, damping);
    // The offset is subtracted in world axes, not turned with the camera, so a positive y lowers
    // the camera.
    position = target->position() -
               (currentRotation * Vector3::forward() * currentDistance + targetOffset);
    self->SetPosition(position);
}

}  // namespace game
