/*
 * Turns the seconds elapsed in a frame into a value on the frame's object. Begin captures the
 * start value, Apply maps the time through Eased to a fraction and blends from start to target,
 * and End writes the exact target. Begin has to come first, or the blend starts from the initial
 * content of `from`. The object is looked up in each of these calls, so a track whose object has
 * gone does nothing.
 */
#include "game/ui/animation/anim_track.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/scene/transform.h"
#include "game/ui/animation/animation_frame.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

const std::array<float, 11> AnimTrack::smoothStartCurve = {
    0.0f, 0.002f, 0.004f, 0.009f, 0.02f, 0.049f, 0.114f, 0.268f, 0.46f, 0.7f, 1.0f};
const std::array<float, 11> AnimTrack::smoothEndCurve = {
    0.0f, 0.3f, 0.54f, 0.732f, 0.886f, 0.951f, 0.98f, 0.991f, 0.996f, 0.998f, 1.0f};

namespace {

float ClampFraction(float t) {
    if (std::isnan(t)) return 1.0f;
    return engine::Mathf::Clamp01(t);
}

// Blends linearly between neighbouring samples. For t = 0.25, x is 2.5, i is 2 and f is 0.5, so
// the start curve gives 0.004 + (0.009 - 0.004) * 0.5 = 0.0065.
float EvalCurve(const std::array<float, 11>& curve, float t) {
    const float x = ClampFraction(t) * 10.0f;
    const std::int32_t i = engine::Mathf::TruncToInt(x);
    // At t = 1 the index is already the last sample, and curve[at + 1] would read past the end.
    if (i >= 10) return 1.0f;
    const float f = engine::Mathf::Clamp01(x - static_cast<float>(i));
    const auto at = static_cast<std::size_t>(i);
    return curve[at] + (curve[at + 1] - curve[at]) * f;
}

}  // namespace

float AnimTrack::EvalSmoothStart(float t) {
    return EvalCurve(smoothStartCurve, t);
}

float AnimTrack::EvalSmoothEnd(float t) {
    return EvalCurve(smoothEndCurve, t);
}

Vector3 AnimTrack::QuadBezier(Vector3 p0, Vector3 p1, Vector3 p2, float t) {
    const float u = 1.0f - t;
    // The weights add up to 1: t = 0 gives p0, t = 1 gives p2, and t = 0.5 weighs the points 0.25,
    // 0.5 and 0.25.
    return p0 * (u * u) + p1 * (2.0f * u * t) + p2 * (t * t);
}

bool AnimTrack::Eased(float elapsed, float& t) const {
    const float d = frame->duration;
    // A frame of no length is over as soon as it runs.
    const float raw = d > 0 ? ClampFraction(elapsed / d) : 1.0f;
    switch (type) {
        case EaseType::Linear:
            t = raw;
            return true;
        case EaseType::SmoothStart:
            t = EvalSmoothStart(raw);
            return true;
        case EaseType::SmoothEnd:
            t = EvalSmoothEnd(raw);
            return true;
    }
    // Here t is still unset, so a caller must test the result before it reads t.
    return false;
}

void PositionTrack::Begin() {
    if (engine::Transform* target = frame->target()) from = target->position();
}

void PositionTrack::Apply(float elapsed) {
    engine::Transform* target = frame->target();
    float t;
    if (!target || !Eased(elapsed, t)) return;
    target->SetPosition(useBezier ? QuadBezier(from, bezierP, to, t) : Vector3::Lerp(from, to, t));
}

void PositionTrack::End() {
    if (engine::Transform* target = frame->target()) target->SetPosition(to);
}

void RotationTrack::Begin() {
    if (engine::Transform* target = frame->target()) from = target->rotation();
}

void RotationTrack::Apply(float elapsed) {
    engine::Transform* target = frame->target();
    float t;
    if (!target || !Eased(elapsed, t)) return;
    target->SetRotation(Quaternion::Lerp(from, to, t));
}

void RotationTrack::End() {
    if (engine::Transform* target = frame->target()) target->SetRotation(to);
}

void EulerRotationTrack::Begin() {
    engine::Transform* target = frame->target();
    if (!target) return;
    from = target->eulerAngles();
    // From 30 degrees with an offset of 360, the end becomes 390.
    to = to + from;
}

void EulerRotationTrack::Apply(float elapsed) {
    engine::Transform* target = frame->target();
    float t;
    if (!target || !Eased(elapsed, t)) return;
    // The angles are blended before the quaternion is built. 30 and 390 degrees are the same
    // orientation, so a blend of two quaternions would lose the full turn.
    target->SetRotation(Quaternion::Euler(Vector3::Lerp(from, to, t)));
}

void EulerRotationTrack::End() {
    if (engine::Transform* target = frame->target()) target->SetRotation(Quaternion::Euler(to));
}

void ScaleTrack::Begin() {
    if (engine::Transform* target = frame->target()) from = target->localScale();
}

void ScaleTrack::Apply(float elapsed) {
    engine::Transform* target = frame->target();
    float t;
    if (!target || !Eased(elapsed, t)) return;
    target->SetLocalScale(Vector3::Lerp(from, to, t));
}

void ScaleTrack::End() {
    if (engine::Transform* target = frame->target()) target->SetLocalScale(to);
}

}  // namespace game
