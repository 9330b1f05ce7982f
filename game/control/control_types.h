#pragma once

namespace engine {
class TypeRegistry;
}

namespace game::control {

// Registers the battle controller and the scene cameras that scenes carry.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace game::control
