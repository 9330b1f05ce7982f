#include "engine/process/process.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_types.h"
#include "engine/input/input.h"
#include "engine/physics/physics_types.h"
#include "engine/platform/platform.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_types.h"
#include "engine/services/services.h"
#include "engine/ui/ui_types.h"

namespace engine {

void RegisterTypes(TypeRegistry& registry) {
    ui::RegisterTypes(registry);
    audio::RegisterTypes(registry);
    physics::RegisterTypes(registry);
    render::RegisterTypes(registry);
}

void ResetProcessState() {
    ResetServices();
    ResetPlatform();
    ResetAudio();
    ResetRenderSettings();
    ResetInput();
}

}  // namespace engine
