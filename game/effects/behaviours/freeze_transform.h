#pragma once

#include "engine/assets/type_registry.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace game {

// Puts its object back into its starting local pose at every enabling and, after a delay, pins
// it to the world pose it had, so it no longer moves with its parent. The pinned angles are the
// world angles plus the starting local angles. The first late step after an enabling always
// records: a new object takes its first late step a frame after it was handed out, which would
// otherwise pin it to a pose it never had.
class FreezeTransform : public engine::Component {
public:
    bool FreezePosition = true;
    bool FreezeRotation = true;
    float TimeDelay = 0;

    engine::Vector3 startLocalPosition;
    engine::Vector3 startLocalEuler;
    engine::Vector3 frozenPosition;
    engine::Vector3 frozenEuler;
    float CurrentTime = 0;

    static void Register(engine::TypeBuilder<FreezeTransform>& t);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnLateUpdate() override;

private:
    bool recorded_ = false;
};

}  // namespace game
