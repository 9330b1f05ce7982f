#pragma once

#include <memory>

#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace engine {

template <class C>
class TypeBuilder;

// Casts its material onto what lies in front of it (decals, ground glows).
class Projector final : public Component {
public:
    // Template fields: "material", "orthographic", "orthographicSize".
    static void Register(TypeBuilder<Projector>& t);

    std::shared_ptr<Material> material;
    bool orthographic = true;
    // Half the height of the projected area.
    float orthographicSize = 10;
};

}  // namespace engine
