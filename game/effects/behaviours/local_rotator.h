#pragma once

#include "engine/assets/type_registry.h"
#include "engine/math/curve.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace game {

// Swings its object back and forth about an axis along a curve read over a loop.
class LocalRotator : public engine::Component {
public:
    float MaxAngle = 15;
    engine::AnimationCurve Curve;
    float LoopLength = 0;
    float Offset = 0;
    engine::Vector3 Axis{0, 1, 0};
    bool useLateStep = false;
    // Loop seconds per second of game time.
    float Speed = 1;

    engine::Quaternion startRotation;
    float loopTime = 0;

    static void Register(engine::TypeBuilder<LocalRotator>& t);

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    void UpdateRotation();
};

}  // namespace game
