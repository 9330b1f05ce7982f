#pragma once

#include "engine/assets/type_registry.h"
#include "engine/scene/component.h"

namespace engine {
class Renderer;
}

namespace game {

// The tunnel visual: scrolls and twists the texture of its own mesh on game time and sets the
// playback speed of the tunnel mesh's animation.
class Wormhole : public engine::Component {
public:
    static void Register(engine::TypeBuilder<Wormhole>& t);

    // Texture offsets per second across (twist) and along (flow) the texture.
    float tunnelTextureTwist = -0.1f;
    float tunnelTextureSpeed = -1;
    float tunnelMeshAnimSpeed = 1;
    engine::Ref<engine::SceneObject> tunnel;
    engine::Ref<engine::Renderer> tunnelRenderer;
    bool isActive = true;

    // Stops or resumes the scrolling; for scene bindings.
    void DoActivateTrigger() { isActive = !isActive; }

protected:
    void OnStart() override;
    void OnFixedUpdate() override;
};

}  // namespace game
