/*
 * Keeps the fog switch and sky material as process-wide state shared by all callers, and resets
 * them together with the screen and render state.
 */
#include "engine/render/render_settings.h"

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/screen.h"

namespace engine {

namespace {
bool fogEnabled = false;
// The local static is built on first use, so it is ready even for a call made during static
// initialization.
std::shared_ptr<Material>& Sky() {
    static std::shared_ptr<Material> sky;
    return sky;
}
}  // namespace

bool RenderSettings::fog() {
    return fogEnabled;
}

void RenderSettings::SetFog(bool enabled) {
    fogEnabled = enabled;
}

const std::shared_ptr<Material>& RenderSettings::skybox() {
    return Sky();
}

void RenderSettings::SetSkybox(std::shared_ptr<Material> material) {
    Sky() = std::move(material);
}

void ResetRenderSettings() {
    fogEnabled = false;
    Sky().reset();
    detail::ResetScreen();
    detail::ResetRenderState();
}

}  // namespace engine
