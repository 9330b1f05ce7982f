#pragma once

namespace engine {
class TypeRegistry;
}

namespace game::control {

// Registers the battle controller that the battle scene carries and the developer scenes'
// components.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace game::control
