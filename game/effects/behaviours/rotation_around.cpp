/*
 * Turns the object a little each frame, in proportion to the frame time, and returns it to its
 * stored rotation when enabled again.
 */
#include "game/effects/behaviours/rotation_around.h"

#include "engine/assets/field_codec.h"

#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace game {

void RotationAround::Register(engine::TypeBuilder<RotationAround>& t) {
    t.Field("Offset", &RotationAround::Offset);
    t.Field("RotateVector", &RotationAround::RotateVector);
    t.Field("LifeTime", &RotationAround::LifeTime);
}

void RotationAround::OnStart() {
    startWorldRotation = transform()->rotation();
    started_ = true;
}

void RotationAround::OnEnable() {
    CurrentTime = 0;
    if (started_) transform()->SetRotation(startWorldRotation);
}

void RotationAround::OnUpdate() {
    // The time tested is from before this frame, so the last step can overshoot: with LifeTime 1
    // and frames of 0.4 seconds, the object turns for 1.2 seconds.
    if (LifeTime > 0.0001f && CurrentTime >= LifeTime) return;
    const float dt = engine::Time::deltaTime();
    CurrentTime += dt;
    transform()->Rotate(RotateVector * dt, engine::Space::Self);
}

}  // namespace game
