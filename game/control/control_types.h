#pragma once

namespace engine {
class TypeRegistry;
}

namespace game::control {

// Registers the battle controller that the battle scene carries.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace game::control
