#pragma once

#include <vector>

#include "engine/assets/type_registry.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/scene/component.h"
#include "game/effects/behaviours/kept_inverse.h"

namespace game {

// Gives every live particle of the particle system beside it a point of light that follows it
// and takes its colour and size. The emitter is held to `maxLights` particles, one light each.
class ParticleLight : public engine::Component {
public:
    float LightIntencityMultiplayer = 1;
    engine::LightShadows Shadows = engine::LightShadows::None;

    engine::Ref<engine::ParticleSystem> emitter;
    std::vector<engine::Particle> particleBuffer;
    std::vector<engine::Ref<engine::Light>> lights;
    int maxLights = 20;

    static void Register(engine::TypeBuilder<ParticleLight>& t);

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    KeptInverse toLocal_;  // of the object's world matrix the lights are placed under
};

}  // namespace game
