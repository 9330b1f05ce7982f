#pragma once

namespace engine {
class TypeRegistry;
}

namespace engine::ui {

// Registers every user-interface component type that window layouts and scenes carry.
void RegisterTypes(TypeRegistry& registry);

}  // namespace engine::ui
