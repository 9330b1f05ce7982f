#include "engine/render/render_settings.h"

#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace engine {

namespace {
bool fogEnabled = false;
}

bool RenderSettings::fog() {
    return fogEnabled;
}

void RenderSettings::SetFog(bool enabled) {
    fogEnabled = enabled;
}

void ResetRenderSettings() {
    fogEnabled = false;
    detail::ResetScreen();
    detail::ResetRenderState();
}

}  // namespace engine
