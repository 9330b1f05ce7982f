#pragma once

#include <string_view>
#include <utility>

#include "engine/assets/type_registry.h"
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
    // The stretch of the part's stretched particles, as its particle renderer takes it.
    float lengthScale = 1;

    static void Register(engine::TypeBuilder<ProjectileEvent>& t);

    void Init() {}
    void LaserLength(float length) { lengthScale = LaserOffset + LengthScale * length; }
    void Enable();
    void Collision();
};

}  // namespace game
