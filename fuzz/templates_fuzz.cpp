// Templates and scenes, read with the full registry of the game's component types.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/assets/template.h"
#include "engine/assets/type_registry.h"
#include "engine/runtime/log.h"
#include "game/flow/process.h"

namespace {

engine::TypeRegistry* registry = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    registry = new engine::TypeRegistry;
    game::RegisterTypes(*registry);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::TemplateReadOptions options;
    options.label = "fuzz";
    options.registry = registry;
    // No bundle is open: a named asset is found nowhere, and says so.
    options.assets = [](std::string_view,
                        engine::AssetKind) -> engine::Result<std::shared_ptr<engine::Asset>> {
        return engine::Failure{"no bundle in the fuzz run"};
    };
    (void)engine::ReadTemplate(text, "Fuzz", options);
    (void)engine::ReadScene(text, "Fuzz", options);
    return 0;
}
