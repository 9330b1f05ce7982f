#include "game/core/game_types.h"

#include "engine/assets/type_registry.h"
#include "game/core/launcher.h"

namespace game {

void RegisterGameTypes(engine::TypeRegistry& registry) { registry.Add<Launcher>("Launcher"); }

}  // namespace game
