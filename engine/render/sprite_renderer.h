#pragma once

#include <memory>

#include "engine/assets/asset.h"
#include "engine/assets/type_registry.h"
#include "engine/scene/component.h"

namespace engine {

// Draws one sprite at its object; headless, it only holds the sprite a front end would draw.
class SpriteRenderer : public Component {
public:
    std::shared_ptr<Sprite> sprite;

    static void Register(TypeBuilder<SpriteRenderer>& t);
};

}  // namespace engine
