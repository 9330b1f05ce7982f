// Templates and scenes, read with the full registry of the game's component types.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/assets/template.h"
#include "engine/assets/type_registry.h"
#include "engine/audio/audio_types.h"
#include "engine/physics/physics_types.h"
#include "engine/runtime/log.h"
#include "engine/ui/ui_types.h"
#include "game/flow/game_types.h"

namespace {

engine::TypeRegistry* registry = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    registry = new engine::TypeRegistry;
    engine::RegisterUiTypes(*registry);
    engine::RegisterAudioTypes(*registry);
    engine::RegisterPhysicsTypes(*registry);
    game::RegisterGameTypes(*registry);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::TemplateReadOptions options;
    options.label = "fuzz";
    options.registry = registry;
    // No bundle is open: a named asset is found nowhere, and says so.
    options.assets = [](std::string_view, engine::AssetKind, std::string* problem) {
        if (problem) *problem = "no bundle in the fuzz run";
        return std::shared_ptr<engine::Asset>();
    };
    (void)engine::ReadTemplate(text, "Fuzz", options);
    (void)engine::ReadScene(text, "Fuzz", options);
    return 0;
}
