#pragma once

#include "engine/assets/type_registry.h"
#include "engine/scene/component.h"

namespace game {

// Free look: while the right mouse button is held the object turns by the mouse movement.
class Camera_control : public engine::Component {
public:
    static void Register(engine::TypeBuilder<Camera_control>& t);

    // Degrees per unit of mouse movement.
    float speedH = 2;
    float speedV = 2;
    float yaw = 0;
    float pitch = 0;

protected:
    void OnUpdate() override;

private:
    // The first frame's mouse movement is the jump to wherever the pointer first stands.
    bool firstFrame_ = true;
};

}  // namespace game
