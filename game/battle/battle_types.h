#pragma once

namespace engine {
class TypeRegistry;
}

namespace game::battle {

// Registers the battle world's component types that scenes and unit templates carry.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace game::battle
