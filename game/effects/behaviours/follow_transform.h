#pragma once

#include "engine/assets/type_registry.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace game {

// After a short delay, copies the world position of another object every frame and switches a
// trail on. It starts following on the frame after the delay, with one jump to the copied
// position, and goes on following across re-enablings.
class FollowTransform : public engine::Component {
public:
    engine::Ref<engine::TrailRenderer> Trail;
    engine::Ref<engine::SceneObject> CopiedTransform;
    float Delay = 0.1f;

    bool isFollowing = false;
    float followTimer = 0;

    static void Register(engine::TypeBuilder<FollowTransform>& t);

protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace game
