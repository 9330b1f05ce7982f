#pragma once

#include "game/ui/window_base.h"

namespace game {

// The language choice; for now a plain window.
class Window_Languages : public WindowBase {};

}  // namespace game
