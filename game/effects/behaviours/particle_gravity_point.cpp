/*
 * Speeds particles up towards a target by changing their velocities in place. Each late step
 * brings the target into the space the particle positions are in, then goes over the live
 * particles once. Without a target or a particle system the step does nothing.
 */
#include "game/effects/behaviours/particle_gravity_point.h"

#include "engine/assets/field_codec.h"

#include <span>

#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace game {

void ParticleGravityPoint::Register(engine::TypeBuilder<ParticleGravityPoint>& t) {
    t.Field("Target", &ParticleGravityPoint::Target);
    t.Field("Force", &ParticleGravityPoint::Force);
    t.Field("StopDistance", &ParticleGravityPoint::StopDistance);
}

void ParticleGravityPoint::OnStart() {
    emitter = GetComponent<engine::ParticleSystem>();
}

void ParticleGravityPoint::OnLateUpdate() {
    engine::SceneObject* target = Target.get();
    engine::ParticleSystem* system = emitter.get();
    if (!target || !system) return;
    // The maximum is read again at each step, so the buffer grows when the system's limit is
    // raised, and it is not shrunk when the limit falls.
    const auto max = static_cast<std::size_t>(system->maxParticles());
    if (particleBuffer.size() < max) particleBuffer.assign(max, {});
    // The particles are worked on where they live: the buffer, sized to the maximum, would take
    // them all, and writing them back would change nothing else.
    const std::span<engine::Particle> particles = system->liveParticles();
    const int n = static_cast<int>(particles.size());
    engine::Vector3 point;
    switch (system->simulationSpace) {
        case engine::ParticleSystemSimulationSpace::Local:
            // Local particles hold positions relative to this object, so the target's world
            // position has to be converted before the two can be subtracted.
            point = transform()->InverseTransformPoint(target->transform()->position());
            break;
        case engine::ParticleSystemSimulationSpace::World:
            point = target->transform()->position();
            break;
        case engine::ParticleSystemSimulationSpace::Custom:
            break;
    }
    // Scaled by the frame time to keep the pull independent of the frame rate: a Force of 2 over a
    // 0.02 s frame adds 0.04 of speed.
    const float gain = engine::Time::deltaTime() * Force;
    for (int i = 0; i < n; ++i) {
        engine::Particle& p = particles[static_cast<std::size_t>(i)];
        const engine::Vector3 toPoint = point - p.position;
        if (StopDistance > 0.001f && toPoint.magnitude() < StopDistance) {
            p.velocity = engine::Vector3::zero();
        } else {
            // Only the direction counts, so far and near particles gain the same speed.
            p.velocity += toPoint.normalized() * gain;
        }
    }
}

}  // namespace game
