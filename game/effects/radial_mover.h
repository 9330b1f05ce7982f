#pragma once

#include "engine/assets/type_registry.h"
#include "engine/scene/component.h"

namespace game {

// Circles a part of an effect in its local XY plane, growing from the centre to its radius.
// Moves only when its effect steps it.
class RadialMover : public engine::Component {
public:
    float radius = 0.1f;
    // Seconds from the centre to the full radius.
    float fullRadiusTime = 0.5f;
    // Radians per second of game time.
    float animationDuration = 1;
    bool randomStartOffset = false;
    bool randomDirection = false;
    float elapsedTime = 0;
    float angleOffset = 0;
    float spinDirection = 1;

    static void Register(engine::TypeBuilder<RadialMover>& t);

    void MyUpdate();

protected:
    void OnEnable() override;
};

}  // namespace game
