#pragma once

namespace engine {
class TypeRegistry;
}

namespace game::weapons {

// Registers the shots' component types that effect templates carry.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace game::weapons
