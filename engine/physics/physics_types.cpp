/*
 * Makes the two collider classes known to a type registry under their string names.
 */
#include "engine/physics/physics_types.h"

#include "engine/assets/type_registry.h"
#include "engine/physics/collider.h"

namespace engine::physics {

void RegisterTypes(TypeRegistry& registry) {
    registry.Add<BoxCollider>("BoxCollider").Add<SphereCollider>("SphereCollider");
}

}  // namespace engine::physics
