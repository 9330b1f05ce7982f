#pragma once

namespace engine {
class TypeRegistry;
}

namespace game::battle {

// Registers the battle world's component types that unit, squad and scene templates carry.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace game::battle
