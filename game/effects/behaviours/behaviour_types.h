#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers the effect and scene behaviours that templates and scenes carry.
void RegisterBehaviourTypes(engine::TypeRegistry& registry);

}  // namespace game
