#pragma once

#include "game/ui/window_base.h"

namespace game {

// The question box with OK and Cancel; for now a plain window.
class Window_MessageBox : public WindowBase {};

}  // namespace game
