#pragma once

namespace engine {
class TypeRegistry;
}

namespace game::effects {

// Registers the effect component types that effect templates carry.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace game::effects
