#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Adds the window components that layouts carry: "LocalizeText" and "LocalizeString". The
// engine's own parts come from engine::RegisterUiParts.
void RegisterUiTypes(engine::TypeRegistry& registry);

}  // namespace game
