/*
 * Tints a material property over time: OnStart finds the material and stores its colour, OnUpdate
 * writes the gradient's colour multiplied by the stored one, and OnDisable writes the gradient's
 * first colour, multiplied likewise. The pass is timed from startTime against the engine's clock,
 * and isInitialized keeps OnEnable and OnDisable idle until OnStart has succeeded.
 */
#include "game/effects/behaviours/shader_color_gradient.h"

#include "engine/assets/field_codec.h"

#include "engine/render/projector.h"
#include "engine/render/renderer.h"
#include "engine/scene/time.h"
#include "game/effects/behaviours/material_lookup.h"
#include "game/effects/fetch_lines.h"

namespace game {

void ShaderColorGradient::Register(engine::TypeBuilder<ShaderColorGradient>& t) {
    t.Field("ShaderColorProperty", &ShaderColorGradient::ShaderColorProperty);
    t.Field("Color", &ShaderColorGradient::Color);
    t.Field("LifeTime", &ShaderColorGradient::LifeTime);
    t.Field("IsLoop", &ShaderColorGradient::IsLoop);
    t.Field("UseSharedMaterial", &ShaderColorGradient::UseSharedMaterial);
}

void ShaderColorGradient::OnStart() {
    startTime = engine::Time::time();
    canUpdate = true;
    if (auto* renderer = GetComponent<engine::Renderer>()) {
        targetMaterial = UseSharedMaterial ? renderer->sharedMaterial() : renderer->material();
    } else if (auto* projector = GetComponent<engine::Projector>()) {
        targetMaterial = PrivateProjectorMaterial(*projector);
    }
    if (!targetMaterial || !targetMaterial->HasProperty(ShaderColorProperty)) {
        // isInitialized stays false on this path, so a later enabling cannot set canUpdate again.
        canUpdate = false;
        return;
    }
    propertyId = engine::Shader::PropertyToID(ShaderColorProperty);
    // Read before the first write, or the gradient would be multiplied into its own result.
    startColor = targetMaterial->GetColor(propertyId);
    targetMaterial->SetColor(propertyId, Color.Evaluate(0) * startColor);
    isInitialized = true;
}

void ShaderColorGradient::OnEnable() {
    if (!isInitialized) return;
    startTime = engine::Time::time();
    canUpdate = true;
}

void ShaderColorGradient::OnUpdate() {
    if (!targetMaterial) return;
    const float elapsed = engine::Time::time() - startTime;
    if (canUpdate) {
        // The gradient's keys and the material lie apart from this component and from each
        // other: ask for all of them before the evaluation waits on the first.
        FetchLines(targetMaterial.get(), sizeof(engine::Material));
        __builtin_prefetch(Color.alphaKeys().data());
        __builtin_prefetch(Color.colorKeys().data());
        targetMaterial->SetColor(propertyId, Color.Evaluate(elapsed / LifeTime) * startColor);
    }
    // The write above comes before this test, so the frame that crosses the end still sets a
    // colour: with a LifeTime of 2 and 2.1 seconds elapsed, the gradient is asked for 1.05. A loop
    // restarts from the present time and drops the extra 0.1.
    if (elapsed >= LifeTime) {
        if (IsLoop) {
            startTime = engine::Time::time();
        } else {
            canUpdate = false;
        }
    }
}

void ShaderColorGradient::OnDisable() {
    // A material without the property was never set up: there is nothing of ours to put back.
    if (!targetMaterial || !isInitialized) return;
    targetMaterial->SetColor(propertyId, Color.Evaluate(0) * startColor);
}

}  // namespace game
