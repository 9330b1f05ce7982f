#pragma once

#include "game/ui/window_base.h"

namespace game {

// The rewarded advert, made from the waiting window's layout; for now a plain window.
class Window_Advertising : public WindowBase {};

}  // namespace game
