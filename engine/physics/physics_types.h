#pragma once

namespace engine {
class TypeRegistry;
}

namespace engine::physics {

// Registers the collider types that templates and scenes carry.
void RegisterTypes(TypeRegistry& registry);

}  // namespace engine::physics
