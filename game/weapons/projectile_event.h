#pragma once

#include <string_view>
#include <utility>

#include "engine/assets/type_registry.h"
#include "engine/render/particle_system.h"
#include "engine/scene/component.h"

namespace game {

enum class ProjectileEventType { Collision = 0, Laser = 1 };

}  // namespace game

template <>
struct engine::EnumNames<game::ProjectileEventType> {
    static constexpr std::pair<game::ProjectileEventType, std::string_view> values[] = {
        {game::ProjectileEventType::Collision, "Collision"},
        {game::ProjectileEventType::Laser, "Laser"},
    };
};

namespace game {

// A particle part of a shot template: a Collision part, or a Laser part that the shot
// stretches to its target's distance.
class ProjectileEvent : public engine::Component {
public:
    ProjectileEventType Type = ProjectileEventType::Collision;
    float LaserOffset = 0;
    float LengthScale = 1;
    // The renderer of the part's particles, whose length scale stretches them; cached by Init.
    engine::Ref<engine::ParticleSystemRenderer> particleRenderer;

    static void Register(engine::TypeBuilder<ProjectileEvent>& t);

    void Init() { particleRenderer = GetComponent<engine::ParticleSystemRenderer>(); }
    void LaserLength(float length) {
        if (particleRenderer) particleRenderer->lengthScale = LaserOffset + LengthScale * length;
    }
    void Enable();
    void Collision();
};

}  // namespace game
