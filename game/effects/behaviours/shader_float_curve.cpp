/*
 * Animates a float shader property: OnCreate picks the material, stores its value and writes the
 * curve's start, and OnUpdate samples the curve by the time since startTime. UseSharedMaterial
 * decides the clean-up: a shared material gets its stored value back in OnDisable, while a private
 * copy is detached and dropped in OnDestroy.
 */
#include "game/effects/behaviours/shader_float_curve.h"

#include "engine/assets/field_codec.h"

#include "engine/render/projector.h"
#include "engine/render/renderer.h"
#include "engine/scene/time.h"
#include "game/effects/behaviours/material_lookup.h"

namespace game {

void ShaderFloatCurve::Register(engine::TypeBuilder<ShaderFloatCurve>& t) {
    t.Field("ShaderFloatProperty", &ShaderFloatCurve::ShaderFloatProperty);
    t.Field("FloatCurve", &ShaderFloatCurve::FloatCurve);
    t.Field("GraphTimeMultiplier", &ShaderFloatCurve::GraphTimeMultiplier);
    t.Field("GraphIntensityMultiplier", &ShaderFloatCurve::GraphIntensityMultiplier);
    t.Field("IsLoop", &ShaderFloatCurve::IsLoop);
    t.Field("UseSharedMaterial", &ShaderFloatCurve::UseSharedMaterial);
}

void ShaderFloatCurve::Write(float value) {
    // An object without a renderer or projector has no material: the behaviour stays idle.
    if (targetMaterial) targetMaterial->SetFloat(ShaderFloatProperty, value);
}

void ShaderFloatCurve::OnCreate() {
    if (auto* renderer = GetComponent<engine::Renderer>()) {
        targetMaterial = UseSharedMaterial ? renderer->sharedMaterial() : renderer->material();
    } else if (auto* projector = GetComponent<engine::Projector>()) {
        targetMaterial =
            UseSharedMaterial ? projector->material : PrivateProjectorMaterial(*projector);
    }
    // Must be read before the write below, as OnDisable restores this value to a shared material.
    if (targetMaterial) startValue = targetMaterial->GetFloat(ShaderFloatProperty);
    Write(FloatCurve.Evaluate(0) * GraphIntensityMultiplier);
    isInitialized = true;
}

void ShaderFloatCurve::OnEnable() {
    startTime = engine::Time::time();
    isPlaying = true;
    if (isInitialized) Write(FloatCurve.Evaluate(0) * GraphIntensityMultiplier);
}

void ShaderFloatCurve::OnUpdate() {
    const float elapsed = engine::Time::time() - startTime;
    // With GraphTimeMultiplier 2 and GraphIntensityMultiplier 3, one second into the pass samples
    // the curve at 0.5 and triples the result.
    if (isPlaying)
        Write(FloatCurve.Evaluate(elapsed / GraphTimeMultiplier) * GraphIntensityMultiplier);
    if (elapsed >= GraphTimeMultiplier) {
        if (IsLoop) {
            startTime = engine::Time::time();
        } else {
            isPlaying = false;
            // A private copy keeps the last value written above until the next enabling, since
            // OnDisable restores only a shared material.
            SetEnabled(false);
        }
    }
}

void ShaderFloatCurve::OnDisable() {
    if (UseSharedMaterial) Write(startValue);
}

void ShaderFloatCurve::OnDestroy() {
    if (UseSharedMaterial || !targetMaterial) return;
    // The copy goes with the behaviour; whoever drew with it now has none.
    if (auto* renderer = GetComponent<engine::Renderer>();
        renderer && renderer->sharedMaterial() == targetMaterial)
        renderer->SetSharedMaterial(nullptr);
    // The comparison leaves alone a material that something else has assigned since.
    if (auto* projector = GetComponent<engine::Projector>();
        projector && projector->material == targetMaterial)
        projector->material = nullptr;
    targetMaterial.reset();
}

}  // namespace game
