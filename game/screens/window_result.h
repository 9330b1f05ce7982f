#pragma once

#include "game/ui/window_base.h"

namespace game {

// The battle result; for now a plain window.
class Window_Result : public WindowBase {};

}  // namespace game
