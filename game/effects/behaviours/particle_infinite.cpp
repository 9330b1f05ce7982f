/*
 * Lets a particle system run for a while after each enabling, then freezes it by setting its
 * simulation speed to 0.
 */
#include "game/effects/behaviours/particle_infinite.h"

#include "engine/assets/field_codec.h"

namespace game {

void ParticleInfinite::Register(engine::TypeBuilder<ParticleInfinite>& t) {
    t.Field("Delay", &ParticleInfinite::Delay);
}

void ParticleInfinite::OnEnable() {
    if (!enabledBefore_) {
        enabledBefore_ = true;
        emitter = GetComponent<engine::ParticleSystem>();
        // Taken at the first enabling only, since a later one may find the speed at 0.
        if (emitter) startSimulationSpeed = emitter->simulationSpeed;
    } else if (engine::ParticleSystem* system = emitter.get()) {
        system->simulationSpeed = startSimulationSpeed;
    }
    // Drops a freeze still waiting from an earlier enabling, which would otherwise cut the new
    // delay short.
    CancelInvoke("FreezeParticles");
    Invoke("FreezeParticles", Delay, [this] { FreezeParticles(); });
}

void ParticleInfinite::FreezeParticles() {
    if (engine::ParticleSystem* system = emitter.get()) system->simulationSpeed = 0;
}

}  // namespace game
