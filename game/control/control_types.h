#pragma once

namespace engine {
class TypeRegistry;
}

namespace game::control {

// Registers the battle controller that the battle scene carries, the scene cameras and markers,
// and the developer scenes' components.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace game::control
