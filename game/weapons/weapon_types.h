#pragma once

namespace engine {
class TypeRegistry;
}

namespace game::weapons {

// Registers the shot and beam types that effect templates carry.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace game::weapons
