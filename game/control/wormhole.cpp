/*
 * Ties the tunnel visual to the scene: the start step looks up the renderer and sets the animation
 * speed once, and the fixed steps then derive the texture offset from game time.
 */
#include "game/control/wormhole.h"

#include "engine/assets/field_codec.h"
#include "engine/render/animation.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace game {

void Wormhole::Register(engine::TypeBuilder<Wormhole>& t) {
    t.Field("tunnelTextureTwist", &Wormhole::tunnelTextureTwist);
    t.Field("tunnelTextureSpeed", &Wormhole::tunnelTextureSpeed);
    t.Field("tunnelMeshAnimSpeed", &Wormhole::tunnelMeshAnimSpeed);
    t.Field("tunnel", &Wormhole::tunnel);
    t.Field("isActive", &Wormhole::isActive);
}

void Wormhole::OnStart() {
    tunnelRenderer = GetComponent<engine::Renderer>();
    if (!tunnelRenderer) {
        // Without a renderer nothing can scroll, so the component turns itself off.
        SetEnabled(false);
        return;
    }
    if (tunnel) {
        if (auto* animation = tunnel->GetComponent<engine::Animation>())
            animation->speed = tunnelMeshAnimSpeed;
    }
}

void Wormhole::OnFixedUpdate() {
    // Fixed steps come before the start step in a frame: nothing to scroll until it has run.
    if (!isActive || !tunnelRenderer) return;
    const std::shared_ptr<engine::Material> material = tunnelRenderer->material();
    if (!material) return;
    const float time = engine::Time::time();
    // Computed from total time rather than added up, so no drift builds up: at time 10 the default
    // speeds give -1 and -10.
    material->SetTextureOffset("_MainTex", {time * tunnelTextureTwist, time * tunnelTextureSpeed});
}

}  // namespace game
