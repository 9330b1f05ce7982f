#pragma once

#include "engine/assets/type_registry.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace game {

// Spins its object about its own axes at a constant rate for `LifeTime` seconds after every
// enabling (for ever when `LifeTime` is 0.0001 or less), starting each time from its first
// world rotation.
class RotationAround : public engine::Component {
public:
    engine::Vector3 Offset{0, 0, 1};
    engine::Vector3 RotateVector{0, 0, 1};
    float LifeTime = 1;
    float CurrentTime = 0;

    engine::Quaternion startWorldRotation;

    static void Register(engine::TypeBuilder<RotationAround>& t);

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    bool started_ = false;
};

}  // namespace game
