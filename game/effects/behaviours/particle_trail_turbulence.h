#pragma once

#include <map>
#include <memory>
#include <span>
#include <vector>

#include "engine/assets/type_registry.h"
#include "engine/math/curve.h"
#include "engine/math/gradient.h"
#include "engine/math/matrix.h"
#include "engine/math/vector.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/scene/component.h"
#include "game/effects/behaviours/kept_inverse.h"

namespace game {

// Gives every live particle of the particle system beside it a trail: a child object with a
// line renderer and a TrailTurbulence set up from these fields (and, on request, a
// ShaderColorGradient on the trail material's "_TintColor"). Particles are told apart by their
// rotation, so particles turned alike share one trail. Every disabling destroys the trails.
class ParticleTrailTurbulence : public engine::Component {
public:
    std::shared_ptr<engine::Material> TrailMaterial;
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
    engine::AnimationCurve WidthCurve = engine::AnimationCurve::EaseInOut(0, 1, 1, 1);
    engine::Gradient VertexColor;
    bool IsShaderColor = false;
    float ShaderColorLifeTime = 1;
    engine::Gradient ShaderColor;

    std::map<int, engine::Ref<engine::LineRenderer>> trails;
    engine::Ref<engine::ParticleSystem> emitter;
    std::vector<engine::Particle> particleBuffer;

    static void Register(engine::TypeBuilder<ParticleTrailTurbulence>& t);

    // Equal rotations give equal keys (a zero of either sign counts as one).
    static int RotationKey(engine::Vector3 rotation);

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void RemoveDeadTrails();
    // The emitter's live particles, oldest first, as many as the buffer sized at the start holds.
    std::span<const engine::Particle> LiveParticles(engine::ParticleSystem& system) const;
    engine::LineRenderer* CreateTrail(int key);

    std::vector<int> liveKeys_;  // kept to spare an allocation per clean-up
    KeptInverse toLocal_;        // of the object's world matrix the trails are placed under
};

}  // namespace game
