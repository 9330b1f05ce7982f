/*
 * Enters six unit classes into the type registry, each under a string equal to its class name;
 * renaming a class does not change the string it is registered by.
 */
#include "game/units/unit_types.h"

#include "engine/assets/type_registry.h"
#include "game/units/aegis.h"
#include "game/units/fighter.h"
#include "game/units/inferno.h"
#include "game/units/self_destruct.h"
#include "game/units/valkyrie.h"
#include "game/units/zeus.h"

namespace game::units {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.Add<Fighter>("Fighter").Add<Aegis>("Aegis");
    registry.Add<Inferno>("Inferno").Add<SelfDestruct>("SelfDestruct").Add<Zeus>("Zeus");
    registry.Add<Valkyrie>("Valkyrie");
}

}  // namespace game::units
