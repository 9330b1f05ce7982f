#pragma once

#include "game/ui/window_base.h"

namespace game {

// A unit kind's stats; for now a plain window.
class Window_State : public WindowBase {};

}  // namespace game
