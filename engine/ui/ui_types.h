#pragma once

namespace engine {

class TypeRegistry;

// Registers every user-interface component type that window layouts and scenes carry.
void RegisterUiTypes(TypeRegistry& registry);

}  // namespace engine
