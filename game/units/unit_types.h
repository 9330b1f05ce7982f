#pragma once

namespace engine {
class TypeRegistry;
}

namespace game::units {

// Registers the unit types that unit templates carry.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace game::units
