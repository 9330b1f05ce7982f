/*
 * Moves its object on a circle around its local origin. OnEnable starts the growth over, which a
 * reused effect needs, and draws the random start; MyUpdate then works the position out afresh
 * from the clock, so no error adds up from step to step.
 */
#include "game/effects/radial_mover.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/field_codec.h"
#include "engine/runtime/random.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace game {

void RadialMover::Register(engine::TypeBuilder<RadialMover>& t) {
    t.Field("radius", &RadialMover::radius);
    t.Field("fullRadiusTime", &RadialMover::fullRadiusTime);
    t.Field("animationDuration", &RadialMover::animationDuration);
    t.Field("randomStartOffset", &RadialMover::randomStartOffset);
    t.Field("randomDirection", &RadialMover::randomDirection);
}

void RadialMover::OnEnable() {
    elapsedTime = 0;
    if (randomStartOffset) angleOffset = engine::Random::Value();
    if (randomDirection) spinDirection = engine::Random::Value() < 0.5f ? 1.0f : -1.0f;
}

void RadialMover::MyUpdate() {
    elapsedTime += engine::Time::deltaTime();
    // A template without a growing time stands at its full radius at once.
    const float k =
        fullRadiusTime > 0 ? std::clamp(elapsedTime / fullRadiusTime, 0.0f, 1.0f) : 1.0f;
    // The angle follows the shared game clock, while the growth follows elapsedTime: with the
    // defaults, 0.25 s after enabling k is 0.5 and the part stands 0.05 from the centre.
    const float angle = spinDirection * engine::Time::time() * animationDuration + angleOffset;
    engine::Transform* own = transform();
    const engine::Vector3 local = own->localPosition();
    own->SetLocalPosition({k * radius * std::cos(angle), k * radius * std::sin(angle), local.z});
}

}  // namespace game
