#pragma once

#include <array>
#include <cstdint>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace game {

class AnimationFrame;

// The timing curve of a tween track.
enum class EaseType : std::int32_t { Linear = 0, SmoothStart = 1, SmoothEnd = 2 };

// One property of a frame's object, animated from its value when the frame begins to a target.
// The frame supplies the object and the duration at every use.
class AnimTrack {
public:
    AnimTrack(AnimationFrame* frame, EaseType type) : type(type), frame(frame) {}
    virtual ~AnimTrack() = default;
    AnimTrack(const AnimTrack&) = delete;
    AnimTrack& operator=(const AnimTrack&) = delete;

    virtual void Begin() {}
    // `elapsed`: seconds since the frame began.
    virtual void Apply(float elapsed) { (void)elapsed; }
    virtual void Stop() {}
    virtual void End() {}

    // Samples at ten equal steps of the normalised time.
    static const std::array<float, 11> smoothStartCurve;
    static const std::array<float, 11> smoothEndCurve;

    // The eased fraction; t is clamped to [0, 1] first (a t that is not a number counts as 1),
    // so the table index always stays inside the table.
    static float EvalSmoothStart(float t);
    static float EvalSmoothEnd(float t);
    static engine::Vector3 QuadBezier(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                      float t);

    EaseType type;
    AnimationFrame* frame;

protected:
    // The eased fraction of the frame at `elapsed`, or none for an ease type outside the
    // enumeration. A frame without length counts as done (1), and an elapsed time that gives no
    // number does too: no NaN reaches the target.
    bool Eased(float elapsed, float& t) const;
};

class PositionTrack final : public AnimTrack {
public:
    PositionTrack(AnimationFrame* frame, engine::Vector3 to, engine::Vector3 bezierP, EaseType type)
        : AnimTrack(frame, type), to(to), bezierP(bezierP), useBezier(true) {}
    PositionTrack(AnimationFrame* frame, engine::Vector3 to, EaseType type)
        : AnimTrack(frame, type), to(to) {}

    void Begin() override;
    void Apply(float elapsed) override;
    void End() override;

    engine::Vector3 from;
    engine::Vector3 to;
    engine::Vector3 bezierP;
    bool useBezier = false;
};

class RotationTrack final : public AnimTrack {
public:
    RotationTrack(AnimationFrame* frame, engine::Quaternion to, EaseType type)
        : AnimTrack(frame, type), to(to) {}

    void Begin() override;
    void Apply(float elapsed) override;
    void End() override;

    engine::Quaternion from{0, 0, 0, 0};
    engine::Quaternion to;
};

// Turns by an offset of Euler angles, interpolating the angles themselves: an offset of 360 in
// one angle is a full revolution.
class EulerRotationTrack final : public AnimTrack {
public:
    // `to` is the offset until Begin makes it the absolute angles at the end.
    EulerRotationTrack(AnimationFrame* frame, engine::Vector3 to, EaseType type)
        : AnimTrack(frame, type), to(to) {}

    // Not idempotent: each call adds the current angles to `to` again.
    void Begin() override;
    void Apply(float elapsed) override;
    void End() override;

    engine::Vector3 from;
    engine::Vector3 to;
};

class ScaleTrack final : public AnimTrack {
public:
    ScaleTrack(AnimationFrame* frame, engine::Vector3 to, EaseType type)
        : AnimTrack(frame, type), to(to) {}

    void Begin() override;
    void Apply(float elapsed) override;
    void End() override;

    engine::Vector3 from;
    engine::Vector3 to;
};

}  // namespace game
