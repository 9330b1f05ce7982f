#pragma once

namespace engine {
class TypeRegistry;
}

namespace game::control {

// Registers the battle control's component types that scenes and templates carry.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace game::control
