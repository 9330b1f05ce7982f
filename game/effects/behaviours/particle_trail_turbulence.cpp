/*
 * Keeps a set of trail objects in step with the live particles, using a key made from each
 * particle's rotation. Each update first clears out dead trails if there are more trails than
 * particles, then finds or creates the trail for each particle and moves it there. The trail
 * object's own components are set up once, at creation, so later changes to the fields here reach
 * only new trails. The trails map is the shared state: creation adds to it, and the clean-up and
 * disabling take from it.
 */
#include "game/effects/behaviours/particle_trail_turbulence.h"

#include "engine/assets/field_codec.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/effects/behaviours/shader_color_gradient.h"
#include "game/effects/behaviours/trail_turbulence.h"

namespace game {

void ParticleTrailTurbulence::Register(engine::TypeBuilder<ParticleTrailTurbulence>& t) {
    t.Field("TrailMaterial", &ParticleTrailTurbulence::TrailMaterial);
    t.Field("VertexLifeTime", &ParticleTrailTurbulence::VertexLifeTime);
    t.Field("TrailLifeTime", &ParticleTrailTurbulence::TrailLifeTime);
    t.Field("MinVertexDistance", &ParticleTrailTurbulence::MinVertexDistance);
    t.Field("Gravity", &ParticleTrailTurbulence::Gravity);
    t.Field("Frequency", &ParticleTrailTurbulence::Frequency);
    t.Field("OffsetSpeed", &ParticleTrailTurbulence::OffsetSpeed);
    t.Field("Amplitude", &ParticleTrailTurbulence::Amplitude);
    t.Field("IsTurbulenceStrengthCurve", &ParticleTrailTurbulence::IsTurbulenceStrengthCurve);
    t.Field("TurbulenceStrength", &ParticleTrailTurbulence::TurbulenceStrength);
    t.Field("TurbulenceStrengthCurve", &ParticleTrailTurbulence::TurbulenceStrengthCurve);
    t.Field("WidthCurve", &ParticleTrailTurbulence::WidthCurve);
    t.Field("VertexColor", &ParticleTrailTurbulence::VertexColor);
    t.Field("IsShaderColor", &ParticleTrailTurbulence::IsShaderColor);
    t.Field("ShaderColorLifeTime", &ParticleTrailTurbulence::ShaderColorLifeTime);
    t.Field("ShaderColor", &ParticleTrailTurbulence::ShaderColor);
}

// Mixes the bits of the three angles into one number: (1, 0, 0) gives 1065353216 and (0, 1, 0)
// gives -33554432. Different rotations can still meet in one key, and their particles then share a
// trail.
int ParticleTrailTurbulence::RotationKey(engine::Vector3 rotation) {
    // Negative zero equals zero but has its sign bit set, so it is replaced before the bits are
    // taken.
    auto bits = [](float value) { return std::bit_cast<std::uint32_t>(value == 0 ? 0.0f : value); };
    return static_cast<int>(bits(rotation.x) ^ (bits(rotation.y) << 2) ^ (bits(rotation.z) >> 2));
}

void ParticleTrailTurbulence::OnStart() {
    emitter = GetComponent<engine::ParticleSystem>();
    // Only the size of this buffer is used: it caps how many particles get a trail at the maximum
    // found at the start.
    if (emitter) particleBuffer.assign(static_cast<std::size_t>(emitter->maxParticles()), {});
}

std::span<const engine::Particle> ParticleTrailTurbulence::LiveParticles(
    engine::ParticleSystem& system) const {
    const std::span<const engine::Particle> live = system.liveParticles();
    return live.first(std::min(live.size(), particleBuffer.size()));
}

engine::LineRenderer* ParticleTrailTurbulence::CreateTrail(int key) {
    engine::SceneObject* trail = engine::SceneObject::Create(std::to_string(key), transform());
    trail->SetLayer(gameObject()->layer());
    // Placed at the emitter for now; OnUpdate moves it to its particle right after this returns.
    trail->transform()->SetPosition(transform()->position());
    auto* line = trail->AddComponent<engine::LineRenderer>();
    // The line's points are in world space, so moving the trail object does not drag along the
    // points already laid.
    line->useWorldSpace = true;
    line->SetSharedMaterial(TrailMaterial);
    line->widthCurve = WidthCurve;
    line->colorGradient = VertexColor;
    auto* turbulence = trail->AddComponent<TrailTurbulence>();
    turbulence->VertexLifeTime = VertexLifeTime;
    turbulence->TrailLifeTime = TrailLifeTime;
    turbulence->MinVertexDistance = MinVertexDistance;
    turbulence->Gravity = Gravity;
    turbulence->Frequency = Frequency;
    turbulence->OffsetSpeed = OffsetSpeed;
    turbulence->Amplitude = Amplitude;
    turbulence->IsTurbulenceStrengthCurve = IsTurbulenceStrengthCurve;
    turbulence->TurbulenceStrength = TurbulenceStrength;
    turbulence->TurbulenceStrengthCurve = TurbulenceStrengthCurve;
    if (IsShaderColor) {
        auto* color = trail->AddComponent<ShaderColorGradient>();
        color->ShaderColorProperty = "_TintColor";
        color->IsLoop = false;
        color->LifeTime = ShaderColorLifeTime;
        color->Color = ShaderColor;
    }
    // Stored under the key so that the next particle or frame with the same rotation finds this
    // trail instead of making another.
    trails[key] = line;
    return line;
}

void ParticleTrailTurbulence::OnUpdate() {
    engine::ParticleSystem* system = emitter.get();
    if (!system) return;
    // Read where they live, as many as the buffer holds: nothing below changes the particles.
    const std::span<const engine::Particle> particles = LiveParticles(*system);
    const int n = static_cast<int>(particles.size());
    // The clean-up runs only when there are more trails than particles. With 3 trails and 3
    // particles, one of them new, a fourth trail is made first; in the next frame 4 is above 3 and
    // the dead one goes.
    if (trails.size() > static_cast<std::size_t>(n)) RemoveDeadTrails();
    const bool world = system->simulationSpace == engine::ParticleSystemSimulationSpace::World;
    // World particles already hold world positions; for the others the object's position is added.
    // With an unturned, unscaled object at (5, 0, 0), a local particle at (1, 0, 0) becomes (6, 0,
    // 0), and toLocal brings it back to (1, 0, 0).
    const engine::Vector3 origin = world ? engine::Vector3::zero() : transform()->position();
    // The trails are children of this object: one inverse for all of them, and for every
    // frame the object keeps its place.
    const engine::Matrix4x4& toLocal = toLocal_.Of(transform()->localToWorldMatrix());
    for (int i = 0; i < n; ++i) {
        const engine::Particle& particle = particles[static_cast<std::size_t>(i)];
        const int key = RotationKey(particle.rotation3D);
        engine::LineRenderer* line = nullptr;
        if (auto found = trails.find(key); found != trails.end()) {
            line = found->second.get();
            // Destroyed elsewhere: the particle goes without until the key is dropped.
            if (!line) continue;
        } else {
            line = CreateTrail(key);
        }
        line->transform()->SetLocalPosition(toLocal.MultiplyPoint3x4(particle.position + origin));
    }
}

// Gathers the keys of the live particles and destroys each trail whose key is not among them.
// Without a particle system the list stays empty, so all trails go.
void ParticleTrailTurbulence::RemoveDeadTrails() {
    engine::ParticleSystem* system = emitter.get();
    liveKeys_.clear();
    if (system) {
        for (const engine::Particle& particle : LiveParticles(*system))
            liveKeys_.push_back(RotationKey(particle.rotation3D));
    }
    // The binary search below needs the keys in order; duplicates do no harm.
    std::sort(liveKeys_.begin(), liveKeys_.end());
    for (auto it = trails.begin(); it != trails.end();) {
        if (std::binary_search(liveKeys_.begin(), liveKeys_.end(), it->first)) {
            ++it;
            continue;
        }
        // Destroys the whole trail object, so its other components go with the line. If the line
        // is already gone, only the map entry is left to drop.
        if (engine::LineRenderer* line = it->second.get()) engine::Destroy(line->gameObject());
        it = trails.erase(it);
    }
}

void ParticleTrailTurbulence::OnDisable() {
    for (auto& [key, line] : trails) {
        if (line) engine::Destroy(line->gameObject());
    }
    // With the map empty, the next update after an enabling builds new trails instead of finding
    // references to destroyed ones.
    trails.clear();
}

}  // namespace game
