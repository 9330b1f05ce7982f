#pragma once

#include <memory>
#include <string>

#include "engine/assets/type_registry.h"
#include "engine/math/curve.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace game {

// Drives a float property of its object's material along a curve. A pass restarts at every
// enabling; a pass that ends without looping switches the behaviour off, which puts a shared
// material's value back.
class ShaderFloatCurve : public engine::Component {
public:
    std::string ShaderFloatProperty;
    engine::AnimationCurve FloatCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float GraphTimeMultiplier = 1;
    float GraphIntensityMultiplier = 1;
    bool IsLoop = false;
    bool UseSharedMaterial = false;

    bool isPlaying = false;
    float startTime = 0;
    std::shared_ptr<engine::Material> targetMaterial;
    float startValue = 0;
    bool isInitialized = false;

    static void Register(engine::TypeBuilder<ShaderFloatCurve>& t);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Write(float value);
};

}  // namespace game
