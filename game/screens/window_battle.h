#pragma once

#include "game/ui/window_base.h"

namespace game {

// The battle deployment window; for now a plain window.
class Window_Battle : public WindowBase {};

}  // namespace game
