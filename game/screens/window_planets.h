#pragma once

#include "game/ui/window_base.h"

namespace game {

// The planet gallery; for now a plain window.
class Window_Planets : public WindowBase {};

}  // namespace game
