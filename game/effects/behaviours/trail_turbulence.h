#pragma once

#include <vector>

#include "engine/assets/type_registry.h"
#include "engine/math/curve.h"
#include "engine/math/vector.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/component.h"

namespace game {

// Draws the recent path of its object on the line renderer beside it: lays vertices at a
// minimum spacing, gives each a lifetime, drifts every vertex through the noise field and by
// gravity, and drops vertices as they expire. Every enabling starts an empty trail.
class TrailTurbulence : public engine::Component {
public:
    // Most vertices laid in one frame: a jump of many spacings spreads them evenly along it.
    static constexpr int kMaxVerticesPerFrame = 64;
    // The spacing used when the template's is not above 0.
    static constexpr float kFallbackSpacing = 0.01f;

    float VertexLifeTime = 1;
    float TrailLifeTime = 0;
    float MinVertexDistance = 0.1f;
    float Gravity = 0;
    engine::Vector3 Frequency{1, 1, 1};
    engine::Vector3 OffsetSpeed{1, 1, 1};
    float Amplitude = 1;
    bool IsTurbulenceStrengthCurve = false;
    float TurbulenceStrength = 1;
    engine::AnimationCurve TurbulenceStrengthCurve = engine::AnimationCurve::EaseInOut(0, 1, 1, 1);

    engine::Ref<engine::LineRenderer> lineRenderer;
    std::vector<engine::Vector3> positions;
    std::vector<float> lifetimes;
    engine::Vector3 noiseOffset;
    bool isInitialized = false;
    float trailTime = 0;

    static void Register(engine::TypeBuilder<TrailTurbulence>& t);

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void InitTrail();
    void AddVertices();
    void ApplyTurbulence();
    void RemoveExpiredVertices();
    int LastExpiredIndex();
    float Spacing();
    // Once per trail, out of the way of the frame step.
    [[gnu::noinline, gnu::cold]] void WarnSpacing();

    bool warnedSpacing_ = false;
    std::vector<engine::Vector3> field_;  // the noise at each vertex, kept for its storage
};

}  // namespace game
