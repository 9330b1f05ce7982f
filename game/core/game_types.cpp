#include "game/core/game_types.h"

namespace game {

void RegisterGameTypes(engine::TypeRegistry& registry) {
    (void)registry;
}

}  // namespace game
