#pragma once

#include "engine/assets/type_registry.h"
#include "engine/render/particle_system.h"
#include "engine/scene/component.h"

namespace game {

// Stops the particle simulation beside it `Delay` seconds after every enabling, so the
// particles stay where they are; every enabling lets it run again at its first speed.
class ParticleInfinite : public engine::Component {
public:
    float Delay = 3;

    engine::Ref<engine::ParticleSystem> emitter;
    float startSimulationSpeed = 0;

    static void Register(engine::TypeBuilder<ParticleInfinite>& t);

protected:
    void OnEnable() override;

private:
    void FreezeParticles();

    bool enabledBefore_ = false;
};

}  // namespace game
