/*
 * Binds three settings of a particle part to template field names and shows or hides the part's
 * whole object; particleRenderer is left out, since Init finds it.
 */
#include "game/weapons/projectile_event.h"

#include "engine/assets/field_codec.h"
#include "engine/scene/scene_object.h"

namespace game {

void ProjectileEvent::Register(engine::TypeBuilder<ProjectileEvent>& t) {
    t.Field("Type", &ProjectileEvent::Type)
        .Field("LaserOffset", &ProjectileEvent::LaserOffset)
        .Field("LengthScale", &ProjectileEvent::LengthScale);
}

void ProjectileEvent::Enable() {
    gameObject()->SetActive(true);
}

void ProjectileEvent::Collision() {
    gameObject()->SetActive(false);
}

}  // namespace game
