#pragma once

#include "engine/assets/type_registry.h"

namespace game {

// Adds every game component that templates and scenes may carry.
void RegisterGameTypes(engine::TypeRegistry& registry);

}  // namespace game
