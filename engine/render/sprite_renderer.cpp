/*
 * Binds "sprite" on top of the fields a sprite renderer inherits from Renderer.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/assets/field_codec.h"

namespace engine {

void SpriteRenderer::Register(TypeBuilder<SpriteRenderer>& t) {
    t.Inherit<Renderer>();
    t.Field("sprite", &SpriteRenderer::sprite);
}

}  // namespace engine
