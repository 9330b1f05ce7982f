#pragma once

#include <memory>
#include <string>

#include "engine/assets/type_registry.h"
#include "engine/math/color.h"
#include "engine/math/gradient.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace game {

// Drives a colour property of its object's material along a gradient, scaled by the colour the
// property had when first found. A pass restarts at every enabling; at every disabling the
// property goes back to the gradient's start colour.
class ShaderColorGradient : public engine::Component {
public:
    std::string ShaderColorProperty;
    engine::Gradient Color;
    float LifeTime = 1;
    bool IsLoop = false;
    bool UseSharedMaterial = false;

    bool canUpdate = false;
    std::shared_ptr<engine::Material> targetMaterial;
    int propertyId = 0;
    float startTime = 0;
    engine::Color startColor{0, 0, 0, 0};
    bool isInitialized = false;

    static void Register(engine::TypeBuilder<ShaderColorGradient>& t);

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
};

}  // namespace game
