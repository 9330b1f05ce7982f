#pragma once

#include <memory>

#include "engine/assets/asset.h"
#include "engine/assets/type_registry.h"
#include "engine/render/renderer.h"

namespace engine {

// Draws one sprite at its object; headless, it only holds the sprite a front end would draw.
class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;

    // Template fields: "sprite", and the renderer's "material".
    static void Register(TypeBuilder<SpriteRenderer>& t);
};

}  // namespace engine
