#pragma once

#include <vector>

namespace engine {

// One key of a curve: its value at a time and the slopes on either side of it.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    constexpr bool operator==(const Keyframe&) const = default;
};

// A keyframed float curve. Between two keys it is the cubic Hermite spline of their values and
// tangents; before the first key and after the last it holds their values. An infinite tangent
// makes a step. No keys read as 0.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are kept in time order.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Flat tangents at both ends: slow in, slow out.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd,
                                    float valueEnd);
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // A time that is not a number reads the first key.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    void AddKey(Keyframe key);

    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
