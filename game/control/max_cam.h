#pragma once

#include <cstdint>

#include "engine/assets/type_registry.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace game {

// An orbit camera: the right mouse button turns it about its target, the scroll wheel moves it
// nearer or farther, both damped.
class MaxCam : public engine::Component {
public:
    static void Register(engine::TypeBuilder<MaxCam>& t);

    // The point orbited; without one the camera makes a "Cam Target" in front of it.
    engine::Ref<engine::Transform> target;
    engine::Vector3 targetOffset;
    float distance = 5;
    float maxDistance = 20;
    float minDistance = 0.6f;
    float xSpeed = 200;
    float ySpeed = 200;
    std::int32_t yMinLimit = -80;
    std::int32_t yMaxLimit = 80;
    std::int32_t zoomRate = 40;
    // Per second, for turning and zooming.
    float zoomDampening = 5;
    float yaw = 0;
    float pitch = 0;
    float currentDistance = 0;
    float desiredDistance = 0;
    engine::Quaternion desiredRotation;
    engine::Quaternion currentRotation;
    engine::Vector3 position;

    // Measures the distance and angles to the target, making the target first when there is none.
    void Init();
    // Wraps once at most in each direction, then clamps.
    static float ClampAngle(float angle, float min, float max);

protected:
    void OnEnable() override { Init(); }
    void OnStart() override { Init(); }
    void OnLateUpdate() override;
};

}  // namespace game
