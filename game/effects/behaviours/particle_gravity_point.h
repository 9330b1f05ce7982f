#pragma once

#include <vector>

#include "engine/assets/type_registry.h"
#include "engine/render/particle_system.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace game {

// Pulls the particles of the particle system beside it towards a target object, after all
// frame steps; particles nearer than StopDistance (when above 0.001) stop.
class ParticleGravityPoint : public engine::Component {
public:
    engine::Ref<engine::SceneObject> Target;
    // Speed gained per second towards the target.
    float Force = 1;
    float StopDistance = 0;

    engine::Ref<engine::ParticleSystem> emitter;
    std::vector<engine::Particle> particleBuffer;

    static void Register(engine::TypeBuilder<ParticleGravityPoint>& t);

protected:
    void OnStart() override;
    void OnLateUpdate() override;
};

}  // namespace game
