#pragma once

#include "game/ui/window_base.h"

namespace game {

// The iron shop; for now a plain window.
class Window_Shop : public WindowBase {};

}  // namespace game
