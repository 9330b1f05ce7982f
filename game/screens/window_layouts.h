#pragma once

#include <vector>

#include "engine/assets/pack_check.h"

namespace game {

// Every window layout in the bundle "gui", each with the children that its windows bind (the
// lists their Init looks up), for the check of the asset pack before the game starts.
std::vector<engine::LayoutChildren> WindowLayouts();

}  // namespace game
