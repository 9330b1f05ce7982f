#include "engine/render/render_types.h"

#include "engine/assets/type_registry.h"
#include "engine/render/sprite_renderer.h"

namespace engine::render {

void RegisterTypes(TypeRegistry& registry) {
    registry.Add<SpriteRenderer>("SpriteRenderer");
}

}  // namespace engine::render
