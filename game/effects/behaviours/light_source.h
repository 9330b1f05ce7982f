#pragma once

#include "engine/assets/type_registry.h"
#include "engine/render/property_block.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"

namespace game {

// On a planet model with the parts "Planet", "Atmosphere" and "Rings": each frame gives each
// part's shader the vector from the planet to its sun, through the part renderer's own property
// block. A part the model lacks (or that has no renderer) is left out; without a sun nothing
// changes.
class LightSource : public engine::Component {
public:
    static void Register(engine::TypeBuilder<LightSource>& t);

    engine::Ref<engine::SceneObject> selfObject;
    engine::Ref<engine::SceneObject> planetObject;
    engine::Ref<engine::SceneObject> atmosphereObject;
    engine::Ref<engine::SceneObject> ringsObject;
    engine::Ref<engine::Transform> sunTransform;
    engine::MaterialPropertyBlock planetProperties;
    engine::MaterialPropertyBlock atmosphereProperties;
    engine::MaterialPropertyBlock ringsProperties;
    engine::Ref<engine::Renderer> planetRenderer;
    engine::Ref<engine::Renderer> ringsRenderer;
    engine::Ref<engine::Renderer> atmosphereRenderer;
    engine::Ref<engine::SceneObject> Sun;

protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace game
