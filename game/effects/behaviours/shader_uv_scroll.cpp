/*
 * Scrolls textures by adding speed times frame time to a running offset and writing it to each
 * named property of one material. OnStart takes that material from a renderer, a projector or an
 * image, in that order of preference.
 */
#include "game/effects/behaviours/shader_uv_scroll.h"

#include "engine/assets/field_codec.h"

#include "engine/render/projector.h"
#include "engine/render/renderer.h"
#include "engine/scene/time.h"
#include "engine/ui/graphic.h"
#include "game/effects/behaviours/material_lookup.h"

namespace game {

void ShaderUVScroll::Register(engine::TypeBuilder<ShaderUVScroll>& t) {
    t.Field("SpeedX", &ShaderUVScroll::SpeedX);
    t.Field("SpeedY", &ShaderUVScroll::SpeedY);
    t.Field("TextureNames", &ShaderUVScroll::TextureNames);
}

void ShaderUVScroll::ApplyOffset() {
    if (!currentMaterial) return;
    for (const std::string& name : TextureNames)
        currentMaterial->SetTextureOffset(name, {uvOffsetX, uvOffsetY});
}

void ShaderUVScroll::OnStart() {
    if (auto* renderer = GetComponent<engine::Renderer>()) {
        currentMaterial = renderer->material();
    } else if (auto* projector = GetComponent<engine::Projector>()) {
        currentMaterial = PrivateProjectorMaterial(*projector);
    } else if (auto* image = GetComponent<engine::Image>()) {
        currentMaterial = image->material;
    }
    uvOffsetX = uvOffsetY = 0;
    ApplyOffset();
}

void ShaderUVScroll::OnEnable() {
    // Only the stored offset is reset here; the material sees it at the next ApplyOffset.
    uvOffsetX = uvOffsetY = 0;
}

void ShaderUVScroll::OnUpdate() {
    const float dt = engine::Time::deltaTime();
    // The sum is not wrapped: at SpeedX 0.5 the offset reaches 1.5 after three seconds.
    uvOffsetX += dt * SpeedX;
    uvOffsetY += dt * SpeedY;
    ApplyOffset();
}

}  // namespace game
