#include "engine/render/render_settings.h"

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
}

}  // namespace engine
