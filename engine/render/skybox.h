#pragma once

#include <memory>

#include "engine/scene/component.h"

namespace engine {

class Material;
template <class C>
class TypeBuilder;

// The sky a camera on the same object clears with, in place of the scene's own.
class Skybox final : public Component {
public:
    static void Register(TypeBuilder<Skybox>& t);

    std::shared_ptr<Material> material;
};

// Lets a camera on the same object draw lens flares. Headless it only marks the camera.
class FlareLayer final : public Component {};

}  // namespace engine
