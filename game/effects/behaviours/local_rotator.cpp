/*
 * Turns an object away from its starting rotation by an angle read from a looping curve. Just one
 * of the two frame steps does the work, chosen by useLateStep, so the loop time advances once per
 * frame.
 */
#include "game/effects/behaviours/local_rotator.h"

#include "engine/assets/field_codec.h"

#include "engine/math/mathf.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace game {

void LocalRotator::Register(engine::TypeBuilder<LocalRotator>& t) {
    t.Field("MaxAngle", &LocalRotator::MaxAngle);
    t.Field("Curve", &LocalRotator::Curve);
    t.Field("LoopLength", &LocalRotator::LoopLength);
    t.Field("Offset", &LocalRotator::Offset);
    t.Field("Axis", &LocalRotator::Axis);
    t.Field("useLateStep", &LocalRotator::useLateStep);
}

void LocalRotator::OnStart() {
    startRotation = transform()->localRotation();
    loopTime = Offset;
}

void LocalRotator::OnUpdate() {
    if (!useLateStep) UpdateRotation();
}

void LocalRotator::OnLateUpdate() {
    if (useLateStep) UpdateRotation();
}

void LocalRotator::UpdateRotation() {
    loopTime += engine::Time::deltaTime() * Speed;
    // A loop of no length has nothing to wrap into.
    if (LoopLength > 0) loopTime = engine::Mathf::Repeat(loopTime, LoopLength);
    // With a LoopLength of 2, a loop time of 2.5 has wrapped to 0.5 and reads the curve at 0.25.
    const float c = Curve.Evaluate(loopTime / LoopLength);
    // Built from startRotation each time, so no error adds up over the frames. A curve value of
    // 0.5 with MaxAngle 15 and the y axis gives a turn of 7.5 about y.
    transform()->SetLocalRotation(startRotation * engine::Quaternion::Euler(Axis * (c * MaxAngle)));
}

}  // namespace game
