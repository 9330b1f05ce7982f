#include "game/units/unit_types.h"

#include "engine/assets/type_registry.h"
#include "game/units/aegis.h"
#include "game/units/fighter.h"

namespace game::units {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.Add<Fighter>("Fighter").Add<Aegis>("Aegis");
}

}  // namespace game::units
