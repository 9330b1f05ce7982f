#pragma once

#include "game/ui/window_base.h"

namespace game {

// The reward shown after a purchase; for now a plain window.
class Window_Reward : public WindowBase {};

}  // namespace game
