#pragma once

namespace engine {

class TypeRegistry;

// Registers the collider types that templates and scenes carry.
void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace engine
